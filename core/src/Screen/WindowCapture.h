#pragma once

#include "Corvanta/CaptureSurface.h"
#include "Screen/PictureRect.h"

#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace Corvanta {

class DrawableReader;
class RGBFrameBuffer;
namespace Xcb {
class Connection;
}

// The pictures of one window's own contents, for a window share. Where a compositing manager keeps
// each top-level window in a pixmap of its own, the window is read from there, so that nothing that
// lies over it can show. Otherwise the screen's picture of the window is read, and every part of it
// that another window covers or that lies off the screen is blanked. While the window is not shown
// its last picture (or a blank one) stands in; only a destroyed window ends the capture. Windows on
// the capture exclusion list are blanked in both ways.
class WindowCapture {
public:
    WindowCapture(Xcb::Connection &x, DrawableReader &reader, xcb_window_t window);

    // Null once the window is gone.
    std::shared_ptr<RGBFrameBuffer> Grab();
    bool IsGone() const { return gone; }
    const CaptureArea &GetArea() const { return area; }

private:
    std::shared_ptr<RGBFrameBuffer> StandIn(const PictureRect &rect) const;
    xcb_window_t TopLevelOf(xcb_window_t inner) const;
    bool CompositorRuns() const;
    bool ReadRedirected(xcb_window_t topLevel, RGBFrameBuffer &picture) const;
    void ReadFromScreen(xcb_window_t topLevel, const PictureRect &rect, RGBFrameBuffer &picture) const;
    // The outer rectangles (at root coordinates) of the shown windows stacked above the top-level window.
    std::vector<PictureRect> WindowsAbove(xcb_window_t topLevel) const;
    void BlankExcludedWithin(const PictureRect &rect, RGBFrameBuffer &picture) const;

    Xcb::Connection &x;
    DrawableReader &reader;
    const xcb_window_t window;
    xcb_atom_t compositorSelection = XCB_ATOM_NONE;
    std::shared_ptr<RGBFrameBuffer> last;
    CaptureArea area;
    bool gone = false;
};

} // namespace Corvanta
