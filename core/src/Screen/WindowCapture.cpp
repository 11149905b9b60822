#include "Screen/WindowCapture.h"

#include "Corvanta/CaptureExclusion.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Screen/DrawableReader.h"
#include "Screen/WindowShape.h"
#include "Screen/XcbConnection.h"

#include <xcb/composite.h>

#include <string>

namespace Corvanta {
namespace {

// Deeper than any window manager nests its frames; ends the walk should a tree change under it.
constexpr int MaxWindowDepth = 32;

// The window's parent; XCB_WINDOW_NONE when the window is gone.
xcb_window_t ParentOf(xcb_connection_t *connection, xcb_window_t window)
{
    const auto tree = Xcb::Ask(connection, xcb_query_tree_reply, xcb_query_tree(connection, window));
    return tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

WindowCapture::WindowCapture(Xcb::Connection &x, DrawableReader &reader, xcb_window_t window)
    : x(x), reader(reader), window(window)
{
    const std::string selection = "_NET_WM_CM_S" + std::to_string(x.ScreenNumber());
    compositorSelection = Xcb::InternAtom(x.Get(), selection.c_str(), false);
}

std::shared_ptr<RGBFrameBuffer> WindowCapture::Grab()
{
    if (gone)
        return nullptr;
    xcb_connection_t *c = x.Get();
    x.DropEvents();
    const auto attributesCookie = xcb_get_window_attributes(c, window);
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto positionCookie = xcb_translate_coordinates(c, window, x.Root(), 0, 0);
    const auto attributes = Xcb::Ask(c, xcb_get_window_attributes_reply, attributesCookie);
    const auto geometry = Xcb::Ask(c, xcb_get_geometry_reply, geometryCookie);
    const auto position = Xcb::Ask(c, xcb_translate_coordinates_reply, positionCookie);
    if (!attributes || !geometry || !position) {
        gone = true;
        area.shown = false;
        return nullptr;
    }
    const PictureRect rect{position->dst_x, position->dst_y, geometry->width, geometry->height};
    const bool shown = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    area = CaptureArea{rect.x, rect.y, rect.width, rect.height, window, shown};
    if (!shown)
        return StandIn(rect);

    auto picture = BlankPicture(rect.width, rect.height);
    const xcb_window_t topLevel = TopLevelOf(window);
    if (topLevel == XCB_WINDOW_NONE)
        return StandIn(rect);
    KeepOwnPicture(CompositorRuns() ? XCB_WINDOW_NONE : topLevel);
    if (!ReadRedirected(topLevel, *picture))
        ReadFromScreen(topLevel, rect, *picture);
    BlankExcludedWithin(rect, *picture);
    last = picture;
    return picture;
}

WindowCapture::~WindowCapture()
{
    KeepOwnPicture(XCB_WINDOW_NONE);
}

void WindowCapture::KeepOwnPicture(xcb_window_t topLevel)
{
    if (topLevel == redirected)
        return;
    xcb_connection_t *c = x.Get();
    if (redirected != XCB_WINDOW_NONE) {
        xcb_composite_unredirect_window(c, redirected, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
        xcb_flush(c);
        redirected = XCB_WINDOW_NONE;
    }
    const xcb_query_extension_reply_t *composite = xcb_get_extension_data(c, &xcb_composite_id);
    if (topLevel == XCB_WINDOW_NONE || !composite || !composite->present)
        return;
    // Automatic: the server goes on putting the window on the screen itself, so nothing changes there.
    // The redirection ends with this connection at the latest.
    if (Xcb::Succeeded(c, xcb_composite_redirect_window_checked(c, topLevel, XCB_COMPOSITE_REDIRECT_AUTOMATIC)))
        redirected = topLevel;
}

std::shared_ptr<RGBFrameBuffer> WindowCapture::StandIn(const PictureRect &rect) const
{
    // A copy, since whoever takes the picture numbers it as a frame of its own.
    return last ? CopyPicture(*last) : BlankPicture(rect.width, rect.height);
}

xcb_window_t WindowCapture::TopLevelOf(xcb_window_t inner) const
{
    for (int depth = 0; depth < MaxWindowDepth; ++depth) {
        const xcb_window_t parent = ParentOf(x.Get(), inner);
        if (parent == XCB_WINDOW_NONE || parent == x.Root())
            return parent == XCB_WINDOW_NONE ? parent : inner;
        inner = parent;
    }
    return XCB_WINDOW_NONE;
}

bool WindowCapture::CompositorRuns() const
{
    if (compositorSelection == XCB_ATOM_NONE)
        return false;
    const auto owner = Xcb::Ask(x.Get(), xcb_get_selection_owner_reply,
                                xcb_get_selection_owner(x.Get(), compositorSelection));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

bool WindowCapture::ReadRedirected(xcb_window_t topLevel, RGBFrameBuffer &picture) const
{
    xcb_connection_t *c = x.Get();
    const xcb_query_extension_reply_t *composite = xcb_get_extension_data(c, &xcb_composite_id);
    if (!composite || !composite->present)
        return false;
    // A compositing manager, or this capture where none runs, redirects the top-level windows (the
    // frames of a reparenting window manager); the shared window lies in its frame's pixmap, past the
    // frame's border. A top-level window left unredirected (some managers do so for full-screen
    // windows) has no pixmap: read the screen.
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    if (!Xcb::Succeeded(c, xcb_composite_name_window_pixmap_checked(c, topLevel, pixmap)))
        return false;
    const auto frame = Xcb::Ask(c, xcb_get_geometry_reply, xcb_get_geometry(c, topLevel));
    const auto offset = Xcb::Ask(c, xcb_translate_coordinates_reply, xcb_translate_coordinates(c, window, topLevel, 0, 0));
    bool read = false;
    if (frame && offset) {
        const PictureRect source{offset->dst_x + frame->border_width, offset->dst_y + frame->border_width,
                                 picture.GetWidth(), picture.GetHeight()};
        read = reader.Read(pixmap, source, picture, 0, 0);
    }
    xcb_free_pixmap(c, pixmap);
    return read;
}

void WindowCapture::ReadFromScreen(xcb_window_t topLevel, const PictureRect &rect, RGBFrameBuffer &picture) const
{
    // The screen keeps only what is visible: the part off the screen stays blank, and so does every
    // part another window covers, whose pixels are what the screen shows there.
    const xcb_screen_t &screen = x.Screen();
    const PictureRect onScreen = rect.Intersected({0, 0, screen.width_in_pixels, screen.height_in_pixels});
    if (onScreen.IsEmpty())
        return;
    const PictureRect inWindow = onScreen.Translated(-rect.x, -rect.y);
    if (!reader.Read(window, inWindow, picture, inWindow.x, inWindow.y))
        return;
    for (const PictureRect &cover : WindowsAbove(topLevel))
        Blank(picture, cover.Intersected(rect).Translated(-rect.x, -rect.y));
}

std::vector<PictureRect> WindowCapture::WindowsAbove(xcb_window_t topLevel) const
{
    xcb_connection_t *c = x.Get();
    const auto tree = Xcb::Ask(c, xcb_query_tree_reply, xcb_query_tree(c, x.Root()));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    int first = 0;
    while (first < count && children[first] != topLevel)
        ++first;
    struct Pending {
        xcb_window_t window;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
    };
    std::vector<Pending> pending;
    // Children come bottom first: those after the top-level window lie over it.
    for (int index = first + 1; index < count; ++index)
        pending.push_back({children[index], xcb_get_window_attributes(c, children[index]),
                           xcb_get_geometry(c, children[index])});
    const CaptureExclusion &exclusion = CaptureExclusion::Instance();
    std::vector<PictureRect> covers;
    for (const Pending &above : pending) {
        const auto attributes = Xcb::Ask(c, xcb_get_window_attributes_reply, above.attributes);
        const auto geometry = Xcb::Ask(c, xcb_get_geometry_reply, above.geometry);
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            continue;
        // As in screen captures, a see-through window of our own (the share's overlay, laid over the
        // shared window) is left in: blanking it would blank everything under it, and the screen
        // keeps no picture of what it covers.
        if (geometry->depth > 24 && exclusion.Contains(above.window))
            continue;
        const int32_t border = geometry->border_width;
        const PictureRect outer{geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
        for (const PictureRect &part : CoveredParts(c, above.window, outer, geometry->x + border, geometry->y + border))
            covers.push_back(part);
    }
    return covers;
}

void WindowCapture::BlankExcludedWithin(const PictureRect &rect, RGBFrameBuffer &picture) const
{
    const auto excluded = CaptureExclusion::Instance().GetWindows();
    if (excluded.empty())
        return;
    xcb_connection_t *c = x.Get();
    const auto tree = Xcb::Ask(c, xcb_query_tree_reply, xcb_query_tree(c, window));
    const bool hasChildren = tree && xcb_query_tree_children_length(tree.get()) > 0;
    for (const uint64_t id : excluded) {
        const auto candidate = static_cast<xcb_window_t>(id);
        if (candidate == window) {
            Blank(picture, {0, 0, rect.width, rect.height});
            return;
        }
        if (!hasChildren)
            continue;
        bool inside = false;
        xcb_window_t ancestor = candidate;
        for (int depth = 0; depth < MaxWindowDepth && !inside; ++depth) {
            ancestor = ParentOf(c, ancestor);
            if (ancestor == XCB_WINDOW_NONE || ancestor == x.Root())
                break;
            inside = ancestor == window;
        }
        if (!inside)
            continue;
        const auto geometry = Xcb::Ask(c, xcb_get_geometry_reply, xcb_get_geometry(c, candidate));
        const auto position =
            Xcb::Ask(c, xcb_translate_coordinates_reply, xcb_translate_coordinates(c, candidate, window, 0, 0));
        if (geometry && position)
            Blank(picture, {position->dst_x, position->dst_y, geometry->width, geometry->height});
    }
}

} // namespace Corvanta
