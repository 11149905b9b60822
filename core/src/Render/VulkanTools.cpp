/*
 * Turns Vulkan enum values into readable names, loads SPIR-V shader modules, logs failed calls and
 * fills the create-info and barrier structs for plain 2D colour images. One constant table answers
 * the name, bit-depth and normalization queries through a single lookup, so a new format needs
 * just one row there. CheckResult joins two of the helpers, naming the result and shortening the
 * function signature for its log line. The struct builders create no Vulkan objects: they return
 * plain values, which the caller may still adjust before use. No mutable state is shared between
 * the functions.
 */
#include "Corvanta/Render/VulkanTools.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/DeviceFunction.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace Corvanta::Render::VulkanTools {
namespace {

// The table rows are initialised by position, so reordering or inserting fields here means
// changing every row as well.
struct FormatInfo {
    VkFormat format;
    const char *name;
    // R5G6B5 counts as 5 although its green channel has 6 bits.
    uint32_t colorBits; // the smallest colour channel
    // Zero marks a format without an alpha channel; GetFormatBitDepth relies on that.
    uint32_t alphaBits;
    bool normalized;    // UNORM
};

// The formats surfaces and our own images use; others are named by number.
constexpr FormatInfo Formats[] = {
    {VK_FORMAT_R4G4B4A4_UNORM_PACK16, "VK_FORMAT_R4G4B4A4_UNORM_PACK16", 4, 4, true},
    {VK_FORMAT_B4G4R4A4_UNORM_PACK16, "VK_FORMAT_B4G4R4A4_UNORM_PACK16", 4, 4, true},
    {VK_FORMAT_R5G6B5_UNORM_PACK16, "VK_FORMAT_R5G6B5_UNORM_PACK16", 5, 0, true},
    {VK_FORMAT_B5G6R5_UNORM_PACK16, "VK_FORMAT_B5G6R5_UNORM_PACK16", 5, 0, true},
    {VK_FORMAT_R5G5B5A1_UNORM_PACK16, "VK_FORMAT_R5G5B5A1_UNORM_PACK16", 5, 1, true},
    {VK_FORMAT_B5G5R5A1_UNORM_PACK16, "VK_FORMAT_B5G5R5A1_UNORM_PACK16", 5, 1, true},
    {VK_FORMAT_A1R5G5B5_UNORM_PACK16, "VK_FORMAT_A1R5G5B5_UNORM_PACK16", 5, 1, true},
    {VK_FORMAT_R8_UNORM, "VK_FORMAT_R8_UNORM", 8, 0, true},
    {VK_FORMAT_R8G8_UNORM, "VK_FORMAT_R8G8_UNORM", 8, 0, true},
    {VK_FORMAT_R8G8B8_UNORM, "VK_FORMAT_R8G8B8_UNORM", 8, 0, true},
    {VK_FORMAT_B8G8R8_UNORM, "VK_FORMAT_B8G8R8_UNORM", 8, 0, true},
    {VK_FORMAT_R8G8B8A8_UNORM, "VK_FORMAT_R8G8B8A8_UNORM", 8, 8, true},
    {VK_FORMAT_R8G8B8A8_SRGB, "VK_FORMAT_R8G8B8A8_SRGB", 8, 8, false},
    {VK_FORMAT_B8G8R8A8_UNORM, "VK_FORMAT_B8G8R8A8_UNORM", 8, 8, true},
    {VK_FORMAT_B8G8R8A8_SRGB, "VK_FORMAT_B8G8R8A8_SRGB", 8, 8, false},
    {VK_FORMAT_A8B8G8R8_UNORM_PACK32, "VK_FORMAT_A8B8G8R8_UNORM_PACK32", 8, 8, true},
    {VK_FORMAT_A8B8G8R8_SRGB_PACK32, "VK_FORMAT_A8B8G8R8_SRGB_PACK32", 8, 8, false},
    {VK_FORMAT_A2R10G10B10_UNORM_PACK32, "VK_FORMAT_A2R10G10B10_UNORM_PACK32", 10, 2, true},
    {VK_FORMAT_A2B10G10R10_UNORM_PACK32, "VK_FORMAT_A2B10G10R10_UNORM_PACK32", 10, 2, true},
    {VK_FORMAT_R16_UNORM, "VK_FORMAT_R16_UNORM", 16, 0, true},
    {VK_FORMAT_R16G16_UNORM, "VK_FORMAT_R16G16_UNORM", 16, 0, true},
    {VK_FORMAT_R16G16B16A16_UNORM, "VK_FORMAT_R16G16B16A16_UNORM", 16, 16, true},
    {VK_FORMAT_R16G16B16A16_SFLOAT, "VK_FORMAT_R16G16B16A16_SFLOAT", 16, 16, false},
    {VK_FORMAT_R32G32_SFLOAT, "VK_FORMAT_R32G32_SFLOAT", 32, 0, false},
    {VK_FORMAT_R32G32B32A32_SFLOAT, "VK_FORMAT_R32G32B32A32_SFLOAT", 32, 32, false},
};

// Scans the table from the start and returns a pointer into it, which stays valid for the life of
// the program. The result is null for a format without a row, so callers must test it.
const FormatInfo *FindFormat(VkFormat format)
{
    for (const auto &info : Formats) {
        if (info.format == format)
            return &info;
    }
    return nullptr;
}

} // namespace

std::string ErrorToString(VkResult result)
{
    switch (result) {
// The # operator turns the argument into text before any expansion, so the string is exactly the
// enumerator's spelling. Two enumerators with the same value would be duplicate case labels, so an
// alias of a listed code cannot be added.
#define CV_RESULT_NAME(r) \
    case r: return #r;
        CV_RESULT_NAME(VK_SUCCESS)
        CV_RESULT_NAME(VK_NOT_READY)
        CV_RESULT_NAME(VK_TIMEOUT)
        CV_RESULT_NAME(VK_EVENT_SET)
        CV_RESULT_NAME(VK_EVENT_RESET)
        CV_RESULT_NAME(VK_INCOMPLETE)
        CV_RESULT_NAME(VK_ERROR_OUT_OF_HOST_MEMORY)
        CV_RESULT_NAME(VK_ERROR_OUT_OF_DEVICE_MEMORY)
        CV_RESULT_NAME(VK_ERROR_INITIALIZATION_FAILED)
        CV_RESULT_NAME(VK_ERROR_DEVICE_LOST)
        CV_RESULT_NAME(VK_ERROR_MEMORY_MAP_FAILED)
        CV_RESULT_NAME(VK_ERROR_LAYER_NOT_PRESENT)
        CV_RESULT_NAME(VK_ERROR_EXTENSION_NOT_PRESENT)
        CV_RESULT_NAME(VK_ERROR_FEATURE_NOT_PRESENT)
        CV_RESULT_NAME(VK_ERROR_INCOMPATIBLE_DRIVER)
        CV_RESULT_NAME(VK_ERROR_TOO_MANY_OBJECTS)
        CV_RESULT_NAME(VK_ERROR_FORMAT_NOT_SUPPORTED)
        CV_RESULT_NAME(VK_ERROR_FRAGMENTED_POOL)
        CV_RESULT_NAME(VK_ERROR_UNKNOWN)
        CV_RESULT_NAME(VK_ERROR_OUT_OF_POOL_MEMORY)
        CV_RESULT_NAME(VK_ERROR_INVALID_EXTERNAL_HANDLE)
        CV_RESULT_NAME(VK_ERROR_FRAGMENTATION)
        CV_RESULT_NAME(VK_ERROR_SURFACE_LOST_KHR)
        CV_RESULT_NAME(VK_ERROR_NATIVE_WINDOW_IN_USE_KHR)
        CV_RESULT_NAME(VK_SUBOPTIMAL_KHR)
        CV_RESULT_NAME(VK_ERROR_OUT_OF_DATE_KHR)
        CV_RESULT_NAME(VK_ERROR_INCOMPATIBLE_DISPLAY_KHR)
        CV_RESULT_NAME(VK_ERROR_VALIDATION_FAILED_EXT)
#undef CV_RESULT_NAME
    default:
        // Codes without a case keep their number, so the text still identifies them: 12345 gives
        // "VkResult 12345".
        return "VkResult " + std::to_string(static_cast<int>(result));
    }
}

std::string FormatToString(VkFormat format)
{
    // The undefined format has no row in the table; without this test it would come out as
    // "VK_FORMAT_0".
    if (format == VK_FORMAT_UNDEFINED)
        return "VK_FORMAT_UNDEFINED";
    if (const auto *info = FindFormat(format))
        return info->name;
    return "VK_FORMAT_" + std::to_string(static_cast<int>(format));
}

// Works like ErrorToString: a listed value yields its own spelling, another one a prefix followed
// by its number.
std::string ColorSpaceToString(VkColorSpaceKHR colorSpace)
{
    switch (colorSpace) {
#define CV_COLOR_SPACE_NAME(c) \
    case c: return #c;
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_SRGB_NONLINEAR_KHR)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_DISPLAY_P3_LINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_DCI_P3_NONLINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_BT709_LINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_BT709_NONLINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_BT2020_LINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_HDR10_ST2084_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_DOLBYVISION_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_HDR10_HLG_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_ADOBERGB_LINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_ADOBERGB_NONLINEAR_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_PASS_THROUGH_EXT)
        CV_COLOR_SPACE_NAME(VK_COLOR_SPACE_EXTENDED_SRGB_NONLINEAR_EXT)
#undef CV_COLOR_SPACE_NAME
    default:
        return "VK_COLOR_SPACE_" + std::to_string(static_cast<int>(colorSpace));
    }
}

// False means either that the row says so, as for the sRGB and SFLOAT formats, or that the format
// has no row at all.
bool FormatIsNormalized(VkFormat format)
{
    const auto *info = FindFormat(format);
    return info && info->normalized;
}

// Gives the bits of the weakest channel, with alpha counted only on request. A2R10G10B10 yields 10
// without alpha and min(10, 2) = 2 with it. A format without a row yields 0, which callers must
// not take for a real depth.
uint32_t GetFormatBitDepth(VkFormat format, bool alpha)
{
    const auto *info = FindFormat(format);
    if (!info)
        return 0;
    // Without the test for zero, asking for alpha on R8G8B8 would give min(8, 0) = 0, the same
    // answer as for an unknown format; now it gives 8.
    if (alpha && info->alphaBits > 0)
        return std::min(info->colorBits, info->alphaBits);
    return info->colorBits;
}

// Returns VK_NULL_HANDLE on each failure path, so callers need to test only the handle. On success
// the caller owns the module and must destroy it with the same device.
VkShaderModule LoadShaderModule(VkDevice device, const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        LOG(Logger::Error, "Render", "Cannot read shader %s", path.c_str());
        return VK_NULL_HANDLE;
    }
    const QByteArray code = file.readAll();
    // SPIR-V is a stream of 32-bit words, and Vulkan requires the code size to be a multiple of 4:
    // a file of 1022 bytes is refused here. The words themselves are not examined.
    if (code.isEmpty() || code.size() % 4 != 0) {
        LOG(Logger::Error, "Render", "Shader %s is not SPIR-V", path.c_str());
        return VK_NULL_HANDLE;
    }
    VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    // Vulkan expects this size in bytes, although pCode points to 32-bit words.
    info.codeSize = static_cast<size_t>(code.size());
    // Points into the byte array without copying it, so the array has to live until
    // vkCreateShaderModule has returned.
    info.pCode = reinterpret_cast<const uint32_t *>(code.constData());
    VkShaderModule module = VK_NULL_HANDLE;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(device, vkCreateShaderModule)(device, &info, nullptr, &module))
        != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return module;
}

// Logs and hands the result back unchanged, so a call can be wrapped and still compared; it
// neither throws nor aborts. Everything except VK_SUCCESS is logged, including non-error codes
// such as VK_SUBOPTIMAL_KHR.
VkResult CheckResult(VkResult result, const char *file, int line, const char *prettyFunction)
{
    if (result != VK_SUCCESS) {
        LOG(Logger::Error, "Render", "Fatal: VkResult is %s in %s at line %d in function %s",
            ErrorToString(result).c_str(), file, line, QualifiedFunctionName(prettyFunction).c_str());
    }
    return result;
}

// Cuts the return type and the parameters from a signature. In "void Foo::Bar(int)" the
// parenthesis is at 13 and the last space before it at 4, so the 8 characters from 5 remain:
// "Foo::Bar". Text without a parenthesis comes back whole, and null gives an empty string.
std::string QualifiedFunctionName(const char *prettyFunction)
{
    const std::string text = prettyFunction ? prettyFunction : "";
    const size_t paren = text.find('(');
    if (paren == std::string::npos)
        return text;
    const size_t space = text.rfind(' ', paren);
    // A constructor's signature such as "Foo::Foo()" has no return type and no space before the
    // parenthesis, so the name starts at 0.
    const size_t start = space == std::string::npos ? 0 : space + 1;
    // "const char* Foo::Bar()" leaves the "*" or "&" of the return type in front.
    size_t first = start;
    // In "const char *Foo::Bar()" the last space is at 10 and the "*" at 11, so the name starts at
    // 12. The bound keeps the subtraction below from wrapping around.
    while (first < paren && (text[first] == '*' || text[first] == '&'))
        ++first;
    return text.substr(first, paren - first);
}

// Describes a single-sampled image with one mip level and one layer. Vulkan accepts only the
// undefined or preinitialized layout as the initial one; other layouts are reached later through a
// barrier.
VkImageCreateInfo Image2DInfo(uint32_t width, uint32_t height, VkFormat format, VkImageUsageFlags usage,
                              VkImageTiling tiling, VkImageLayout initialLayout)
{
    // The braces zero the members not named, so pNext, the flags and the queue family list stay
    // empty.
    VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = format;
    info.extent = {width, height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    info.tiling = tiling;
    info.usage = usage;
    // Exclusive sharing needs no queue family list, but use on another family then needs an
    // ownership transfer, which ColorImageBarrier does not describe.
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = initialLayout;
    return info;
}

VkImageViewCreateInfo Image2DViewInfo(VkImage image, VkFormat format)
{
    VkImageViewCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    info.image = image;
    info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    info.format = format;
    // Colour aspect, one mip level from 0 and one layer from 0, which matches what Image2DInfo
    // describes. The component mapping stays zero, meaning the identity swizzle.
    info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    return info;
}

// Sampling outside the image repeats its edge texels, so linear filtering at the border does not
// blend in the opposite side.
VkSamplerCreateInfo LinearClampSamplerInfo()
{
    VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    info.magFilter = VK_FILTER_LINEAR;
    info.minFilter = VK_FILTER_LINEAR;
    info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.maxLod = 1.0f;
    info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    return info;
}

// Describes a layout change together with the accesses it orders; the pipeline stages are given
// separately when the barrier is recorded. The old layout must be the image's current one, or
// undefined when its contents may be lost.
VkImageMemoryBarrier ColorImageBarrier(VkImage image, VkImageLayout from, VkImageLayout to, VkAccessFlags fromAccess,
                                       VkAccessFlags toAccess)
{
    VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    barrier.srcAccessMask = fromAccess;
    barrier.dstAccessMask = toAccess;
    barrier.oldLayout = from;
    barrier.newLayout = to;
    // No ownership transfer takes place. The constant is not zero, so it has to be set: a zero
    // would name queue family 0.
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    return barrier;
}

} // namespace Corvanta::Render::VulkanTools
