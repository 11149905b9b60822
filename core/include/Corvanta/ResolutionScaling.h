#pragma once

#include <cstdint>
#include <utility>

namespace Corvanta::StreamUtils {

// The picture's size scaled, keeping its aspect ratio, to fit inside the target size (0 by 0 when
// either has no area).
std::pair<int32_t, int32_t> ScaleResolutionProportionally(int32_t width, int32_t height, int32_t targetWidth,
                                                          int32_t targetHeight);

} // namespace Corvanta::StreamUtils
