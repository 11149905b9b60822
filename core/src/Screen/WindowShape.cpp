/*
 * Turns a window's bounding shape into rectangles at root coordinates. Where the extension is
 * absent, the window is unshaped or a reply fails, the whole outer rectangle is returned, so a
 * caller that blanks by it hides too much rather than too little.
 */
#include "Screen/WindowShape.h"

#include "Corvanta/XcbReply.h"

#include <xcb/shape.h>

namespace Corvanta {

std::vector<PictureRect> CoveredParts(xcb_connection_t *connection, xcb_window_t window, const PictureRect &outer,
                                      int32_t originX, int32_t originY)
{
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return {outer};
    const auto extents =
        Xcb::Ask(connection, xcb_shape_query_extents_reply, xcb_shape_query_extents(connection, window));
    if (!extents || !extents->bounding_shaped)
        return {outer};
    const auto rectangles = Xcb::Ask(connection, xcb_shape_get_rectangles_reply,
                                     xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING));
    if (!rectangles)
        return {outer};
    std::vector<PictureRect> parts;
    const xcb_rectangle_t *each = xcb_shape_get_rectangles_rectangles(rectangles.get());
    const int count = xcb_shape_get_rectangles_rectangles_length(rectangles.get());
    for (int index = 0; index < count; ++index) {
        // Shape rectangles count from the corner inside the border. With the origin at 102,52 and
        // a border of 2, one at -2,-2 lands on 100,50, the corner of `outer`.
        const PictureRect part =
            PictureRect{originX + each[index].x, originY + each[index].y, each[index].width, each[index].height}
                .Intersected(outer);
        if (!part.IsEmpty())
            parts.push_back(part);
    }
    // Can be empty: a window shaped to nothing covers nothing.
    return parts;
}

} // namespace Corvanta
