#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <vector>

// Which parts of each swap-chain image no longer show what the window would draw now. The
// presentation engine hands the images back in any order, each holding the frame it was last drawn
// with, so a change is owed to every image until that image has been drawn once since. Areas are in
// framebuffer pixels; many small ones become their bounding box, most of the frame the whole frame.
class FrameDamage {
public:
    struct Areas {
        bool whole = false;
        // Disjoint from one another; empty with `whole` false: the image is up to date.
        std::vector<VkRect2D> rects;
        bool IsEmpty() const { return !whole && rects.empty(); }
    };

    // A new swap chain: its images hold nothing yet.
    void Reset(uint32_t imageCount, VkExtent2D extent);
    void Add(const VkRect2D &area);
    void AddAll();
    // What `image` has to draw now; from then on it owes nothing. Beyond the images, the whole frame.
    Areas Take(uint32_t image);
    // Whether any image still owes something.
    bool IsOwed() const;

    // Past this many areas an image owes their bounding box instead.
    static constexpr size_t MaxAreas = 8;

private:
    void AddTo(Areas &owed, const VkRect2D &area) const;

    std::vector<Areas> images;
    VkExtent2D extent{};
};

// Rectangles in framebuffer pixels. Where two do not meet, and for no rectangles, an empty one.
VkRect2D IntersectedRect(const VkRect2D &a, const VkRect2D &b);
VkRect2D BoundingRect(const std::vector<VkRect2D> &rects);
