#include "Janus/FullPicture.h"

#include <cstdlib>

namespace Corvanta::Janus {

namespace {

// How far a layer's side may lie from the full side's share: rounded down or up, or to an even number.
constexpr int RoundingSlack = 2;

} // namespace

bool FullPicture::IsLayerOf(int layer, int width, int height) const
{
    const int times = 1 << (TopSimulcastLayer - layer);
    return std::abs(width * times - full.width) <= RoundingSlack * times
        && std::abs(height * times - full.height) <= RoundingSlack * times;
}

bool FullPicture::Received(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    const std::lock_guard lock(mutex);
    if (full.width > 0 && IsLayerOf(asked, width, height)) {
        // The server relays the layer asked for: those before it are gone.
        previous = 0;
        return false;
    }
    // Until it relays the layer asked for, the server may also pass on a lower one (the first whose key
    // picture comes), which fits too.
    const bool switching = previous != 0;
    for (int layer = 0; full.width > 0 && layer < SimulcastLayerCount; ++layer)
        if (((previous & (1u << layer)) || (switching && layer < asked)) && IsLayerOf(layer, width, height))
            return false;
    // Not a layer of the size known: the publisher's picture changed (or the server relays a lower
    // layer than asked, the top ones not being sent), and the picture is taken for the layer asked for.
    const int times = 1 << (TopSimulcastLayer - asked);
    const PictureSize now{width * times, height * times};
    previous = 0;
    if (now == full)
        return false;
    full = now;
    return true;
}

void FullPicture::Asked(int layer)
{
    if (layer < 0 || layer > TopSimulcastLayer)
        return;
    const std::lock_guard lock(mutex);
    if (layer == asked)
        return;
    previous |= 1u << asked;
    asked = layer;
}

PictureSize FullPicture::Get() const
{
    const std::lock_guard lock(mutex);
    return full;
}

} // namespace Corvanta::Janus
