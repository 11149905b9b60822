#pragma once

#include "modules/Renderer/VulkanWindow/RenderFormat.h"
#include "modules/Renderer/VulkanWindow/ToneMapping.h"

#include "Corvanta/Render/VideoFrameFormat.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <vulkan/vulkan.h>

#include <cstdint>
#include <functional>
#include <vector>

class RenderFrameSource;

// What a window's output is made for, as its video renderers negotiate it: the bit depth and colour
// its swap chain is chosen for, tone mapping, and the white level of SDR pictures. The window's thread;
// the two statics are pure and may be called from any thread.
class WindowOutputFormat {
public:
    static std::vector<Corvanta::Render::VideoFrameFormat> GetSupportedRenderFormats();
    static Corvanta::Render::VideoFrameFormat SelectRenderFormat(const Corvanta::VideoColorCharacteristics &requested);

    // Takes a renderer's request (known by its item) and negotiates the output anew.
    void UpdateRenderFormatRequest(RenderFrameSource *controller, const RenderFormatPreference &preference);
    // Whether a request changed what the swap chain depends on since the last one was made.
    bool IsSwapChainOutdated() const { return swapChainOutdated; }
    void SwapChainMade() { swapChainOutdated = false; }
    uint32_t GetBitDepth() const { return bitDepth; }
    const Corvanta::VideoColorCharacteristics &GetColor() const { return color; }
    bool IsToneMappingEnabled() const { return toneMappingEnabled; }

    // Follows the surface's colour space and the negotiated output; new HDR10 metadata goes to the
    // display through `giveDisplay`.
    void ApplyToneMapping(VkColorSpaceKHR surfaceColorSpace,
                          const std::function<void(const VkHdrMetadataEXT &)> &giveDisplay);
    const ToneMapping &GetToneMapping() const { return toneMapping; }

    // The configured SDR white level; 100 nits unless configured.
    void LoadSDRLuminanceNits();
    float GetSDRLuminanceNits() const { return sdrLuminanceNits; }
    // Stored in the configuration, as whole nits.
    void SetSDRLuminanceNits(float nits);
    float GetLuminanceScale() const { return 1.0f; }
    bool IsToneMappingDisabled() const { return false; }

private:
    std::vector<RenderFormatRequest> requests;
    uint32_t bitDepth = 8;
    // BT.709 until a renderer asks for more.
    Corvanta::VideoColorCharacteristics color = Corvanta::VideoColorCharacteristics::BT709();
    bool swapChainOutdated = true;
    bool toneMappingEnabled = true;
    ToneMapping toneMapping;
    float sdrLuminanceNits = 100;
};
