#pragma once

#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/VideoFrameBuffer.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// The pictures a capture hands over, from whichever thread it hands them: how many came, and the two
// latest, to tell their size and whether the picture moves.
class CameraPictures {
public:
    void operator()(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
    {
        std::lock_guard lock(mutex);
        ++count;
        previous = std::exchange(latest, frame);
    }

    int64_t Count() const
    {
        std::lock_guard lock(mutex);
        return count;
    }

    std::shared_ptr<Corvanta::VideoFrameBuffer> Latest() const
    {
        std::lock_guard lock(mutex);
        return latest;
    }

    // The two latest pictures are I420 of that size and differ in what they show.
    bool MovingAt(int width, int height) const
    {
        std::lock_guard lock(mutex);
        return Is(latest, width, height) && Is(previous, width, height) && !SameLuma(*latest, *previous);
    }

private:
    static bool Is(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, int width, int height)
    {
        return frame && frame->GetWidth() == width && frame->GetHeight() == height &&
               frame->GetPixelFormat() == Corvanta::PixelFormat::YUV420P8;
    }

    static bool SameLuma(const Corvanta::VideoFrameBuffer &a, const Corvanta::VideoFrameBuffer &b)
    {
        const auto &first = static_cast<const Corvanta::YUV8FrameBuffer &>(a);
        const auto &second = static_cast<const Corvanta::YUV8FrameBuffer &>(b);
        for (int row = 0; row < first.GetHeight(); ++row)
            if (std::memcmp(first.GetDataY() + row * first.GetStrideY(), second.GetDataY() + row * second.GetStrideY(),
                            size_t(first.GetWidth())) != 0)
                return false;
        return true;
    }

    mutable std::mutex mutex;
    int64_t count = 0;
    std::shared_ptr<Corvanta::VideoFrameBuffer> latest;
    std::shared_ptr<Corvanta::VideoFrameBuffer> previous;
};
