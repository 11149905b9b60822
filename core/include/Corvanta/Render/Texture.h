#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <memory>

namespace Corvanta::Render {

class Buffer;
class Device;

// A 2D image with its view and sampler, sampled in SHADER_READ_ONLY_OPTIMAL. It tracks the layout it
// was last moved to; whoever changes the layout behind its back says so in the `from` of SetLayout.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture &) = delete;
    Texture &operator=(const Texture &) = delete;

    // Keeps the image when size, format, usage and device already match; otherwise makes it anew
    // (layout UNDEFINED) and sets `recreated`.
    VkResult CreateOrUpdateEmpty(uint32_t width, uint32_t height, const std::shared_ptr<Device> &device,
                                 VkFormat format, VkImageUsageFlags usage, bool &recreated);
    VkImageLayout GetLayout() const { return layout; }
    // Moves the image on `queue` (of the graphics family) and waits, so that anything submitted to
    // that queue afterwards finds it in `to`.
    VkResult SetLayout(VkQueue queue, VkImageLayout from, VkImageLayout to);
    void RecordSetLayout(VkCommandBuffer commandBuffer, VkImageLayout from, VkImageLayout to);
    VkImage GetImage() const { return image; }

    // Video pictures: the texture takes its texels from `buffer`, rows of `rowPitch` bytes, each time
    // RecordCopyFromBuffer is recorded. Makes the image as CreateOrUpdateEmpty does (sampled, transfer
    // destination); `bitDepth` above 8 means 16-bit texels.
    VkResult SetUpForBuffer(const Buffer &buffer, uint32_t rowPitch, uint32_t width, uint32_t height,
                            uint32_t bitDepth, VkFormat format, const std::shared_ptr<Device> &device,
                            bool &recreated);
    // Records the copy from the buffer, leaving the image in SHADER_READ_ONLY_OPTIMAL as it found it.
    void RecordCopyFromBuffer(VkCommandBuffer commandBuffer);
    void Destroy();

    std::shared_ptr<Device> device;
    uint32_t width = 0;
    uint32_t height = 0;
    VkFormat format = VK_FORMAT_UNDEFINED;
    VkImageUsageFlags usage = 0;
    VkDescriptorImageInfo descriptor{};

private:
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    VkSampler sampler = VK_NULL_HANDLE;
    VkImageLayout layout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkBuffer sourceBuffer = VK_NULL_HANDLE;
    uint32_t sourceRowTexels = 0;
};

} // namespace Corvanta::Render
