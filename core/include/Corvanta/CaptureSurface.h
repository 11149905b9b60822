#pragma once

#include <cstdint>
#include <mutex>

namespace Corvanta {

// Where on the desktop the pictures of one capture come from, at root-window coordinates.
struct CaptureArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    // The captured window; 0 when a screen is captured.
    uint32_t window = 0;
    // False while the captured window is hidden: its pictures then show it as it was last seen.
    bool shown = false;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The area of one running capture as of its latest picture, so that input aimed at a point of the
// picture can land on the same point of the desktop. Written by the capture's thread, read by any.
class CaptureSurface {
public:
    CaptureArea Get() const
    {
        std::lock_guard lock(mutex);
        return area;
    }
    void Set(const CaptureArea &latest)
    {
        std::lock_guard lock(mutex);
        area = latest;
    }

private:
    mutable std::mutex mutex;
    CaptureArea area;
};

} // namespace Corvanta
