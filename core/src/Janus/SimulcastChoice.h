#pragma once

namespace Corvanta::Janus {

// A picture's size in pixels; 0 where it is not known or not bounded.
struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize &, const PictureSize &) = default;
};

// The layers a simulcast publisher sends, lowest first: a quarter, a half and all of its picture's
// sides (what our engine and the browsers send by default).
inline constexpr int SimulcastLayerCount = 3;
inline constexpr int TopSimulcastLayer = SimulcastLayerCount - 1;

// The lowest layer that shows a picture of `full` size at `shown` size without enlarging it by more
// than an eighth, as a tile that covers its area with the picture shows it (so either side may be the
// one that counts). Where either size is not known or not bounded, the full picture.
int SimulcastLayerFor(PictureSize full, PictureSize shown);

} // namespace Corvanta::Janus
