#pragma once

#include "Corvanta/VideoColorTypes.h"

#include <cstdint>

namespace Corvanta::Render {

// What a renderer outputs: a pixel format (a VkFormat value; 0 when any format will do) and the
// colour encoding of the samples.
struct VideoFrameFormat {
    uint32_t format = 0;
    ColorSpacePrimaries primaries = ColorSpacePrimaries::Unspecified;
    TransferCharacteristic transfer = TransferCharacteristic::Unspecified;

    friend bool operator==(const VideoFrameFormat &, const VideoFrameFormat &) = default;
};

} // namespace Corvanta::Render
