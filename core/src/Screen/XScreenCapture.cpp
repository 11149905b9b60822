#include "Corvanta/XScreenCapture.h"

#include "Corvanta/CaptureExclusion.h"
#include "Corvanta/RGBFrameBuffer.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <unistd.h>
#include <algorithm>
#include <cstring>

namespace Corvanta {
namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template<typename T>
Reply<T> Own(T *reply)
{
    return Reply<T>(reply, &std::free);
}

std::string AtomName(xcb_connection_t *connection, xcb_atom_t atom)
{
    const auto reply = Own(xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    if (!reply)
        return {};
    return std::string(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

std::vector<XScreenCapture::Screen> ScreensOf(xcb_connection_t *connection, xcb_window_t root,
                                              const xcb_screen_t &whole)
{
    std::vector<XScreenCapture::Screen> screens;
    const auto monitors =
        Own(xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr));
    if (monitors) {
        auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get());
        for (int32_t id = 0; it.rem > 0; xcb_randr_monitor_info_next(&it), ++id) {
            const xcb_randr_monitor_info_t &info = *it.data;
            screens.push_back({id, AtomName(connection, info.name), info.x, info.y, info.width, info.height});
        }
    }
    if (screens.empty())
        screens.push_back({0, "Screen", 0, 0, whole.width_in_pixels, whole.height_in_pixels});
    return screens;
}

// The parts of the picture (of the screen `screen`, at root coordinates) that excluded opaque windows
// cover, in picture coordinates. Windows that are gone or not shown cover nothing.
struct Area {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

std::vector<Area> ExcludedAreas(xcb_connection_t *connection, xcb_window_t root, const XScreenCapture::Screen &screen)
{
    const auto windows = CaptureExclusion::Instance().GetWindows();
    struct Pending {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t position;
    };
    std::vector<Pending> pending;
    pending.reserve(windows.size());
    for (const uint64_t window : windows) {
        const auto id = static_cast<xcb_window_t>(window);
        pending.push_back({xcb_get_window_attributes(connection, id), xcb_get_geometry(connection, id),
                           xcb_translate_coordinates(connection, id, root, 0, 0)});
    }
    std::vector<Area> areas;
    for (const auto &request : pending) {
        // Errors of windows that are gone come back here and are dropped with the replies.
        xcb_generic_error_t *error = nullptr;
        const auto attributes = Own(xcb_get_window_attributes_reply(connection, request.attributes, &error));
        std::free(error);
        error = nullptr;
        const auto geometry = Own(xcb_get_geometry_reply(connection, request.geometry, &error));
        std::free(error);
        error = nullptr;
        const auto position = Own(xcb_translate_coordinates_reply(connection, request.position, &error));
        std::free(error);
        if (!attributes || !geometry || !position || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // A see-through window (a 32-bit visual, such as an overlay laid over the shared area) would
        // take everything below it with it, and X keeps no picture of what lies below a window: it
        // stays in the picture.
        if (geometry->depth > 24)
            continue;
        const int32_t left = std::max<int32_t>(position->dst_x, screen.x);
        const int32_t top = std::max<int32_t>(position->dst_y, screen.y);
        const int32_t right = std::min<int32_t>(position->dst_x + geometry->width, screen.x + screen.width);
        const int32_t bottom = std::min<int32_t>(position->dst_y + geometry->height, screen.y + screen.height);
        if (right > left && bottom > top)
            areas.push_back({left - screen.x, top - screen.y, right - left, bottom - top});
    }
    return areas;
}

void Blank(RGBFrameBuffer &picture, const Area &area)
{
    const int64_t stride = picture.GetStride();
    for (int32_t row = area.y; row < area.y + area.height; ++row) {
        uint8_t *line = picture.GetData() + row * stride + int64_t(area.x) * 4;
        for (int32_t column = 0; column < area.width; ++column, line += 4) {
            line[0] = line[1] = line[2] = 0;
            line[3] = 255;
        }
    }
}

} // namespace

struct XScreenCapture::Connection {
    xcb_connection_t *connection = nullptr;
    xcb_screen_t *screen = nullptr;

    Connection()
    {
        int preferred = 0;
        connection = xcb_connect(nullptr, &preferred);
        if (xcb_connection_has_error(connection))
            return;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int index = 0; it.rem > 0 && index < preferred; ++index)
            xcb_screen_next(&it);
        screen = it.rem > 0 ? it.data : nullptr;
    }
    ~Connection() { xcb_disconnect(connection); }
    bool IsOpen() const { return screen != nullptr; }
};

std::vector<XScreenCapture::Screen> XScreenCapture::ListScreens()
{
    Connection x;
    return x.IsOpen() ? ScreensOf(x.connection, x.screen->root, *x.screen) : std::vector<Screen>();
}

std::vector<XScreenCapture::Screen> XScreenCapture::ListWindows()
{
    std::vector<Screen> windows;
    Connection x;
    if (!x.IsOpen())
        return windows;
    xcb_connection_t *c = x.connection;
    const xcb_window_t root = x.screen->root;
    const auto atom = [c](const char *name) {
        const auto cookie = xcb_intern_atom(c, true, uint16_t(std::strlen(name)), name);
        const auto reply = Own(xcb_intern_atom_reply(c, cookie, nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const auto property = [c](xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        if (name == XCB_ATOM_NONE)
            return std::string();
        const auto reply =
            Own(xcb_get_property_reply(c, xcb_get_property(c, false, window, name, type, 0, 4096), nullptr));
        return reply ? std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                   size_t(xcb_get_property_value_length(reply.get())))
                     : std::string();
    };
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    const xcb_atom_t nameAtom = atom("_NET_WM_NAME");
    const xcb_atom_t utf8Atom = atom("UTF8_STRING");
    // The window manager's clients where it keeps a list, else the root's children, bottom first.
    std::vector<xcb_window_t> stacked;
    const std::string clients = property(root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    stacked.resize(clients.size() / sizeof(xcb_window_t));
    if (!stacked.empty()) {
        std::memcpy(stacked.data(), clients.data(), stacked.size() * sizeof(xcb_window_t));
    } else if (const auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr))) {
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        stacked.assign(children, children + xcb_query_tree_children_length(tree.get()));
    }
    const uint32_t ownPid = static_cast<uint32_t>(getpid());
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
        const auto attributes =
            Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, *it), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect)
            continue;
        const std::string pid = property(*it, pidAtom, XCB_ATOM_CARDINAL);
        if (pid.size() >= sizeof(uint32_t) && *reinterpret_cast<const uint32_t *>(pid.data()) == ownPid)
            continue;
        std::string title = property(*it, nameAtom, utf8Atom);
        if (title.empty())
            title = property(*it, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        const auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, *it), nullptr));
        const auto position =
            Own(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, *it, root, 0, 0), nullptr));
        if (title.empty() || !geometry || !position)
            continue;
        windows.push_back({static_cast<int32_t>(*it), title, position->dst_x, position->dst_y, geometry->width,
                           geometry->height});
    }
    return windows;
}

XScreenCapture::XScreenCapture(int32_t screenId) : connection(std::make_unique<Connection>())
{
    // A display that cannot be reached leaves the capture closed, never half open.
    if (!connection->IsOpen()) {
        connection.reset();
        return;
    }
    for (const auto &candidate : ScreensOf(connection->connection, connection->screen->root, *connection->screen))
        if (candidate.id == screenId && candidate.width > 0 && candidate.height > 0) {
            screen = candidate;
            return;
        }
    connection.reset();
}

std::unique_ptr<XScreenCapture> XScreenCapture::ForWindow(uint32_t windowId)
{
    std::unique_ptr<XScreenCapture> capture(new XScreenCapture());
    capture->connection = std::make_unique<Connection>();
    capture->window = windowId;
    capture->screen.name = "Window";
    if (!capture->connection->IsOpen() || !capture->FollowWindow())
        capture->connection.reset();
    return capture;
}

bool XScreenCapture::FollowWindow()
{
    xcb_connection_t *x = connection->connection;
    const xcb_window_t root = connection->screen->root;
    xcb_generic_error_t *error = nullptr;
    const auto geometry = Own(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), &error));
    std::free(error);
    error = nullptr;
    const auto position = Own(xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, root, 0, 0), &error));
    std::free(error);
    if (!geometry || !position)
        return false;
    const int32_t left = std::max<int32_t>(position->dst_x, 0);
    const int32_t top = std::max<int32_t>(position->dst_y, 0);
    const int32_t right = std::min<int32_t>(position->dst_x + geometry->width, connection->screen->width_in_pixels);
    const int32_t bottom = std::min<int32_t>(position->dst_y + geometry->height, connection->screen->height_in_pixels);
    if (right <= left || bottom <= top)
        return false;
    screen.x = left;
    screen.y = top;
    screen.width = right - left;
    screen.height = bottom - top;
    return true;
}

XScreenCapture::~XScreenCapture() = default;

bool XScreenCapture::IsOpen() const
{
    return connection != nullptr;
}

std::shared_ptr<RGBFrameBuffer> XScreenCapture::Grab()
{
    if (!connection || (window != 0 && !FollowWindow()))
        return nullptr;
    xcb_connection_t *x = connection->connection;
    const auto image = Own(xcb_get_image_reply(
        x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, connection->screen->root, static_cast<int16_t>(screen.x),
                      static_cast<int16_t>(screen.y), static_cast<uint16_t>(screen.width),
                      static_cast<uint16_t>(screen.height), ~0u),
        nullptr));
    const int64_t pixels = int64_t(screen.width) * screen.height;
    // Only the 32-bit little-endian B, G, R, X layout of depth-24 servers is understood.
    if (!image || image->depth < 24 || xcb_get_image_data_length(image.get()) < pixels * 4)
        return nullptr;
    auto picture = RGBFrameBuffer::Create(screen.width, screen.height);
    const uint8_t *source = xcb_get_image_data(image.get());
    uint8_t *target = picture->GetData();
    for (int64_t i = 0; i < pixels; ++i, source += 4, target += 4) {
        target[0] = source[2];
        target[1] = source[1];
        target[2] = source[0];
        target[3] = 255;
    }
    for (const Area &area : ExcludedAreas(x, connection->screen->root, screen))
        Blank(*picture, area);
    return picture;
}

} // namespace Corvanta
