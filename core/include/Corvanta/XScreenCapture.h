#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvanta {

class RGBFrameBuffer;

// Grabs the pictures of one screen (a RandR monitor) from the X server named by DISPLAY. One object
// keeps its own connection, so each capture thread owns one.
class XScreenCapture {
public:
    struct Screen {
        int32_t id = 0;
        std::string name;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    // The X server's monitors in its order, numbered from 0; the whole root window when RandR
    // reports none; empty without an X server.
    static std::vector<Screen> ListScreens();
    // The shown top-level windows with a title, topmost first, by their native id and title, with
    // their rectangles at root coordinates; windows of this process are left out.
    static std::vector<Screen> ListWindows();

    // Captures the screen of that id; IsOpen is false when there is no such screen.
    explicit XScreenCapture(int32_t screenId);
    // Captures what the screen shows of that window, following it as it moves and changes size; IsOpen
    // is false when the window does not exist.
    static std::unique_ptr<XScreenCapture> ForWindow(uint32_t windowId);
    ~XScreenCapture();
    XScreenCapture(const XScreenCapture &) = delete;
    XScreenCapture &operator=(const XScreenCapture &) = delete;

    bool IsOpen() const;
    const Screen &GetScreen() const { return screen; }
    // The screen's current picture; null when the server refused the request.
    std::shared_ptr<RGBFrameBuffer> Grab();

private:
    XScreenCapture() = default;
    // Moves the captured area onto the window's current rectangle, clipped to the root; false when the
    // window is gone or wholly off the screen.
    bool FollowWindow();

    struct Connection;
    std::unique_ptr<Connection> connection;
    Screen screen;
    uint32_t window = 0;
};

} // namespace Corvanta
