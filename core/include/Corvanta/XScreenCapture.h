#pragma once

#include "Corvanta/CaptureSurface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvanta {

class RGBFrameBuffer;

// Grabs the pictures of one screen (a RandR monitor) or one window from the X server named by
// DISPLAY. One object keeps its own connection, so each capture thread owns one.
class XScreenCapture {
public:
    struct Screen {
        int32_t id = 0;
        std::string name;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        // A window's WM_CLASS: the instance and the class name of the program that shows it; empty for
        // a screen and for a window without one.
        std::string instanceName;
        std::string className;
    };

    // The X server's monitors in its order, numbered from 0; the whole root window when RandR
    // reports none; empty without an X server.
    static std::vector<Screen> ListScreens();
    // The shown top-level windows with a title, topmost first, by their native id, title and WM_CLASS,
    // with their rectangles at root coordinates; windows of this process are left out.
    static std::vector<Screen> ListWindows();

    // Captures the screen of that id; IsOpen is false when there is no such screen.
    explicit XScreenCapture(int32_t screenId);
    // Captures the window's own contents, following it as it moves and changes size, also while it is
    // hidden (see WindowCapture); IsOpen is false when the window does not exist, and turns false once
    // it is destroyed.
    static std::unique_ptr<XScreenCapture> ForWindow(uint32_t windowId);
    ~XScreenCapture();
    XScreenCapture(const XScreenCapture &) = delete;
    XScreenCapture &operator=(const XScreenCapture &) = delete;

    bool IsOpen() const;
    // The current picture; null when the server refused the request or the window is gone.
    std::shared_ptr<RGBFrameBuffer> Grab();
    // Where the latest picture came from; shared with whoever maps points of the picture back onto the
    // desktop (remote input), and kept up to date by every Grab.
    std::shared_ptr<CaptureSurface> GetSurface() const { return surface; }

private:
    XScreenCapture() = default;
    std::shared_ptr<RGBFrameBuffer> GrabScreen();

    struct Connection;
    std::unique_ptr<Connection> connection;
    Screen screen;
    std::shared_ptr<CaptureSurface> surface = std::make_shared<CaptureSurface>();
};

} // namespace Corvanta
