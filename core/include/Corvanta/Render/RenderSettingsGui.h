#pragma once

#include <cstdint>

namespace Corvanta::Render {

// The colour-space codes understood by the shaders' TransformColorValue.
struct ColorSpaceTransform {
    uint32_t sourceColorSpace = 0;
    uint32_t targetColorSpace = 0;
    uint32_t _pad1 = 0;
    uint32_t _pad2 = 0;

    friend bool operator==(const ColorSpaceTransform &, const ColorSpaceTransform &) = default;
};

// The uniform block of the GUI compositing shader (std140, 16 bytes).
struct RenderSettingsGui {
    ColorSpaceTransform colorSpaceTransform;

    friend bool operator==(const RenderSettingsGui &, const RenderSettingsGui &) = default;
};
static_assert(sizeof(RenderSettingsGui) == 16);

} // namespace Corvanta::Render
