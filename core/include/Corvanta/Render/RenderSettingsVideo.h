#pragma once

#include "Corvanta/Render/RenderSettingsGui.h"

#include <cstdint>

namespace Corvanta::Render {

// The uniform blocks of the video shaders (std140; every member 32-bit). Their layouts are the shaders'
// and must not change without them.
struct ToneMappingParameters {
    uint32_t enabled = 0;
    float masteringMaxLuminance = 0;
    float sdrLuminanceNits = 0;
    float edrMaximum = 0;

    friend bool operator==(const ToneMappingParameters &, const ToneMappingParameters &) = default;
};

struct LumaChromaDecodeParameters {
    uint32_t matrix = 0; // H.273 matrix coefficients
    uint32_t isFullRange = 0;
    uint32_t bitDepth = 8;
    uint32_t _pad = 0;

    friend bool operator==(const LumaChromaDecodeParameters &, const LumaChromaDecodeParameters &) = default;
};

struct RenderSettingsRGB8 {
    ColorSpaceTransform colorSpaceTransform;
    ToneMappingParameters toneMapping;
    uint32_t disabled = 0;

    friend bool operator==(const RenderSettingsRGB8 &, const RenderSettingsRGB8 &) = default;
};

struct RenderSettingsYUV8 {
    LumaChromaDecodeParameters lumaChromaDecode;
    ColorSpaceTransform colorSpaceTransform;
    ToneMappingParameters toneMapping;
    uint32_t disabled = 0;

    friend bool operator==(const RenderSettingsYUV8 &, const RenderSettingsYUV8 &) = default;
};

struct RenderSettingsYUV16 {
    LumaChromaDecodeParameters lumaChromaDecode;
    ColorSpaceTransform colorSpaceTransform;
    ToneMappingParameters toneMapping;
    uint32_t disabled = 0;

    friend bool operator==(const RenderSettingsYUV16 &, const RenderSettingsYUV16 &) = default;
};

static_assert(sizeof(RenderSettingsRGB8) == 36);
static_assert(sizeof(RenderSettingsYUV8) == 52);
static_assert(sizeof(RenderSettingsYUV16) == 52);

} // namespace Corvanta::Render
