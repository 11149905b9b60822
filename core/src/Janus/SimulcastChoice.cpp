#include "Janus/SimulcastChoice.h"

#include <algorithm>

namespace Corvanta::Janus {

int SimulcastLayerFor(PictureSize full, PictureSize shown)
{
    if (full.width <= 0 || full.height <= 0 || shown.width <= 0 || shown.height <= 0)
        return TopSimulcastLayer;
    // The scale the picture is shown at, against each layer's share of it: a layer of a quarter of the
    // sides fits a scale up to 1/4 × 8/7.
    const double scale = std::max(double(shown.width) / full.width, double(shown.height) / full.height);
    int divisor = 1 << TopSimulcastLayer;
    for (int layer = 0; layer < TopSimulcastLayer; ++layer, divisor /= 2)
        if (scale * 7.0 / 8.0 <= 1.0 / divisor)
            return layer;
    return TopSimulcastLayer;
}

} // namespace Corvanta::Janus
