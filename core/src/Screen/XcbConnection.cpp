/*
 * Opens a connection to the X server and finds its default screen, which stays null when
 * connecting fails, so IsOpen tells callers whether Screen and Root may be used.
 */
#include "Screen/XcbConnection.h"

namespace Corvanta::Xcb {

bool Succeeded(xcb_connection_t *connection, xcb_void_cookie_t cookie)
{
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    std::free(error);
    return error == nullptr;
}

Connection::Connection()
{
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return;
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; it.rem > 0 && index < screenNumber; ++index)
        xcb_screen_next(&it);
    screen = it.rem > 0 ? it.data : nullptr;
}

Connection::~Connection()
{
    // Even a connection in error must be disconnected, to free its memory.
    xcb_disconnect(connection);
}

void Connection::DropEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
        std::free(event);
}

} // namespace Corvanta::Xcb
