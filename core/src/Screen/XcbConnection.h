#pragma once

#include "Corvanta/XcbReply.h"

namespace Corvanta::Xcb {

// True when the server carried out a checked request without an error.
bool Succeeded(xcb_connection_t *connection, xcb_void_cookie_t cookie);

// One connection to the X server that DISPLAY names, with its default screen. Each capture keeps one
// of its own, so that no two threads share a connection.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool IsOpen() const { return screen != nullptr; }
    xcb_connection_t *Get() const { return connection; }
    const xcb_screen_t &Screen() const { return *screen; }
    xcb_window_t Root() const { return screen->root; }
    int ScreenNumber() const { return screenNumber; }
    // Events arrive on every connection (keyboard mapping changes, errors of unchecked requests);
    // a connection that never reads them would keep them all.
    void DropEvents();

private:
    xcb_connection_t *connection = nullptr;
    xcb_screen_t *screen = nullptr;
    int screenNumber = 0;
};

} // namespace Corvanta::Xcb
