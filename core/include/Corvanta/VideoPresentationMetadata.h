#pragma once

#include "Corvanta/VideoColorTypes.h"

#include <cstdint>

namespace Corvanta {

// What a surface receives of a stream and what it shows of it on its display.
struct VideoPresentationMetadata {
    struct Format {
        float frameRate = 0;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t bitDepth = 0;
        // 0 4:2:0, 1 4:2:2, 2 4:4:4.
        int32_t chromaSubsampling = 2;
        ColorSpacePrimaries primaries = ColorSpacePrimaries::Unspecified;
        TransferCharacteristic transfer = TransferCharacteristic::Unspecified;

        bool operator==(const Format &) const = default;
    };

    Format source;
    Format display;

    bool operator==(const VideoPresentationMetadata &) const = default;
};

} // namespace Corvanta
