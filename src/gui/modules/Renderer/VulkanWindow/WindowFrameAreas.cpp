/*
 * Keeps the rectangles a frame is built from: what to redraw, what the layers cover and what is
 * copied instead of drawn. StartLayers clears the layer lists, then each layer reports a draw or a
 * copy, and OutsideLayers gives what the layers left free. It all rests on cutting one rectangle
 * out of another, which keeps `layers` free of overlaps.
 */
#include "modules/Renderer/VulkanWindow/WindowFrameAreas.h"

#include <algorithm>

namespace {

// The parts of `area` outside `taken`: up to four rectangles (above, below, left, right of it).
void AddOutside(const VkRect2D &area, const VkRect2D &taken, std::vector<VkRect2D> &pieces)
{
    // Worked out in 64 bits, since an offset plus an extent can exceed 32.
    const int64_t left = area.offset.x, top = area.offset.y;
    const int64_t right = left + area.extent.width, bottom = top + area.extent.height;
    const int64_t takenLeft = std::max<int64_t>(taken.offset.x, left);
    const int64_t takenTop = std::max<int64_t>(taken.offset.y, top);
    const int64_t takenRight = std::min<int64_t>(taken.offset.x + int64_t(taken.extent.width), right);
    const int64_t takenBottom = std::min<int64_t>(taken.offset.y + int64_t(taken.extent.height), bottom);
    // No overlap: the area stays whole, which MayCopyLayer relies on.
    if (takenLeft >= takenRight || takenTop >= takenBottom) {
        pieces.push_back(area);
        return;
    }
    const auto add = [&pieces](int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        if (x1 > x0 && y1 > y0)
            pieces.push_back({{int32_t(x0), int32_t(y0)}, {uint32_t(x1 - x0), uint32_t(y1 - y0)}});
    };
    // Cutting 40 by 10 at (20, 30) from 100 by 100 leaves 100x30 above, 100x60 below, 20x10 left
    // and 40x10 right.
    add(left, top, right, takenTop);
    add(left, takenBottom, right, bottom);
    add(left, takenTop, takenLeft, takenBottom);
    add(takenRight, takenTop, right, takenBottom);
}

// The parts of `areas` outside every rectangle of `taken`.
std::vector<VkRect2D> OutsideOf(std::vector<VkRect2D> areas, const std::vector<VkRect2D> &taken)
{
    for (const VkRect2D &cut : taken) {
        std::vector<VkRect2D> outside;
        for (const VkRect2D &area : areas)
            AddOutside(area, cut, outside);
        areas.swap(outside);
    }
    return areas;
}

} // namespace

// Only the parts no earlier layer covers join `layers`, while the full reach of the draw goes into
// `drawnLayers`, overlaps included.
void WindowFrameAreas::AddLayerArea(const VkRect2D &area, std::optional<VkRect2D> reached)
{
    std::vector<VkRect2D> pieces;
    if (area.extent.width > 0 && area.extent.height > 0)
        pieces = OutsideOf({area}, layers);
    layers.insert(layers.end(), pieces.begin(), pieces.end());
    const VkRect2D touched = reached.value_or(area);
    if (touched.extent.width > 0 && touched.extent.height > 0)
        drawnLayers.push_back(touched);
}

bool WindowFrameAreas::MayCopyLayer(const VkRect2D &area) const
{
    if (!takesCopies)
        return false;
    // A draw that overlaps the area splits, shrinks or removes it, so anything but the same single
    // piece means no copy.
    const std::vector<VkRect2D> outside = OutsideOf({area}, drawnLayers);
    // Untouched, the area comes back as the one piece it was.
    return outside.size() == 1 && outside[0].offset.x == area.offset.x && outside[0].offset.y == area.offset.y
        && outside[0].extent.width == area.extent.width && outside[0].extent.height == area.extent.height;
}

void WindowFrameAreas::AddLayerCopy(const LayerCopy &copy)
{
    if (!takesCopies || !copy.buffer || copy.area.extent.width == 0 || copy.area.extent.height == 0)
        return;
    copies.push_back(copy);
    // Copies are left out of `drawnLayers`: a later copy may cover them, as copies run in order.
    std::vector<VkRect2D> pieces = OutsideOf({copy.area}, layers);
    layers.insert(layers.end(), pieces.begin(), pieces.end());
}

const FrameDamage::Areas &WindowFrameAreas::TakeFor(uint32_t image, bool inParts)
{
    // Stored in a member, so the returned reference changes with the next call.
    frame = damage.Take(image);
    if (!frame.whole && !inParts)
        frame = {true, {}};
    return frame;
}

std::vector<VkRect2D> WindowFrameAreas::OutsideLayers(std::vector<VkRect2D> areas) const
{
    return OutsideOf(std::move(areas), layers);
}
