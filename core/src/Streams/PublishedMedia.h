#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Corvanta {

class StreamSettings;
class VideoFrameBuffer;

// The capture behind one stream the client publishes: a file decoded, a screen grabbed or a
// simulated network source drawn, picture after picture at the source's rate on a thread of its own,
// as the engine's capture would.
class PublishedMedia {
public:
    using Producer = std::function<std::shared_ptr<VideoFrameBuffer>()>;
    using Sink = std::function<void(const std::shared_ptr<VideoFrameBuffer> &frame)>;

    // Null when the settings name a source that cannot be captured here.
    static std::unique_ptr<PublishedMedia> ForSettings(const StreamSettings &settings);

    PublishedMedia(Producer producer, double frameRate);
    ~PublishedMedia();

    // Delivers until the producer runs dry (the end of a file) or Stop.
    void Start(Sink sink);
    void Stop();

private:
    void Run(Sink sink);

    Producer producer;
    double frameRate;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};

} // namespace Corvanta
