#pragma once

#include "modules/Renderer/Frames/RenderFrame.h"

#include <mutex>
#include <optional>
#include <utility>

// What a video renderer draws next, handed in by its item from any thread: one picture, the latest
// wins, so that a slow window drops pictures instead of showing them late. The renderer takes it
// without waiting.
class RenderIntake {
public:
    void Put(RenderFrame frame)
    {
        RenderFrame previous;
        std::lock_guard lock(mutex);
        if (next)
            previous = std::move(*next);
        next = std::move(frame);
    }

    std::optional<RenderFrame> Take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(next, std::nullopt);
    }

    bool HasPicture() const
    {
        std::lock_guard lock(mutex);
        return next.has_value();
    }

    void Clear()
    {
        std::lock_guard lock(mutex);
        next.reset();
    }

private:
    mutable std::mutex mutex;
    std::optional<RenderFrame> next;
};
