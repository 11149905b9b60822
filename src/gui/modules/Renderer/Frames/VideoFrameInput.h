#pragma once

#include "modules/Renderer/Frames/FrameQueue.h"
#include "modules/Renderer/Frames/MediaFeed.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class RenderIntake;
namespace Corvanta {
class VideoFrameBuffer;
}

// The intake of a video item: a reader of its stream's feed, or pictures handed in on the item's
// thread. A picture whose colour the window's shaders show goes straight into the renderer's intake on
// the thread that delivered it; one that the CPU must convert first waits for the item's worker (the
// latest wins). Bound to a feed, it takes that feed's pictures only, so that none of an earlier stream
// shows after the item changes streams.
class VideoFrameInput : public MediaFeedReader {
public:
    // Whether a picture's colour must be converted on the CPU before the shaders can show it; any thread.
    using ConversionTest = bool (*)(const Corvanta::VideoFrameBuffer &);
    using Announced = std::function<void(const std::shared_ptr<Corvanta::VideoFrameBuffer> &)>;

    VideoFrameInput(std::shared_ptr<RenderIntake> intake, ConversionTest needsConversion);

    // The item's thread; a null picture is not taken.
    void Push(const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture);
    // Takes that feed's pictures from now on and lets the ones still waiting go.
    void Bind(const MediaFeed *feed);
    // Pictures are taken only while a renderer draws them, and tested for conversion only while a
    // window shows them.
    void SetOpen(bool open) { this->open = open; }
    void SetTestingColour(bool testing) { testingColour = testing; }
    // The worker's: waits for a picture to convert; none once closed.
    std::optional<std::shared_ptr<Corvanta::VideoFrameBuffer>> PopForConversion() { return toConvert.Pop(); }
    // Ends the worker's wait and every announcement to the item; on the item's thread.
    void Close();
    // What the bound feed's announcements tell the item, on its thread.
    void SetAnnounced(Announced hook) { announced = std::move(hook); }

    void TakePicture(const MediaFeed &feed, const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture) override;
    void PictureAnnounced(const MediaFeed &feed, const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture) override;

private:
    void Route(const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture);

    const std::shared_ptr<RenderIntake> intake;
    const ConversionTest needsConversion;
    std::mutex bindingMutex;
    const MediaFeed *boundFeed = nullptr;
    FrameQueue<std::shared_ptr<Corvanta::VideoFrameBuffer>> toConvert{1};
    std::atomic<bool> open = false;
    std::atomic<bool> testingColour = false;
    // The item's thread only.
    Announced announced;
};
