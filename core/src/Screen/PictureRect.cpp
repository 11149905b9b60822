/*
 * Paints parts of a picture opaque black and makes new pictures, either blank or copied from
 * another.
 */
#include "Screen/PictureRect.h"

#include "Corvanta/RGBFrameBuffer.h"

#include <cstring>

namespace Corvanta {

void Blank(RGBFrameBuffer &picture, const PictureRect &area)
{
    // Clipping keeps the loops inside the buffer: x -10 with width 30 becomes x 0 with width 20,
    // and an area wholly outside becomes empty, so no row is painted.
    const PictureRect clipped = area.Intersected({0, 0, picture.GetWidth(), picture.GetHeight()});
    const int64_t stride = picture.GetStride();
    for (int32_t row = clipped.y; row < clipped.y + clipped.height; ++row) {
        uint8_t *pixel = picture.GetData() + row * stride + int64_t(clipped.x) * 4;
        for (int32_t column = 0; column < clipped.width; ++column, pixel += 4) {
            pixel[0] = pixel[1] = pixel[2] = 0;
            pixel[3] = 255;
        }
    }
}

std::shared_ptr<RGBFrameBuffer> BlankPicture(int32_t width, int32_t height)
{
    auto picture = RGBFrameBuffer::Create(width, height);
    if (picture)
        Blank(*picture, {0, 0, width, height});
    return picture;
}

std::shared_ptr<RGBFrameBuffer> CopyPicture(const RGBFrameBuffer &picture)
{
    auto copy = RGBFrameBuffer::Create(picture.GetWidth(), picture.GetHeight());
    // Whole rows are copied, padding included, which relies on pictures of equal size having equal
    // strides.
    std::memcpy(copy->GetData(), picture.GetData(), size_t(picture.GetStride()) * size_t(picture.GetHeight()));
    return copy;
}

} // namespace Corvanta
