/*
 * Keeps, for each swap-chain image, the rectangles to redraw before it matches the current
 * picture. Add clips a change to the frame and hands it to AddTo for each image, which merges it
 * into that image's list; Take hands one list over and empties it. The rectangle helpers work on
 * 64-bit edges, so that offset plus extent does not overflow.
 */
#include "modules/Renderer/VulkanWindow/FrameDamage.h"

#include <algorithm>

namespace {

int64_t Right(const VkRect2D &rect)
{
    return int64_t(rect.offset.x) + rect.extent.width;
}

int64_t Bottom(const VkRect2D &rect)
{
    return int64_t(rect.offset.y) + rect.extent.height;
}

// Edges that touch or cross give the zero rectangle, which is how an intersection of rectangles
// that do not meet comes out empty. The casts need edges that fit the 32-bit fields.
VkRect2D FromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    if (right <= left || bottom <= top)
        return {};
    return {{int32_t(left), int32_t(top)}, {uint32_t(right - left), uint32_t(bottom - top)}};
}

bool Contains(const VkRect2D &outer, const VkRect2D &inner)
{
    return inner.offset.x >= outer.offset.x && inner.offset.y >= outer.offset.y && Right(inner) <= Right(outer)
        && Bottom(inner) <= Bottom(outer);
}

// Strict comparisons: areas that only share an edge, such as x 0 to 10 and x 10 to 20, do not
// intersect and stay separate in a list.
bool Intersects(const VkRect2D &a, const VkRect2D &b)
{
    return std::max<int64_t>(a.offset.x, b.offset.x) < std::min(Right(a), Right(b))
        && std::max<int64_t>(a.offset.y, b.offset.y) < std::min(Bottom(a), Bottom(b));
}

VkRect2D Bounds(const VkRect2D &a, const VkRect2D &b)
{
    return FromEdges(std::min<int64_t>(a.offset.x, b.offset.x), std::min<int64_t>(a.offset.y, b.offset.y),
                     std::max(Right(a), Right(b)), std::max(Bottom(a), Bottom(b)));
}

uint64_t AreaOf(const VkRect2D &rect)
{
    return uint64_t(rect.extent.width) * rect.extent.height;
}

} // namespace

VkRect2D IntersectedRect(const VkRect2D &a, const VkRect2D &b)
{
    return FromEdges(std::max<int64_t>(a.offset.x, b.offset.x), std::max<int64_t>(a.offset.y, b.offset.y),
                     std::min(Right(a), Right(b)), std::min(Bottom(a), Bottom(b)));
}

VkRect2D BoundingRect(const std::vector<VkRect2D> &rects)
{
    if (rects.empty())
        return {};
    // Starts from the first rectangle, not from an empty one, whose corner at 0,0 would pull the
    // box to the origin.
    VkRect2D bounds = rects.front();
    for (const VkRect2D &rect : rects)
        bounds = Bounds(bounds, rect);
    return bounds;
}

void FrameDamage::Reset(uint32_t imageCount, VkExtent2D newExtent)
{
    extent = newExtent;
    // A new image holds no earlier frame to build on, so its first draw must be whole.
    images.assign(imageCount, Areas{true, {}});
}

void FrameDamage::AddAll()
{
    for (Areas &owed : images) {
        owed.whole = true;
        owed.rects.clear();
    }
}

void FrameDamage::Add(const VkRect2D &area)
{
    // An area at x -10 with width 30 becomes x 0 to 20; one wholly outside the frame comes out
    // empty and is dropped below.
    const VkRect2D clipped = FromEdges(std::max<int64_t>(area.offset.x, 0), std::max<int64_t>(area.offset.y, 0),
                                       std::min<int64_t>(Right(area), extent.width),
                                       std::min<int64_t>(Bottom(area), extent.height));
    if (clipped.extent.width == 0 || clipped.extent.height == 0)
        return;
    for (Areas &owed : images)
        AddTo(owed, clipped);
}

void FrameDamage::AddTo(Areas &owed, const VkRect2D &area) const
{
    if (owed.whole)
        return;
    VkRect2D added = area;
    // Overlapping areas merge into their bounding box, so that the list stays disjoint (each pixel is
    // drawn once) and short; a merge may reach further areas, hence the loop.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = owed.rects.begin(); it != owed.rects.end(); ++it) {
            if (Contains(*it, added))
                return;
            if (Intersects(*it, added)) {
                added = Bounds(*it, added);
                // Erasing invalidates the iterator, so the scan stops here and starts over with
                // the grown box.
                owed.rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    owed.rects.push_back(added);
    if (owed.rects.size() > MaxAreas) {
        VkRect2D all = owed.rects.front();
        for (const VkRect2D &rect : owed.rects)
            all = Bounds(all, rect);
        owed.rects.assign(1, all);
    }
    // The areas are disjoint, so their sum counts no pixel twice. At 1920 by 1080 the whole frame
    // is owed from 1,555,200 of its 2,073,600 pixels.
    uint64_t total = 0;
    for (const VkRect2D &rect : owed.rects)
        total += AreaOf(rect);
    // Over three quarters of the frame a partial redraw saves little and costs its copies.
    if (total * 4 >= uint64_t(extent.width) * extent.height * 3) {
        owed.whole = true;
        owed.rects.clear();
    }
}

FrameDamage::Areas FrameDamage::Take(uint32_t image)
{
    if (image >= images.size())
        return {true, {}};
    Areas owed;
    // Leaves a default Areas behind, so a caller that takes the damage and then does not draw the
    // image has to add it again.
    std::swap(owed, images[image]);
    return owed;
}

bool FrameDamage::IsOwed() const
{
    return std::any_of(images.begin(), images.end(), [](const Areas &owed) { return !owed.IsEmpty(); });
}
