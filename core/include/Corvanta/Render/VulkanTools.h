#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <string>

namespace Corvanta::Render::VulkanTools {

std::string ErrorToString(VkResult result);
std::string FormatToString(VkFormat format);
std::string ColorSpaceToString(VkColorSpaceKHR colorSpace);

// Only UNORM formats qualify as output formats: the shaders encode colour themselves, so an _SRGB
// format would encode it twice, and float formats hold linear light.
bool FormatIsNormalized(VkFormat format);

// Bits per channel of a colour format; with `alpha` the alpha channel counts too, so that a window
// that composites with the desktop prefers a real alpha channel over a 2-bit one. 0 when unknown.
uint32_t GetFormatBitDepth(VkFormat format, bool alpha);

// A shader module from a SPIR-V file (usually a resource path such as ":/corvanta/…/X.spv"); null when
// the file cannot be read or the module cannot be made, which is logged.
VkShaderModule LoadShaderModule(VkDevice device, const std::string &path);

// The one check every Vulkan result passes: anything but VK_SUCCESS is logged as a failure and handed
// back, so that the caller can leave out what depends on the failed call.
VkResult CheckResult(VkResult result, const char *file, int line, const char *prettyFunction);

// What a sampled 2D image of one level and layer is made from.
VkImageCreateInfo Image2DInfo(uint32_t width, uint32_t height, VkFormat format, VkImageUsageFlags usage,
                              VkImageTiling tiling, VkImageLayout initialLayout);
VkImageViewCreateInfo Image2DViewInfo(VkImage image, VkFormat format);
// Bilinear, clamped to the edges, one level: how pictures and scenes are sampled.
VkSamplerCreateInfo LinearClampSamplerInfo();
// Moves a whole colour image of one level and layer from one layout to another, on one queue family.
VkImageMemoryBarrier ColorImageBarrier(VkImage image, VkImageLayout from, VkImageLayout to, VkAccessFlags fromAccess,
                                       VkAccessFlags toAccess);

// "void Foo::Bar(int) const" -> "Foo::Bar".
std::string QualifiedFunctionName(const char *prettyFunction);

} // namespace Corvanta::Render::VulkanTools

#define CV_VK_CHECK(call) \
    ::Corvanta::Render::VulkanTools::CheckResult((call), __FILE__, __LINE__, __PRETTY_FUNCTION__)
