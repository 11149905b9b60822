#pragma once

#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

// What another application (or a crashed window manager) can do to one of our windows: destroy it on
// the X server, from a connection of its own, behind Qt's back.
inline void DestroyNativeWindowFromOutside(WId window)
{
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    // Checked, so that the server has destroyed it when this returns.
    std::free(xcb_request_check(other, xcb_destroy_window_checked(other, xcb_window_t(window))));
    xcb_disconnect(other);
}
