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

// The pictures of one window's own contents, for a window share. The window is read from a pixmap of
// its own, so that nothing that lies over it can show (the share's own notice included) and its parts
// off the screen are there too: the one where a compositing manager keeps each top-level window, else
// one the capture has the server keep for as long as it runs (Composite's automatic redirection, which
// leaves the screen as it was). Only where the server has no Composite extension is the screen's
// picture of the window read, every part of it that another window covers or that lies off the screen
// blanked. While the window is not shown its last picture (or a blank one) stands in; only a destroyed
// window ends the capture. Windows on the capture exclusion list inside the window are blanked.
class WindowCapture {
public:
    WindowCapture(Xcb::Connection &x, DrawableReader &reader, xcb_window_t window);
    ~WindowCapture();
    WindowCapture(const WindowCapture &) = delete;
    WindowCapture &operator=(const WindowCapture &) = delete;

    // Null once the window is gone.
    std::shared_ptr<RGBFrameBuffer> Grab();
    bool IsGone() const { return gone; }
    const CaptureArea &GetArea() const { return area; }

private:
    std::shared_ptr<RGBFrameBuffer> StandIn(const PictureRect &rect) const;
    xcb_window_t TopLevelOf(xcb_window_t inner) const;
    bool CompositorRuns() const;
    // Keeps the top-level window redirected, or none (XCB_WINDOW_NONE), ending an earlier redirection.
    void KeepOwnPicture(xcb_window_t topLevel);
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
    xcb_window_t redirected = XCB_WINDOW_NONE;
};

} // namespace Corvanta
