#pragma once

namespace Corvanta {

// HDR10 static metadata (SMPTE ST 2086 mastering display plus content light levels). Chromaticities
// are CIE 1931 x/y, luminances in cd/m².
struct HDRMetadata {
    float redX = 0;
    float redY = 0;
    float greenX = 0;
    float greenY = 0;
    float blueX = 0;
    float blueY = 0;
    float whitePointX = 0;
    float whitePointY = 0;
    float minLuminance = 0;
    float maxLuminance = 0;
    float maxFrameAverageLightLevel = 0;
    float maxContentLightLevel = 0;

    friend bool operator==(const HDRMetadata &, const HDRMetadata &) = default;
};

} // namespace Corvanta
