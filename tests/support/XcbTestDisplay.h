#pragma once

#include <QRect>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The test's own connection to the X server DISPLAY names, with plain windows of one colour each, made
// as any other program's windows would be. Link xcb.
class XcbTestDisplay {
public:
    XcbTestDisplay() : connection(xcb_connect(nullptr, nullptr))
    {
        if (!xcb_connection_has_error(connection))
            screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    }
    ~XcbTestDisplay() { xcb_disconnect(connection); }
    XcbTestDisplay(const XcbTestDisplay &) = delete;
    XcbTestDisplay &operator=(const XcbTestDisplay &) = delete;

    bool IsOpen() const { return screen != nullptr; }
    xcb_connection_t *Get() const { return connection; }
    xcb_window_t Root() const { return screen->root; }

    // A shown window filled with `rgb` (0xRRGGBB), over every window made before it.
    xcb_window_t MakeWindow(const QRect &rect, uint32_t rgb, xcb_window_t parent = XCB_WINDOW_NONE,
                            uint32_t eventMask = 0)
    {
        const xcb_window_t window = xcb_generate_id(connection);
        const uint32_t values[] = {rgb, eventMask};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent == XCB_WINDOW_NONE ? Root() : parent,
                          int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_map_window(connection, window);
        Sync();
        return window;
    }
    void Paint(xcb_window_t window, uint32_t rgb)
    {
        xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &rgb);
        xcb_clear_area(connection, false, window, 0, 0, 0, 0);
        Sync();
    }
    void Map(xcb_window_t window, bool shown)
    {
        shown ? xcb_map_window(connection, window) : xcb_unmap_window(connection, window);
        Sync();
    }
    void Destroy(xcb_window_t window)
    {
        xcb_destroy_window(connection, window);
        Sync();
    }
    // Once this returns, the server has carried out every request sent before.
    void Sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

private:
    xcb_connection_t *connection;
    xcb_screen_t *screen = nullptr;
};
