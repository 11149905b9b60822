#pragma once

#include "Corvanta/PixelFormat.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Corvanta {

class VideoFrameBuffer;

// What a simulated stream publishes.
struct TestPatternSettings {
    int32_t width = 1280;
    int32_t height = 720;
    PixelFormat pixelFormat = PixelFormat::YUV420P8;
    double frameRate = 30;
    VideoColorCharacteristics colorCharacteristics = VideoColorCharacteristics::BT709();

    // From a stream of the demo data: {"width", "height", "pixelFormat", "frameRate", "primaries",
    // "transfer", "matrix", "range"}, each optional (H.273 code points for the colour fields).
    static TestPatternSettings FromJson(const std::string &json);
};

// The pictures of a simulated stream: 75 % colour bars over a grey ramp, a white box that moves one
// step per frame and the frame number at the right edge, a third of the way down, clear of what a
// stream tile lays over the picture. Start delivers them on a thread of its
// own at the frame rate, as the core's decoder would.
class TestPatternSource {
public:
    using FrameCallback = std::function<void(const std::shared_ptr<VideoFrameBuffer> &frame)>;

    explicit TestPatternSource(const TestPatternSettings &settings);
    ~TestPatternSource();

    const TestPatternSettings &GetSettings() const { return settings; }
    // Frame `frameNumber` of the pattern; null when the settings name no known format or size.
    std::shared_ptr<VideoFrameBuffer> MakeFrame(int64_t frameNumber) const;

    // Delivers frames 1, 2, 3 … on the source's thread until Stop; a second Start restarts.
    void Start(FrameCallback callback);
    void Stop();
    int64_t GetFramesDelivered() const { return framesDelivered; }

private:
    void Run(FrameCallback callback);

    const TestPatternSettings settings;
    std::shared_ptr<VideoFrameBuffer> background;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::atomic<int64_t> framesDelivered = 0;
};

} // namespace Corvanta
