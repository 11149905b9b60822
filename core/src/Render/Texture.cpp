/*
 * Owns a 2D image together with its memory, view and sampler, and moves the image between layouts.
 * Creation releases the old objects, builds the new ones in order of dependence and undoes
 * everything if a step fails. The image starts in the undefined layout, so a transition must be
 * recorded before the shader descriptor is valid to use. The texture shares ownership of its
 * device, so the device lives until the handles have been destroyed.
 */
#include "Corvanta/Render/Texture.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VulkanTools.h"

namespace Corvanta::Render {
namespace {

struct LayoutUse {
    VkAccessFlags access;
    VkPipelineStageFlags stage;
};

// What touches an image in a layout: the source side of a barrier waits for it, the destination side
// makes it wait. Reads need no availability, so a source only names writes.
LayoutUse UseOf(VkImageLayout layout, bool source)
{
    switch (layout) {
    case VK_IMAGE_LAYOUT_UNDEFINED:
        return {0, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT};
    case VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL:
        return {source ? VkAccessFlags(VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT)
                       : VkAccessFlags(VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT),
                VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT};
    case VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL:
        return {source ? VkAccessFlags(0) : VkAccessFlags(VK_ACCESS_SHADER_READ_BIT),
                VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT};
    case VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL:
        return {VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT};
    case VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL:
        return {source ? VkAccessFlags(0) : VkAccessFlags(VK_ACCESS_TRANSFER_READ_BIT),
                VK_PIPELINE_STAGE_TRANSFER_BIT};
    default:
        return {source ? VkAccessFlags(VK_ACCESS_MEMORY_WRITE_BIT)
                       : VkAccessFlags(VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT),
                VK_PIPELINE_STAGE_ALL_COMMANDS_BIT};
    }
}

} // namespace

Texture::~Texture()
{
    Destroy();
}

// Makes the texture match the request, keeping the existing image when owner, size, format and
// usage are all the same. In that case its contents and tracked layout stay as they are. The
// recreated flag is set to true on a rebuild and otherwise left alone, so the caller must
// initialise it. A rebuild means that descriptor sets holding the old view or sampler need
// updating.
VkResult Texture::CreateOrUpdateEmpty(uint32_t newWidth, uint32_t newHeight, const std::shared_ptr<Device> &owner,
                                      VkFormat newFormat, VkImageUsageFlags newUsage, bool &recreated)
{
    if (image && device == owner && width == newWidth && height == newHeight && format == newFormat
        && usage == newUsage)
        return VK_SUCCESS;
    // The old objects are destroyed at once, so the GPU must have finished with them. Invalid
    // arguments therefore also leave the texture empty.
    Destroy();
    if (!owner || !owner->IsValid() || newWidth == 0 || newHeight == 0)
        return VK_ERROR_INITIALIZATION_FAILED;
    const VkDevice vkDevice = owner->logicalDevice;
    device = owner;
    width = newWidth;
    height = newHeight;
    format = newFormat;
    usage = newUsage;

    const VkImageCreateInfo imageInfo = VulkanTools::Image2DInfo(width, height, format, usage, VK_IMAGE_TILING_OPTIMAL,
                                                                 VK_IMAGE_LAYOUT_UNDEFINED);
    VkResult result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateImage)(vkDevice, &imageInfo, nullptr, &image));
    if (result != VK_SUCCESS) {
        // The handle is undefined after a failed create, so it is cleared before Destroy could
        // pass it to vkDestroyImage.
        image = VK_NULL_HANDLE;
        Destroy();
        return result;
    }

    VkMemoryRequirements requirements{};
    CV_DEVICE_FUNCTION(vkDevice, vkGetImageMemoryRequirements)(vkDevice, image, &requirements);
    VkMemoryAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    allocateInfo.allocationSize = requirements.size;
    allocateInfo.memoryTypeIndex = owner->GetMemoryType(requirements.memoryTypeBits,
                                                        VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    // UINT32_MAX means no device-local type fits; any type the image allows is then accepted.
    if (allocateInfo.memoryTypeIndex == UINT32_MAX)
        allocateInfo.memoryTypeIndex = owner->GetMemoryType(requirements.memoryTypeBits, 0);
    result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkAllocateMemory)(vkDevice, &allocateInfo, nullptr, &memory));
    if (result == VK_SUCCESS)
        result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkBindImageMemory)(vkDevice, image, memory, 0));

    if (result == VK_SUCCESS) {
        const VkImageViewCreateInfo viewInfo = VulkanTools::Image2DViewInfo(image, format);
        result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateImageView)(vkDevice, &viewInfo, nullptr, &view));
    }
    if (result == VK_SUCCESS) {
        const VkSamplerCreateInfo samplerInfo = VulkanTools::LinearClampSamplerInfo();
        result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateSampler)(vkDevice, &samplerInfo, nullptr, &sampler));
    }
    // Catches a failure in any step from allocation on. Destroy also clears the size and format,
    // so the next call cannot mistake a half-built texture for a match.
    if (result != VK_SUCCESS) {
        Destroy();
        return result;
    }
    // The descriptor names the layout the image will have when sampled, not its present one.
    descriptor = {sampler, view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    layout = VK_IMAGE_LAYOUT_UNDEFINED;
    recreated = true;
    return VK_SUCCESS;
}

// Records the barrier only. The caller must pass the true current layout as from, or undefined if
// the old contents may be lost.
void Texture::RecordSetLayout(VkCommandBuffer commandBuffer, VkImageLayout from, VkImageLayout to)
{
    if (!device || !image || !commandBuffer)
        return;
    const LayoutUse before = UseOf(from, true);
    const LayoutUse after = UseOf(to, false);
    const VkImageMemoryBarrier barrier = VulkanTools::ColorImageBarrier(image, from, to, before.access, after.access);
    CV_DEVICE_FUNCTION(device->logicalDevice, vkCmdPipelineBarrier)(commandBuffer, before.stage, after.stage, 0, 0,
                                                                    nullptr, 0, nullptr, 1, &barrier);
    // Updated at recording time, ahead of the GPU, so later recordings can chain on it. It is
    // wrong if the command buffer is never submitted.
    layout = to;
}

VkResult Texture::SetLayout(VkQueue queue, VkImageLayout from, VkImageLayout to)
{
    if (!device || !image)
        return VK_ERROR_INITIALIZATION_FAILED;
    VkCommandBuffer commandBuffer = device->CreateCommandBuffer(VK_COMMAND_BUFFER_LEVEL_PRIMARY, true);
    if (!commandBuffer)
        return VK_ERROR_INITIALIZATION_FAILED;
    RecordSetLayout(commandBuffer, from, to);
    const VkResult result = device->FlushCommandBuffer(commandBuffer, queue);
    // RecordSetLayout has already stored the new layout, so a failed flush puts the old one back.
    if (result != VK_SUCCESS)
        layout = from;
    return result;
}

// Releases in reverse order of creation: the view goes before its image, and the image before the
// memory bound to it. Null handles are skipped, so it works on a partly built texture and may be
// called twice.
void Texture::Destroy()
{
    if (device) {
        const VkDevice vkDevice = device->logicalDevice;
        if (sampler)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroySampler)(vkDevice, sampler, nullptr);
        if (view)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyImageView)(vkDevice, view, nullptr);
        if (image)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyImage)(vkDevice, image, nullptr);
        if (memory)
            CV_DEVICE_FUNCTION(vkDevice, vkFreeMemory)(vkDevice, memory, nullptr);
    }
    sampler = VK_NULL_HANDLE;
    view = VK_NULL_HANDLE;
    image = VK_NULL_HANDLE;
    memory = VK_NULL_HANDLE;
    layout = VK_IMAGE_LAYOUT_UNDEFINED;
    descriptor = {};
    width = height = 0;
    format = VK_FORMAT_UNDEFINED;
    usage = 0;
    // Last, because the handles above need the device to be destroyed.
    device.reset();
}

} // namespace Corvanta::Render
