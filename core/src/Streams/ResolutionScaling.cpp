/*
 * Fits a size into a target box with its proportions kept, and answers {0, 0} when any side is not
 * positive.
 */
#include "Corvanta/ResolutionScaling.h"

#include <algorithm>
#include <cmath>

namespace Corvanta::StreamUtils {

std::pair<int32_t, int32_t> ScaleResolutionProportionally(int32_t width, int32_t height, int32_t targetWidth,
                                                          int32_t targetHeight)
{
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return {0, 0};
    // The smaller ratio keeps both sides within the box and may enlarge: 640x360 into 1920x1200
    // takes min(3, 3.33), giving 1920x1080.
    const double scale = std::min(double(targetWidth) / width, double(targetHeight) / height);
    return {static_cast<int32_t>(std::lround(width * scale)), static_cast<int32_t>(std::lround(height * scale))};
}

} // namespace Corvanta::StreamUtils
