/*
 * Answers questions about X11 windows over the connection that Qt already holds, and keeps the
 * list of windows left out of screen captures. Most queries send a request, wait for its reply and
 * treat a missing one as "cannot tell", which each function turns into its own default. Geometry
 * is gathered in physical pixels, widened by the window manager's frame and only then mapped to
 * Qt's coordinates. Without X11 support at build time, or without an X11 connection at run time,
 * the same defaults are returned.
 */
#include "Platform/NativeWindow.h"

#include <Corvanta/CaptureExclusion.h>

#include <QGuiApplication>
#include <QScreen>

#include "XcbReplies.h"

#if CORVANTA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace Platform {
namespace {

#if CORVANTA_HAVE_XCB
xcb_connection_t *X11Connection()
{
    // There is no interface before the application object exists or when Qt runs on another
    // platform than X11. The connection stays Qt's own and must not be closed by callers.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

using Xcb::InternAtom;
using Xcb::Own;

// The CARDINAL or WINDOW values of a property, empty when it is missing.
std::vector<uint32_t> ReadProperty(xcb_connection_t *connection, xcb_window_t window, const char *name, xcb_atom_t type)
{
    const xcb_atom_t atom = InternAtom(connection, name);
    if (atom == XCB_ATOM_NONE)
        return {};
    // At most 16 values of 32 bits are asked for. A missing property answers with format 0, and
    // one of another type carries no values, so both end up empty.
    auto reply = Own(xcb_get_property_reply(connection, xcb_get_property(connection, false, window, atom, type, 0, 16), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: four frame extents arrive as 16 bytes and give 4 values.
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t RootWindow(xcb_connection_t *connection)
{
    // This is the root of the first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The screen whose root the window stands on; null when the window is gone.
const xcb_screen_t *ScreenOfWindow(xcb_connection_t *connection, xcb_window_t window)
{
    auto geometry = Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return nullptr;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem > 0; xcb_screen_next(&it))
        if (it.data->root == geometry->root)
            return it.data;
    return nullptr;
}

const QScreen *ScreenAtPhysicalPoint(const QPoint &point)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        // Qt scales a screen's size but leaves its top-left corner in physical pixels, so only the
        // size is multiplied back: 1280x720 at ratio 1.5 covers 1920x1080.
        const QRect physical(screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio());
        if (physical.contains(point))
            return screen;
    }
    // A point outside every screen, such as the centre of a window dragged mostly out of view,
    // falls back to the primary one.
    return QGuiApplication::primaryScreen();
}
#endif

} // namespace

bool AddWindowBorder(WId)
{
    return false;
}

// The X server has no such attribute; the core's own screen capture is what shares the screen, and it
// honours the list.
void ExcludeWindowFromCapture(WId window)
{
    Corvanta::CaptureExclusion::Instance().Add(static_cast<uint64_t>(window));
}

void IncludeWindowInCapture(WId window)
{
    Corvanta::CaptureExclusion::Instance().Remove(static_cast<uint64_t>(window));
}

QRect MapPhysicalRectToLogical(const QRect &physical, const QPoint &monitorOrigin, double scale)
{
    // A scale of zero or less counts as 1, which also avoids dividing by zero.
    if (scale <= 0)
        scale = 1;
    // With the monitor at (1920, 0) and scale 2, a rectangle of 800x600 at (2120, 100) becomes
    // 400x300 at (2020, 50). The division is done in floating point and rounded once at the end.
    const QPointF corner = QPointF(monitorOrigin) + QPointF(physical.topLeft() - monitorOrigin) / scale;
    return QRectF(corner, QSizeF(physical.size()) / scale).toRect();
}

QRect GetNativeWindowRect(WId window)
{
#if CORVANTA_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window)
        return {};
    const auto id = xcb_window_t(window);
    auto geometry = Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return {};
    // The geometry's own position is relative to the parent, which may be the window manager's
    // frame, so the window's corner is translated to root coordinates instead.
    auto position = Own(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, RootWindow(connection), 0, 0), nullptr));
    if (!position)
        return {};
    QRect physical(position->dst_x, position->dst_y, geometry->width, geometry->height);
    // The window manager's frame (title bar, borders) is part of what the user sees as the window.
    const auto frame = ReadProperty(connection, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    // The property lists left, right, top, bottom, while adjust takes left, top, right, bottom.
    // Extents of 4, 4, 28, 4 turn 800x600 at (100, 100) into 808x632 at (96, 72).
    if (frame.size() == 4)
        physical.adjust(-int(frame[0]), -int(frame[2]), int(frame[1]), int(frame[3]));
    // A window that spans two monitors is measured with the scale of the one holding its centre.
    const QScreen *screen = ScreenAtPhysicalPoint(physical.center());
    if (!screen)
        return physical;
    return MapPhysicalRectToLogical(physical, screen->geometry().topLeft(), screen->devicePixelRatio());
#else
    Q_UNUSED(window);
    return {};
#endif
}

bool IsForegroundWindow(WId window)
{
#if CORVANTA_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window)
        return false;
    // A missing property and one that names no window both lead on to the input focus below.
    const auto active = ReadProperty(connection, RootWindow(connection), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    if (!active.empty() && active.front() != XCB_WINDOW_NONE)
        return active.front() == xcb_window_t(window);
    // Without a window manager that announces it, the focus window is the foreground one.
    auto focus = Own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return focus && focus->focus == xcb_window_t(window);
#else
    Q_UNUSED(window);
    return false;
#endif
}

bool NativeWindowExists(WId window)
{
#if CORVANTA_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window)
        return true;
    // A checked request: its error comes back here instead of going to Qt's event queue.
    xcb_generic_error_t *error = nullptr;
    auto attributes = Own(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, xcb_window_t(window)), &error));
    // Only the error for an unknown window id counts as gone; a lost connection or another error
    // leaves the window existing.
    const bool gone = error && error->error_code == XCB_WINDOW;
    std::free(error);
    return !gone;
#else
    Q_UNUSED(window);
    return true;
#endif
}

void UseScreenColormap(WId window)
{
#if CORVANTA_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window)
        return;
    const auto id = xcb_window_t(window);
    // Sent before ScreenOfWindow waits for its own reply, so that the two requests overlap.
    const auto attributesCookie = xcb_get_window_attributes(connection, id);
    const xcb_screen_t *screen = ScreenOfWindow(connection, id);
    // Collected before the screen is tested, so that the reply does not stay queued on Qt's
    // connection when the window is gone.
    auto attributes = Own(xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
    // A colormap has to belong to the window's visual, and the server refuses the default one for
    // a window of another visual.
    if (!screen || !attributes || attributes->visual != screen->root_visual ||
        attributes->colormap == screen->default_colormap)
        return;
    const uint32_t colormap = screen->default_colormap;
    xcb_change_window_attributes(connection, id, XCB_CW_COLORMAP, &colormap);
    // No reply is awaited that would push the request out, so it is flushed explicitly.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

bool WindowManagerRuns()
{
#if CORVANTA_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return true;
    const auto check = ReadProperty(connection, RootWindow(connection), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // A window manager that ended leaves the property naming a window that is gone.
    return !check.empty() && check.front() != XCB_WINDOW_NONE && NativeWindowExists(check.front());
#else
    return true;
#endif
}

std::vector<WId> InStackingOrder(const std::vector<WId> &windows)
{
    std::vector<WId> ordered;
#if CORVANTA_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return ordered;
    auto tree = Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, RootWindow(connection)), nullptr));
    if (!tree)
        return ordered;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // The server lists children bottom first and the loop follows that list, so the order of the
    // argument does not matter and a window given twice comes out once.
    for (int index = 0; index < count; ++index)
        if (std::find(windows.begin(), windows.end(), WId(children[index])) != windows.end())
            ordered.push_back(WId(children[index]));
#else
    Q_UNUSED(windows);
#endif
    return ordered;
}

bool WindowsCanBeSeenThrough()
{
#if CORVANTA_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return true;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>; the client runs on the first screen.
    const xcb_atom_t atom = InternAtom(connection, "_NET_WM_CM_S0");
    if (atom == XCB_ATOM_NONE)
        return false;
    // The server clears a selection's owner when the owning client ends, so a compositing manager
    // that quit is not mistaken for a running one.
    auto owner = Own(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
#else
    return true;
#endif
}

} // namespace Platform
