#pragma once

#include "Corvanta/Render/RenderSettingsType.h"
#include "Corvanta/Render/VideoFrameFormat.h"

#include <vulkan/vulkan.h>

#include <memory>

namespace Corvanta {
struct VideoColorCharacteristics;
}

namespace Corvanta::Render {

class Buffer;
class Device;
struct RenderSettingsGui;

namespace RenderUtils {

// The output a swap-chain surface format stands for. The format value is the VkFormat, which
// already tells whether there is alpha, so `hasAlpha` changes nothing today.
VideoFrameFormat GetVideoFrameFormat(VkSurfaceFormatKHR surfaceFormat, bool hasAlpha);
VideoColorCharacteristics GetColorCharacteristicsForFormat(VkSurfaceFormatKHR surfaceFormat);

// Ranks of colour encodings, higher is preferred: wider gamut, higher dynamic range.
int GetRenderPriority(ColorSpacePrimaries primaries);
int GetRenderPriority(TransferCharacteristic transfer);

// The shaders' target code for an output (0 sRGB BT.709 … 6 PQ BT.2020); 0 for what they cannot encode.
uint32_t GetTargetColorSpaceCode(const VideoColorCharacteristics &target);

// A host-visible uniform buffer sized for the block of `type`, descriptor filled.
VkResult CreateSettingsBuffer(const std::shared_ptr<Device> &device, Buffer &buffer, RenderSettingsType type);

// Fills the GUI block for an output; `changed` is set when the block differs or `force` is given.
void UpdateRenderSettings(RenderSettingsGui &block, bool &changed, bool force,
                          const VideoColorCharacteristics &target);

} // namespace RenderUtils
} // namespace Corvanta::Render
