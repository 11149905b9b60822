/*
 * Queries a surface's formats once, in the constructor, and answers format requests from the
 * stored list. The constructor drops formats that are not normalised, sorts the rest by transfer
 * and then primaries, and moves them into `supported`, which ChooseSurfaceFormat only reads. That
 * method ranks the colour spaces that suit the wanted colour and looks for a format from the list
 * for each. The alpha flag affects both steps, as it goes into the frame format and bit depth
 * lookups.
 */
#include "modules/Renderer/VulkanWindow/SurfaceFormatChoice.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/RenderUtils.h"
#include "Corvanta/Render/VulkanContext.h"
#include "Corvanta/Render/VulkanTools.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <algorithm>

using Corvanta::Logger::Level;
namespace Render = Corvanta::Render;
namespace VulkanTools = Corvanta::Render::VulkanTools;

SurfaceFormatChoice::SurfaceFormatChoice(const Render::VulkanContext &context, const Render::Device *device,
                                         VkSurfaceKHR surface, bool withAlpha)
    : alpha(withAlpha)
{
    // Leaving early keeps `supported` empty, and ChooseSurfaceFormat then returns
    // VK_FORMAT_UNDEFINED for every request.
    if (!device || !surface || !context.vkGetPhysicalDeviceSurfaceFormatsKHR)
        return;
    uint32_t count = 0;
    context.vkGetPhysicalDeviceSurfaceFormatsKHR(device->physicalDevice, surface, &count, nullptr);
    std::vector<VkSurfaceFormatKHR> formats(count);
    if (count)
        context.vkGetPhysicalDeviceSurfaceFormatsKHR(device->physicalDevice, surface, &count, formats.data());
    // The second call may write fewer entries than the first one counted; the tail it left
    // unwritten is cut off here.
    formats.resize(count);
    LOG(Level::Debug, "Render", "%s: all %s", device->name.c_str(), DescribeSurfaceFormats(formats).c_str());

    std::erase_if(formats, [](const VkSurfaceFormatKHR &f) { return !VulkanTools::FormatIsNormalized(f.format); });
    // From the least to the most preferred colour encoding.
    std::sort(formats.begin(), formats.end(), [this](const VkSurfaceFormatKHR &a, const VkSurfaceFormatKHR &b) {
        const auto fa = Render::RenderUtils::GetVideoFrameFormat(a, alpha);
        const auto fb = Render::RenderUtils::GetVideoFrameFormat(b, alpha);
        const int transferA = Render::RenderUtils::GetRenderPriority(fa.transfer);
        const int transferB = Render::RenderUtils::GetRenderPriority(fb.transfer);
        if (transferA != transferB)
            return transferA < transferB;
        const int primariesA = Render::RenderUtils::GetRenderPriority(fa.primaries);
        const int primariesB = Render::RenderUtils::GetRenderPriority(fb.primaries);
        if (primariesA != primariesB)
            return primariesA < primariesB;
        return fa.format != 0 && fa.format < fb.format;
    });
    LOG(Level::Info, "Render", "%s: supported %s", device->name.c_str(), DescribeSurfaceFormats(formats).c_str());
    supported = std::move(formats);
}

std::string SurfaceFormatChoice::DescribeSurfaceFormats(const std::vector<VkSurfaceFormatKHR> &formats)
{
    std::string text = "surface formats (" + std::to_string(formats.size()) + "):";
    for (const auto &format : formats) {
        text += " [" + VulkanTools::FormatToString(format.format) + " "
            + VulkanTools::ColorSpaceToString(format.colorSpace) + "]";
    }
    return text;
}

VkSurfaceFormatKHR SurfaceFormatChoice::ChooseSurfaceFormat(uint32_t bitDepth,
                                                            const Corvanta::VideoColorCharacteristics &color) const
{
    using Corvanta::ColorSpacePrimaries;
    using Corvanta::TransferCharacteristic;
    std::vector<VkSurfaceFormatKHR> candidates;
    const auto addCandidate = [&candidates](VkColorSpaceKHR colorSpace) {
        // VK_FORMAT_UNDEFINED marks a colour space for which no format has been found yet.
        candidates.push_back({VK_FORMAT_UNDEFINED, colorSpace});
    };
    if (color.transfer == TransferCharacteristic::PQ) {
        addCandidate(VK_COLOR_SPACE_HDR10_ST2084_EXT);
    } else if (color.transfer == TransferCharacteristic::HLG) {
        addCandidate(VK_COLOR_SPACE_HDR10_HLG_EXT);
        addCandidate(VK_COLOR_SPACE_HDR10_ST2084_EXT);
    }
    // Primaries add to what the transfer put in: PQ with BT2020 gives HDR10 ST2084, then BT2020
    // linear, then sRGB.
    if (color.primaries == ColorSpacePrimaries::BT2020 || color.primaries == ColorSpacePrimaries::SMPTE428) {
        addCandidate(VK_COLOR_SPACE_BT2020_LINEAR_EXT);
    } else if (color.primaries == ColorSpacePrimaries::SMPTE431 || color.primaries == ColorSpacePrimaries::SMPTE432) {
        addCandidate(VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT);
        addCandidate(VK_COLOR_SPACE_BT2020_LINEAR_EXT);
    }
    addCandidate(VK_COLOR_SPACE_SRGB_NONLINEAR_KHR);

    const uint32_t depthLimit = bitDepth <= 8 ? 8 : 16;
    for (const auto &available : supported) {
        for (auto &candidate : candidates) {
            if (candidate.colorSpace != available.colorSpace)
                continue;
            // A candidate moves only to a strictly deeper format and stops once it reaches the
            // limit. For a 10-bit request the limit is 16, so available depths of 8, 10 and 8 in
            // one colour space leave the 10-bit format chosen.
            const uint32_t current = VulkanTools::GetFormatBitDepth(candidate.format, alpha);
            if (current < depthLimit && current < VulkanTools::GetFormatBitDepth(available.format, alpha))
                candidate.format = available.format;
        }
    }
    // Colour space outranks depth: an 8-bit format in an earlier candidate beats a 16-bit one in a
    // later candidate.
    for (const auto &candidate : candidates) {
        if (candidate.format != VK_FORMAT_UNDEFINED)
            return candidate;
    }
    return {VK_FORMAT_UNDEFINED, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
}
