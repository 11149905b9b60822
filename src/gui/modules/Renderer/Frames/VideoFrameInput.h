#pragma once

#include "modules/Renderer/Frames/FrameQueue.h"

#include <memory>
#include <mutex>
#include <optional>

namespace Corvanta {
class VideoFrameBuffer;
}

// The intake of a video item's worker, fed from any thread: a bounded queue that drops the oldest
// picture when full. Bound to a source, it takes that source's pictures only, so that none of an
// earlier source shows after the item changes sources.
class VideoFrameInput {
public:
    explicit VideoFrameInput(size_t capacity) : queue(capacity) {}

    void Push(std::shared_ptr<Corvanta::VideoFrameBuffer> frame) { queue.Push(std::move(frame)); }
    void PushFrom(const void *source, std::shared_ptr<Corvanta::VideoFrameBuffer> frame);
    // Takes the source's pictures from now on and lets queued ones go.
    void Bind(const void *source);
    // Waits for a picture; none once closed.
    std::optional<std::shared_ptr<Corvanta::VideoFrameBuffer>> Pop() { return queue.Pop(); }
    void Close() { queue.Close(); }

private:
    std::mutex bindingMutex;
    const void *boundSource = nullptr;
    FrameQueue<std::shared_ptr<Corvanta::VideoFrameBuffer>> queue;
};
