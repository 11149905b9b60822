#pragma once

#include "modules/Renderer/VulkanWindow/ToneMappingMode.h"

#include <vulkan/vulkan.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Corvanta {
struct HDRMetadata;
struct VideoColorCharacteristics;
} // namespace Corvanta

// How a window's output is mapped to the display once a frame is submitted: off, HLG, or HDR10 with
// the mastering metadata of what it shows, which the display is given once for each change. The
// window's thread only, but for GetAppliedMetadata.
class ToneMapping {
public:
    ToneMapping();
    ~ToneMapping();

    // Follows the surface's colour space, the output's colour and whether every stream allows tone
    // mapping; new HDR10 metadata goes to the display through `giveDisplay`.
    void Apply(VkColorSpaceKHR surfaceColorSpace, const Corvanta::VideoColorCharacteristics &output, bool enabled,
               const std::function<void(const VkHdrMetadataEXT &)> &giveDisplay);
    ToneMappingMode GetMode() const { return mode; }
    // What the display was last given; none outside HDR10 tone mapping.
    std::optional<Corvanta::HDRMetadata> GetAppliedMetadata() const;

protected:
    ToneMappingMode mode = ToneMappingMode::Off;
    std::unique_ptr<Corvanta::HDRMetadata> appliedHdrMetadata;
    VkHdrMetadataEXT hdrMetadataRecord{};
    mutable std::mutex hdrMetadataMutex;
};
