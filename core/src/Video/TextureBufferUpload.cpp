// The video side of Render::Texture: textures that take their texels from a staging buffer.
#include "Corvanta/Render/Buffer.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/Texture.h"

namespace Corvanta::Render {

// Creates or reuses the image, then only notes the buffer handle and row length that
// RecordCopyFromBuffer will use; no texel moves here. The handle is kept without a share in the
// Buffer, so the buffer has to stay alive until the recorded copy has run.
VkResult Texture::SetUpForBuffer(const Buffer &buffer, uint32_t rowPitch, uint32_t newWidth, uint32_t newHeight,
                                 uint32_t bitDepth, VkFormat newFormat, const std::shared_ptr<Device> &owner,
                                 bool &recreated)
{
    const VkResult result = CreateOrUpdateEmpty(newWidth, newHeight, owner, newFormat,
                                                VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT, recreated);
    if (result != VK_SUCCESS) {
        // Without a source, RecordCopyFromBuffer returns early, so a failed set-up cannot copy
        // from the buffer of an earlier call.
        sourceBuffer = VK_NULL_HANDLE;
        return result;
    }
    uint32_t bytesPerTexel = bitDepth > 8 ? 2 : 1;
    if (newFormat == VK_FORMAT_R8G8B8A8_UNORM)
        bytesPerTexel = 4;
    else if (newFormat == VK_FORMAT_R8G8_UNORM || newFormat == VK_FORMAT_R16_UNORM)
        bytesPerTexel = 2;
    else if (newFormat == VK_FORMAT_R16G16_UNORM)
        bytesPerTexel = 4;
    sourceBuffer = buffer.buffer;
    // Vulkan counts a buffer's row length in texels, not bytes: a pitch of 7680 bytes in R16G16
    // gives 7680 / 4 = 1920.
    sourceRowTexels = rowPitch / bytesPerTexel;
    return VK_SUCCESS;
}

void Texture::RecordCopyFromBuffer(VkCommandBuffer commandBuffer)
{
    if (!device || !image || !sourceBuffer || !commandBuffer)
        return;
    // The image must already be in the shader-read layout here; the closing transition restores
    // it, so the next copy can start the same way.
    RecordSetLayout(commandBuffer, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    VkBufferImageCopy region{};
    region.bufferRowLength = sourceRowTexels;
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {width, height, 1};
    CV_DEVICE_FUNCTION(device->logicalDevice, vkCmdCopyBufferToImage)(
        commandBuffer, sourceBuffer, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    RecordSetLayout(commandBuffer, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
}

} // namespace Corvanta::Render
