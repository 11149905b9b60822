#pragma once

#include "Corvanta/PixelFormat.h"
#include "Corvanta/Render/RenderSettingsType.h"

#include <cstdint>

namespace Corvanta {
struct VideoColorCharacteristics;
}

// The video side of RenderUtils: which shader draws a picture format and what its uniform block holds.
namespace Corvanta::Render {

struct RenderSettingsRGB8;
struct RenderSettingsYUV8;
struct RenderSettingsYUV16;

namespace RenderUtils {

// RGB8 for 8-bit RGB, YUV8 for the 8-bit planar formats, YUV16 for the 10-bit ones, None otherwise.
RenderSettingsType GetSettingsTypeFromBufferFormat(int32_t pixelFormat);
// Bits per sample of a picture format (8 or 10).
uint32_t GetPixelFormatBitDepth(int32_t pixelFormat);
// Right shifts from luma to chroma plane size.
void GetPixelFormatChromaResolutionFactors(int32_t pixelFormat, int &horizontalShift, int &verticalShift);

// The shaders' source code for a picture's primaries and transfer (0 sRGB BT.709 … 8 PQ BT.2020).
uint32_t GetSourceColorSpaceCode(const VideoColorCharacteristics &source);

// Fill a video block for drawing a picture described by `source` on an output described by `target`;
// `changed` is set when the block differs from before or `force` is given. `fillBackground` draws black.
void UpdateRenderSettings(RenderSettingsRGB8 &block, bool &changed, bool force, bool fillBackground,
                          const VideoColorCharacteristics &source, const VideoColorCharacteristics &target,
                          bool toneMappingEnabled, float sdrLuminanceNits, float luminanceScale);
void UpdateRenderSettings(RenderSettingsYUV8 &block, bool &changed, bool force, bool fillBackground,
                          const VideoColorCharacteristics &source, const VideoColorCharacteristics &target,
                          bool toneMappingEnabled, float sdrLuminanceNits, float luminanceScale);
void UpdateRenderSettings(RenderSettingsYUV16 &block, bool &changed, bool force, bool fillBackground,
                          int32_t pixelFormat, const VideoColorCharacteristics &source,
                          const VideoColorCharacteristics &target, bool toneMappingEnabled, float sdrLuminanceNits,
                          float luminanceScale);

} // namespace RenderUtils
} // namespace Corvanta::Render
