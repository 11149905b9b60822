/*
 * Lists the screens and windows that can be captured, and grabs pictures of one of them over an X
 * connection held by the capture. A null `connection` means closed, which is how failures while
 * opening are reported. Whether a WindowCapture hangs on that connection decides the path of Grab:
 * with one, the picture comes from it and the surface's area is refreshed; without one, the root
 * window is read and the excluded windows are painted over.
 */
#include "Corvanta/XScreenCapture.h"

#include "Corvanta/CaptureExclusion.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Screen/DrawableReader.h"
#include "Screen/WindowCapture.h"
#include "Screen/WindowShape.h"
#include "Screen/XcbConnection.h"

#include <xcb/randr.h>

#include <unistd.h>
#include <algorithm>
#include <cstring>

namespace Corvanta {
namespace {

using Xcb::Ask;

// The name in the reply is not NUL-terminated, so its length has to be passed along. A failed
// request gives an empty name.
std::string AtomName(xcb_connection_t *connection, xcb_atom_t atom)
{
    const auto reply = Ask(connection, xcb_get_atom_name_reply, xcb_get_atom_name(connection, atom));
    if (!reply)
        return {};
    return std::string(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// The id is the position in the server's list of active monitors (the 1 asks for active ones
// only), so it can shift when a monitor comes or goes. The listing and the constructor both use
// this function, which makes their ids agree.
std::vector<XScreenCapture::Screen> ScreensOf(xcb_connection_t *connection, xcb_window_t root,
                                              const xcb_screen_t &whole)
{
    std::vector<XScreenCapture::Screen> screens;
    const auto monitors = Ask(connection, xcb_randr_get_monitors_reply, xcb_randr_get_monitors(connection, root, 1));
    if (monitors) {
        auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get());
        for (int32_t id = 0; it.rem > 0; xcb_randr_monitor_info_next(&it), ++id) {
            const xcb_randr_monitor_info_t &info = *it.data;
            screens.push_back({id, AtomName(connection, info.name), info.x, info.y, info.width, info.height});
        }
    }
    // Without monitor information the whole X screen stands in as id 0, so the result is never
    // empty.
    if (screens.empty())
        screens.push_back({0, "Screen", 0, 0, whole.width_in_pixels, whole.height_in_pixels});
    return screens;
}

// The parts of the picture (of the screen `screen`, at root coordinates) that excluded opaque windows
// cover, in picture coordinates; a shaped one covers only its shape. Windows that are gone or not shown
// cover nothing.
std::vector<PictureRect> ExcludedAreas(xcb_connection_t *connection, xcb_window_t root,
                                       const XScreenCapture::Screen &screen)
{
    const auto windows = CaptureExclusion::Instance().GetWindows();
    struct Pending {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t position;
    };
    // All requests go out before the first reply is read, so the windows share one wait instead of
    // costing three round trips each. Entries match `windows` by index.
    std::vector<Pending> pending;
    pending.reserve(windows.size());
    for (const uint64_t window : windows) {
        const auto id = static_cast<xcb_window_t>(window);
        pending.push_back({xcb_get_window_attributes(connection, id), xcb_get_geometry(connection, id),
                           xcb_translate_coordinates(connection, id, root, 0, 0)});
    }
    const PictureRect shown{screen.x, screen.y, screen.width, screen.height};
    std::vector<PictureRect> areas;
    for (size_t index = 0; index < pending.size(); ++index) {
        const Pending &request = pending[index];
        const auto id = static_cast<xcb_window_t>(windows[index]);
        // All three replies are fetched before any is tested; one left unclaimed would stay queued
        // in the connection.
        const auto attributes = Ask(connection, xcb_get_window_attributes_reply, request.attributes);
        const auto geometry = Ask(connection, xcb_get_geometry_reply, request.geometry);
        const auto position = Ask(connection, xcb_translate_coordinates_reply, request.position);
        if (!attributes || !geometry || !position || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // A see-through window (a 32-bit visual, such as an overlay laid over the shared area) would
        // take everything below it with it, and X keeps no picture of what lies below a window: it
        // stays in the picture.
        if (geometry->depth > 24)
            continue;
        // The translated position is the corner inside the border, and the size leaves the border
        // out. A 300 x 200 window at 102,52 with a border of 2 gives an outer rectangle at 100,50
        // of 304 x 204.
        const int32_t border = geometry->border_width;
        const PictureRect outer{position->dst_x - border, position->dst_y - border, geometry->width + 2 * border,
                                geometry->height + 2 * border};
        for (const PictureRect &part : CoveredParts(connection, id, outer, position->dst_x, position->dst_y)) {
            // Clipped at root coordinates first, then moved into the picture: on a screen starting
            // at x 1920, a part at x 2000 ends up at 80.
            const PictureRect covered = part.Intersected(shown);
            if (!covered.IsEmpty())
                areas.push_back(covered.Translated(-screen.x, -screen.y));
        }
    }
    return areas;
}

} // namespace

// The order of the members matters. The reader is built from the open connection, and destruction
// runs backwards: the window capture ends its redirection and the reader detaches its segment
// while the connection still exists.
struct XScreenCapture::Connection {
    Xcb::Connection x;
    DrawableReader reader{x.Get()};
    std::unique_ptr<WindowCapture> window;
};

// Uses a connection just for this call. An empty list means that the display could not be reached.
std::vector<XScreenCapture::Screen> XScreenCapture::ListScreens()
{
    Xcb::Connection x;
    return x.IsOpen() ? ScreensOf(x.Get(), x.Root(), x.Screen()) : std::vector<Screen>();
}

// Gives the windows topmost first, each with its title, place and class names. Left out are
// windows that are not shown, bypass the window manager, belong to this process or have no title.
std::vector<XScreenCapture::Screen> XScreenCapture::ListWindows()
{
    std::vector<Screen> windows;
    Xcb::Connection x;
    if (!x.IsOpen())
        return windows;
    xcb_connection_t *c = x.Get();
    const xcb_window_t root = x.Root();
    // The length 4096 counts 4-byte units, so up to 16384 bytes are read and a longer value is
    // cut. A missing property, or one of another type, comes back as an empty string.
    const auto property = [c](xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        if (name == XCB_ATOM_NONE)
            return std::string();
        const auto reply = Ask(c, xcb_get_property_reply, xcb_get_property(c, false, window, name, type, 0, 4096));
        return reply ? std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                   size_t(xcb_get_property_value_length(reply.get())))
                     : std::string();
    };
    const xcb_atom_t pidAtom = Xcb::InternAtom(c, "_NET_WM_PID");
    const xcb_atom_t nameAtom = Xcb::InternAtom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8Atom = Xcb::InternAtom(c, "UTF8_STRING");
    // The window manager's clients where it keeps a list, else the root's children, bottom first.
    std::vector<xcb_window_t> stacked;
    const std::string clients = property(root, Xcb::InternAtom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    // The property's bytes are packed 32-bit window ids: 12 bytes make 3 windows.
    stacked.resize(clients.size() / sizeof(xcb_window_t));
    if (!stacked.empty()) {
        std::memcpy(stacked.data(), clients.data(), stacked.size() * sizeof(xcb_window_t));
    } else if (const auto tree = Ask(c, xcb_query_tree_reply, xcb_query_tree(c, root))) {
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        stacked.assign(children, children + xcb_query_tree_children_length(tree.get()));
    }
    const uint32_t ownPid = static_cast<uint32_t>(getpid());
    // The list runs from bottom to top, so it is walked backwards.
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
        const auto attributes = Ask(c, xcb_get_window_attributes_reply, xcb_get_window_attributes(c, *it));
        // Override-redirect windows are those the window manager leaves alone, such as menus and
        // tooltips.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect)
            continue;
        const std::string pid = property(*it, pidAtom, XCB_ATOM_CARDINAL);
        // A window that states no process id has an empty value here and stays in the list.
        if (pid.size() >= sizeof(uint32_t) && *reinterpret_cast<const uint32_t *>(pid.data()) == ownPid)
            continue;
        // The UTF-8 title is preferred; the older WM_NAME serves clients that set only that.
        std::string title = property(*it, nameAtom, utf8Atom);
        if (title.empty())
            title = property(*it, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        const auto geometry = Ask(c, xcb_get_geometry_reply, xcb_get_geometry(c, *it));
        const auto position = Ask(c, xcb_translate_coordinates_reply, xcb_translate_coordinates(c, *it, root, 0, 0));
        if (title.empty() || !geometry || !position)
            continue;
        // WM_CLASS holds two strings, each ended by a NUL: the instance's name, then the class's.
        const std::string classes = property(*it, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        // For "app\0App\0" end is 3, the instance "app" and the class "App". Without a NUL, find
        // returns npos, which min turns into the full length, leaving the class empty.
        const size_t end = std::min(classes.find('\0'), classes.size());
        const std::string instance = classes.substr(0, end);
        const std::string rest = end < classes.size() ? classes.substr(end + 1) : std::string();
        // X ids leave the top three bits clear, so the id fits a signed 32-bit value and can be
        // handed to ForWindow unchanged.
        windows.push_back({static_cast<int32_t>(*it), title, position->dst_x, position->dst_y, geometry->width,
                           geometry->height, instance, rest.substr(0, rest.find('\0'))});
    }
    return windows;
}

XScreenCapture::XScreenCapture(int32_t screenId) : connection(std::make_unique<Connection>())
{
    // A display that cannot be reached leaves the capture closed, never half open.
    if (!connection->x.IsOpen()) {
        connection.reset();
        return;
    }
    // The screens are asked for anew, so an id from an earlier listing that no longer exists
    // leaves the capture closed.
    for (const auto &candidate : ScreensOf(connection->x.Get(), connection->x.Root(), connection->x.Screen()))
        if (candidate.id == screenId && candidate.width > 0 && candidate.height > 0) {
            screen = candidate;
            // The 0 stands where a window capture puts its window id; a screen always counts as
            // shown.
            surface->Set({screen.x, screen.y, screen.width, screen.height, 0, true});
            return;
        }
    connection.reset();
}

// Never returns null: a capture that could not be set up comes back closed, so callers have to ask
// IsOpen.
std::unique_ptr<XScreenCapture> XScreenCapture::ForWindow(uint32_t windowId)
{
    std::unique_ptr<XScreenCapture> capture(new XScreenCapture());
    capture->connection = std::make_unique<Connection>();
    capture->screen.name = "Window";
    Connection &opened = *capture->connection;
    if (!opened.x.IsOpen() || windowId == 0) {
        capture->connection.reset();
        return capture;
    }
    opened.window = std::make_unique<WindowCapture>(opened.x, opened.reader, windowId);
    // The first picture tells whether the window exists, and gives the surface its place.
    if (!opened.window->Grab())
        capture->connection.reset();
    else
        capture->surface->Set(opened.window->GetArea());
    return capture;
}

XScreenCapture::~XScreenCapture() = default;

bool XScreenCapture::IsOpen() const
{
    // A window capture also closes later on, once its window is found to be gone; the connection
    // object itself stays.
    return connection && !(connection->window && connection->window->IsGone());
}

std::shared_ptr<RGBFrameBuffer> XScreenCapture::Grab()
{
    if (!IsOpen())
        return nullptr;
    if (!connection->window)
        return GrabScreen();
    auto picture = connection->window->Grab();
    // Set even when the picture is null, so that the surface also learns that a window which has
    // gone is no longer shown.
    surface->Set(connection->window->GetArea());
    return picture;
}

// Reads the screen's rectangle from the root window. Excluded windows are already part of those
// pixels, so they are blanked afterwards. Null when the picture cannot be made or the server
// refuses the read, for instance because the rectangle no longer lies within the root window.
std::shared_ptr<RGBFrameBuffer> XScreenCapture::GrabScreen()
{
    Xcb::Connection &x = connection->x;
    x.DropEvents();
    auto picture = RGBFrameBuffer::Create(screen.width, screen.height);
    if (!picture || !connection->reader.Read(x.Root(), {screen.x, screen.y, screen.width, screen.height}, *picture, 0, 0))
        return nullptr;
    for (const PictureRect &area : ExcludedAreas(x.Get(), x.Root(), screen))
        Blank(*picture, area);
    return picture;
}

} // namespace Corvanta
