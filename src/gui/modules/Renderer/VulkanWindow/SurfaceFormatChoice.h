#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvanta {
struct VideoColorCharacteristics;
}

namespace Corvanta::Render {
class Device;
class VulkanContext;
} // namespace Corvanta::Render

// The formats a window's surface offers and the one its swap chain takes for the output the window
// prefers. Made for one look at the surface; the window's thread only.
class SurfaceFormatChoice {
public:
    // Reads what `surface` offers on `device` and logs it; nothing without a device, a surface or the
    // context's entry point.
    SurfaceFormatChoice(const Corvanta::Render::VulkanContext &context, const Corvanta::Render::Device *device,
                        VkSurfaceKHR surface, bool alpha);

    // The normalised formats, from the least to the most preferred colour encoding.
    const std::vector<VkSurfaceFormatKHR> &GetSupportedSurfaceFormats() const { return supported; }
    // The deepest format up to the preferred depth in the colour space that fits `color` best, falling
    // back to sRGB; VK_FORMAT_UNDEFINED where the surface offers none of them.
    VkSurfaceFormatKHR ChooseSurfaceFormat(uint32_t bitDepth, const Corvanta::VideoColorCharacteristics &color) const;
    static std::string DescribeSurfaceFormats(const std::vector<VkSurfaceFormatKHR> &formats);

private:
    bool alpha;
    std::vector<VkSurfaceFormatKHR> supported;
};
