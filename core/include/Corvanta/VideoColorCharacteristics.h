#pragma once

#include "Corvanta/HDRMetadata.h"
#include "Corvanta/VideoColorTypes.h"

#include <optional>
#include <string>

namespace Corvanta {

// How the samples of a picture are to be understood: primaries, transfer, matrix and range, plus the
// HDR10 metadata of the content when it has any.
struct VideoColorCharacteristics {
    ColorSpacePrimaries primaries = ColorSpacePrimaries::Unspecified;
    TransferCharacteristic transfer = TransferCharacteristic::Unspecified;
    LumaChromaMatrix matrix = LumaChromaMatrix::Unspecified;
    VideoRange range = VideoRange::Unspecified;
    std::optional<HDRMetadata> hdrMetadata;

    // BT.709 video: BT.709 primaries, transfer and matrix, legal range.
    static VideoColorCharacteristics BT709();

    std::string GetColorSpacePrimariesString() const;
    std::string GetTransferCharacteristicString() const;
    std::string GetLumaChromaMatrixString() const;
    std::string GetVideoRangeString() const;
    // For logs: every field, and the HDR metadata when present.
    std::string GetDescription() const;
    // For logs that list many: primaries and transfer only.
    std::string GetShortDescription() const;

    friend bool operator==(const VideoColorCharacteristics &, const VideoColorCharacteristics &) = default;
};

} // namespace Corvanta
