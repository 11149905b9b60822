#pragma once

#include "Janus/SimulcastChoice.h"

#include <mutex>

namespace Corvanta::Janus {

// The size of a received stream's whole picture (the top layer of a publisher that sends its video in
// layers), as its pictures show it now: a picture that is not one of the layers of the size known so
// far is taken for the layer asked for, so the size follows a publisher whose picture shrinks as well
// as one whose picture grows. Until a picture of the layer just asked for comes, the layers asked for
// before it still fit. Pictures come on the streaming threads, the layers asked for on the engine's.
class FullPicture {
public:
    // True where the picture changed the whole size.
    bool Received(int width, int height);
    // The layer the server now relays once it can (TopSimulcastLayer for a new subscription, the
    // server's default).
    void Asked(int layer);
    PictureSize Get() const;

private:
    bool IsLayerOf(int layer, int width, int height) const;

    mutable std::mutex mutex;
    PictureSize full;
    int asked = TopSimulcastLayer;
    // One bit per layer asked for before `asked` whose pictures may still be on their way.
    unsigned previous = 0;
};

} // namespace Corvanta::Janus
