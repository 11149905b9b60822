/*
 * Holds one plane of a picture as a sampled image whose texels the host writes through a mapped
 * pointer. SetUp builds one of two forms: a linear image whose own memory is mapped, or a staging
 * buffer paired with a texture. The caller then writes rows at the row pitch, and RecordCommands
 * records the layout change and, for the staged form, the copy that the sampling frame depends on.
 * A non-null texel pointer marks a plane that is fully set up; Destroy clears it and so forces the
 * next SetUp to build anew.
 */
#include "VideoPlaneImage.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VulkanTools.h"

namespace {

// Linear filtering is required beside sampling because the two are separate features of a format,
// and a linear image may offer the first without the second.
constexpr VkFormatFeatureFlags SampledFeatures =
    VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT | VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT;
// Coherent memory needs no flush after the host writes, and nothing here issues one.
constexpr VkMemoryPropertyFlags MappedMemory = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;

// Sizes the staging rows and turns their pitch back into texels, so both uses must agree. A format
// not listed counts as one byte, which fits R8; a wider format needs a case of its own.
uint32_t BytesPerTexel(VkFormat format)
{
    switch (format) {
    case VK_FORMAT_R8G8B8A8_UNORM:
    case VK_FORMAT_R16G16_UNORM: return 4;
    case VK_FORMAT_R16_UNORM:
    case VK_FORMAT_R8G8_UNORM: return 2;
    default: return 1;
    }
}

void RecordBarrier(VkCommandBuffer commandBuffer, const VideoDeviceFunctions &functions, VkImage image,
                   VkImageLayout from, VkImageLayout to, VkAccessFlags fromAccess, VkAccessFlags toAccess,
                   VkPipelineStageFlags fromStage, VkPipelineStageFlags toStage)
{
    const VkImageMemoryBarrier barrier =
        Corvanta::Render::VulkanTools::ColorImageBarrier(image, from, to, fromAccess, toAccess);
    functions.cmdPipelineBarrier(commandBuffer, fromStage, toStage, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

} // namespace

// Tells whether a plane of this format can take the direct form: the format must be sampled with
// filtering under linear tiling, and one memory type must be mappable, coherent and device-local
// at once.
bool VideoPlaneImage::CanWriteDirectly(const Corvanta::Render::Device &device, VkFormat format)
{
    VkFormatProperties properties{};
    vkGetPhysicalDeviceFormatProperties(device.physicalDevice, format, &properties);
    if ((properties.linearTilingFeatures & SampledFeatures) != SampledFeatures)
        return false;
    // Sampling host memory across a bus costs more than the copy it saves: only where the device's
    // own memory is mapped.
    for (uint32_t i = 0; i < device.memoryProperties.memoryTypeCount; ++i) {
        const VkMemoryPropertyFlags flags = device.memoryProperties.memoryTypes[i].propertyFlags;
        // The three flags must meet in a single type: a device-local type beside a separate
        // host-visible one does not count.
        if ((flags & (MappedMemory | VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT)) == (MappedMemory | VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT))
            return true;
    }
    return false;
}

// Keeps the plane when nothing about it changed, otherwise destroys and rebuilds it. The old
// objects go at once, so no submitted work may still use them. The flag recreated is only ever
// set, never cleared, which lets a caller gather it over several planes after starting it at
// false. On failure the plane is left empty.
VkResult VideoPlaneImage::SetUp(const std::shared_ptr<Corvanta::Render::Device> &owner, uint32_t newWidth,
                                uint32_t newHeight, VkFormat newFormat, uint32_t newBitDepth, bool newDirect,
                                bool &recreated)
{
    if (texels && device == owner && width == newWidth && height == newHeight && format == newFormat
        && bitDepth == newBitDepth && direct == newDirect)
        return VK_SUCCESS;
    Destroy();
    if (!owner || !owner->IsValid() || newWidth == 0 || newHeight == 0)
        return VK_ERROR_INITIALIZATION_FAILED;
    recreated = true;
    device = owner;
    width = newWidth;
    height = newHeight;
    format = newFormat;
    bitDepth = newBitDepth;
    direct = newDirect;
    // New images have no usable layout yet; the first RecordCommands reads this to choose the
    // layout it starts from.
    layoutPending = true;
    const VkDevice vkDevice = owner->logicalDevice;

    if (!direct) {
        // Staging rows are packed without padding: 960 texels of R8G8 give a pitch of 1920 bytes.
        rowPitch = VkDeviceSize(width) * BytesPerTexel(format);
        VkResult result = staging.Create(owner, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, MappedMemory, rowPitch * height);
        if (result == VK_SUCCESS)
            result = staging.Map();
        bool textureRecreated = false;
        if (result == VK_SUCCESS)
            result = texture.SetUpForBuffer(staging, uint32_t(rowPitch), width, height, bitDepth, format, owner,
                                            textureRecreated);
        if (result != VK_SUCCESS || !staging.mapped) {
            Destroy();
            return result != VK_SUCCESS ? result : VK_ERROR_MEMORY_MAP_FAILED;
        }
        texels = static_cast<uint8_t *>(staging.mapped);
        return VK_SUCCESS;
    }

    // Preinitialized keeps the bytes the host writes before the first layout change; from the
    // undefined layout they could be discarded.
    const VkImageCreateInfo imageInfo = Corvanta::Render::VulkanTools::Image2DInfo(
        width, height, format, VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_TILING_LINEAR, VK_IMAGE_LAYOUT_PREINITIALIZED);
    VkResult result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateImage)(vkDevice, &imageInfo, nullptr, &image));
    if (result != VK_SUCCESS) {
        // After a failed creation the handle's value is not to be relied on, so it is cleared
        // before Destroy tests it.
        image = VK_NULL_HANDLE;
        Destroy();
        return result;
    }
    VkMemoryRequirements requirements{};
    CV_DEVICE_FUNCTION(vkDevice, vkGetImageMemoryRequirements)(vkDevice, image, &requirements);
    VkMemoryAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    allocateInfo.allocationSize = requirements.size;
    allocateInfo.memoryTypeIndex = owner->GetMemoryType(requirements.memoryTypeBits, MappedMemory);
    result = allocateInfo.memoryTypeIndex == UINT32_MAX
        ? VK_ERROR_FEATURE_NOT_PRESENT
        : CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkAllocateMemory)(vkDevice, &allocateInfo, nullptr, &memory));
    if (result == VK_SUCCESS)
        result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkBindImageMemory)(vkDevice, image, memory, 0));
    void *mapped = nullptr;
    if (result == VK_SUCCESS)
        result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkMapMemory)(vkDevice, memory, 0, VK_WHOLE_SIZE, 0, &mapped));
    if (result == VK_SUCCESS) {
        const VkImageSubresource subresource{VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
        VkSubresourceLayout layout{};
        CV_DEVICE_FUNCTION(vkDevice, vkGetImageSubresourceLayout)(vkDevice, image, &subresource, &layout);
        // The driver chooses where a linear image's texels start and how far apart its rows lie,
        // so writers must step by this pitch rather than by width times texel size.
        texels = static_cast<uint8_t *>(mapped) + layout.offset;
        rowPitch = layout.rowPitch;
        const VkImageViewCreateInfo viewInfo = Corvanta::Render::VulkanTools::Image2DViewInfo(image, format);
        result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateImageView)(vkDevice, &viewInfo, nullptr, &view));
    }
    if (result != VK_SUCCESS)
        Destroy();
    return result;
}

// Must be recorded for a staged plane after each new picture, as the texture changes only through
// this copy. A direct plane needs it once.
void VideoPlaneImage::RecordCommands(VkCommandBuffer commandBuffer, const VideoDeviceFunctions &functions)
{
    if (!texels || !commandBuffer)
        return;
    if (direct) {
        // The host writes a linear image only in GENERAL (or before its first layout): it stays there.
        if (layoutPending)
            RecordBarrier(commandBuffer, functions, image, VK_IMAGE_LAYOUT_PREINITIALIZED, VK_IMAGE_LAYOUT_GENERAL,
                          VK_ACCESS_HOST_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_HOST_BIT,
                          VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
        // Later pictures need no barrier here: submitting to the queue makes earlier host writes
        // visible to the device.
        layoutPending = false;
        return;
    }
    const VkImage target = texture.GetImage();
    // The fragment stage as source makes the copy wait for earlier sampling of the texture. The
    // first time, the undefined layout drops contents that the copy replaces in full anyway.
    RecordBarrier(commandBuffer, functions, target,
                  layoutPending ? VK_IMAGE_LAYOUT_UNDEFINED : VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                  VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0, VK_ACCESS_TRANSFER_WRITE_BIT,
                  VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy region{};
    // Vulkan counts the row length in texels, not bytes: a pitch of 1920 at two bytes per texel
    // gives 960.
    region.bufferRowLength = uint32_t(rowPitch / BytesPerTexel(format));
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {width, height, 1};
    functions.cmdCopyBufferToImage(commandBuffer, staging.buffer, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                                   &region);
    RecordBarrier(commandBuffer, functions, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                  VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT,
                  VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    layoutPending = false;
}

// The layout named here must match the one RecordCommands leaves the image in. The view changes
// whenever SetUp rebuilds the plane, so descriptors written earlier must then be written again.
VkDescriptorImageInfo VideoPlaneImage::GetDescriptor(VkSampler sampler) const
{
    if (!direct)
        return {sampler, texture.descriptor.imageView, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    return {sampler, view, VK_IMAGE_LAYOUT_GENERAL};
}

// Works on a partly built plane too, since each handle is tested, and may be called repeatedly.
void VideoPlaneImage::Destroy()
{
    if (device) {
        const VkDevice vkDevice = device->logicalDevice;
        if (view)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyImageView)(vkDevice, view, nullptr);
        if (image)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyImage)(vkDevice, image, nullptr);
        if (memory)
            CV_DEVICE_FUNCTION(vkDevice, vkFreeMemory)(vkDevice, memory, nullptr);
    }
    view = VK_NULL_HANDLE;
    image = VK_NULL_HANDLE;
    memory = VK_NULL_HANDLE;
    staging.Destroy();
    texture.Destroy();
    texels = nullptr;
    rowPitch = 0;
    width = height = 0;
    format = VK_FORMAT_UNDEFINED;
    // Released last, because the handles above are destroyed through this device.
    device.reset();
}
