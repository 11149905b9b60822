#pragma once

#include <QWindow>

#include <xcb/xcb.h>

// What another application (or a crashed window manager) can do to one of our windows: destroy it on
// the X server, from a connection of its own, behind Qt's back.
inline void DestroyNativeWindowFromOutside(WId window)
{
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    xcb_destroy_window(other, xcb_window_t(window));
    xcb_flush(other);
    xcb_disconnect(other);
}
