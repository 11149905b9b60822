#pragma once

#include <cstdint>

namespace Corvanta::VideoUtils {

// Copies `height` rows of `width` samples between planes with their own strides (in samples). Equal
// strides copy the plane in one block, padding included.
void CopyPlane8(const uint8_t *source, int32_t sourceStride, uint8_t *destination, int32_t destinationStride,
                int32_t width, int32_t height);
void CopyPlane16(const uint16_t *source, int32_t sourceStride, uint16_t *destination,
                 int32_t destinationStride, int32_t width, int32_t height);

} // namespace Corvanta::VideoUtils
