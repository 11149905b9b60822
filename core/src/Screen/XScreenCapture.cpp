#include "Corvanta/XScreenCapture.h"

#include "Corvanta/RGBFrameBuffer.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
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

XScreenCapture::XScreenCapture(int32_t screenId) : connection(std::make_unique<Connection>())
{
    if (!connection->IsOpen())
        return;
    for (const auto &candidate : ScreensOf(connection->connection, connection->screen->root, *connection->screen))
        if (candidate.id == screenId && candidate.width > 0 && candidate.height > 0) {
            screen = candidate;
            return;
        }
    connection.reset();
}

XScreenCapture::~XScreenCapture() = default;

bool XScreenCapture::IsOpen() const
{
    return connection != nullptr;
}

std::shared_ptr<RGBFrameBuffer> XScreenCapture::Grab()
{
    if (!connection)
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
    return picture;
}

} // namespace Corvanta
