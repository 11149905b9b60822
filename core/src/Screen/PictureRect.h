#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Corvanta {

class RGBFrameBuffer;

// A rectangle of the desktop or of a picture, in whole pixels.
struct PictureRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    PictureRect Intersected(const PictureRect &other) const
    {
        const int32_t left = std::max(x, other.x);
        const int32_t top = std::max(y, other.y);
        const int32_t right = std::min(x + width, other.x + other.width);
        const int32_t bottom = std::min(y + height, other.y + other.height);
        return right > left && bottom > top ? PictureRect{left, top, right - left, bottom - top} : PictureRect{};
    }
    PictureRect Translated(int32_t dx, int32_t dy) const { return {x + dx, y + dy, width, height}; }
    bool operator==(const PictureRect &other) const = default;
};

// Paints the rectangle of the picture (clipped to it) opaque black: what a capture shows where it
// must not show what is there.
void Blank(RGBFrameBuffer &picture, const PictureRect &area);
// An opaque black picture; null for an empty size.
std::shared_ptr<RGBFrameBuffer> BlankPicture(int32_t width, int32_t height);
// A picture of its own with the same pixels, for a consumer that will number it anew.
std::shared_ptr<RGBFrameBuffer> CopyPicture(const RGBFrameBuffer &picture);

} // namespace Corvanta
