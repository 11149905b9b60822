#pragma once

#include "Corvanta/DeckLinkMetadata.h"
#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>

namespace Corvanta {

// What a running capture reports of its source's signal (a capture card's is DeckLinkMetadata). A
// metadata observer receives the current record of its capture whenever the engine sees it change.

// A network source; `pixelFormat` is the sender's four-character format as a code from 1 to 11.
struct NDIMetadata {
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 0;
    int32_t pixelFormat = 0;
    VideoColorCharacteristics colorCharacteristics;
    int32_t audioSampleRate = 0;
    int32_t audioChannelLayout = 0;

    friend bool operator==(const NDIMetadata &, const NDIMetadata &) = default;
};

} // namespace Corvanta
