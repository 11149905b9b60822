#pragma once

#include "Screen/PictureRect.h"

#include <xcb/xcb.h>

#include <vector>

namespace Corvanta {

// The parts of the screen that a window covers, at root coordinates: `outer` (its rectangle with its
// border), or, for a window cut to a shape with the X Shape extension (the share's overlay where no
// compositing manager runs keeps only its frame), the rectangles of its bounding shape within it.
// `origin` is the window's own corner, inside its border, at root coordinates.
std::vector<PictureRect> CoveredParts(xcb_connection_t *connection, xcb_window_t window, const PictureRect &outer,
                                      int32_t originX, int32_t originY);

} // namespace Corvanta
