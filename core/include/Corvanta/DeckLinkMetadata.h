#pragma once

#include "Corvanta/StreamMediaTypes.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>

namespace Corvanta {

// A capture card's input. `displayMode` is a DeckLinkDisplayMode code, -1 while there is no signal.
struct DeckLinkMetadata {
    int32_t displayMode = -1;
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 0;
    StreamPixelFormat pixelFormat = StreamPixelFormat::Unknown;
    VideoColorCharacteristics colorCharacteristics;

    friend bool operator==(const DeckLinkMetadata &, const DeckLinkMetadata &) = default;
};

} // namespace Corvanta
