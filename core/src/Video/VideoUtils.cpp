/*
 * Copies one image plane between buffers whose strides may differ, through a template shared by
 * the 8-bit and 16-bit entry points; strides and widths count samples, not bytes.
 */
#include "Corvanta/VideoUtils.h"

#include <cstring>

namespace Corvanta::VideoUtils {
namespace {

template<typename Sample>
void CopyPlane(const Sample *source, int32_t sourceStride, Sample *destination, int32_t destinationStride,
               int32_t width, int32_t height)
{
    if (!source || !destination || width < 1 || height < 1)
        return;
    // Equal strides allow one block copy, which also carries the padding between rows. The last
    // row counts only its width, since its padding may not exist: width 100, stride 128 and 3 rows
    // copy 2 * 128 + 100 = 356 samples.
    if (sourceStride == destinationStride) {
        std::memcpy(destination, source, sizeof(Sample) * size_t(sourceStride) * size_t(height - 1)
                                             + sizeof(Sample) * size_t(width));
        return;
    }
    // Different strides need a copy per row, which leaves the destination's padding untouched.
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(destination + size_t(row) * destinationStride, source + size_t(row) * sourceStride,
                    sizeof(Sample) * size_t(width));
}

} // namespace

void CopyPlane8(const uint8_t *source, int32_t sourceStride, uint8_t *destination, int32_t destinationStride,
                int32_t width, int32_t height)
{
    CopyPlane(source, sourceStride, destination, destinationStride, width, height);
}

void CopyPlane16(const uint16_t *source, int32_t sourceStride, uint16_t *destination,
                 int32_t destinationStride, int32_t width, int32_t height)
{
    CopyPlane(source, sourceStride, destination, destinationStride, width, height);
}

} // namespace Corvanta::VideoUtils
