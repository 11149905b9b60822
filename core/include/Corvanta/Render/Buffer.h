#pragma once

#include <vulkan/vulkan.h>

#include <memory>

namespace Corvanta::Render {

class Device;

// A VkBuffer with its own memory. Host-visible buffers take their initial data directly; others get it
// through a staging buffer on `uploadQueue` (default: the device's graphics queue and pool).
class Buffer {
public:
    Buffer() = default;
    ~Buffer();
    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;

    VkResult Create(const std::shared_ptr<Device> &device, VkBufferUsageFlags usage,
                    VkMemoryPropertyFlags memoryProperties, VkDeviceSize size, const void *data = nullptr,
                    VkQueue uploadQueue = VK_NULL_HANDLE, VkCommandPool uploadPool = VK_NULL_HANDLE);
    // Afterwards `mapped` points at the range; UnMap before Destroy is not required.
    VkResult Map(VkDeviceSize size = VK_WHOLE_SIZE, VkDeviceSize offset = 0);
    void UnMap();
    void Destroy();

    std::shared_ptr<Device> device;
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkDeviceSize size = 0;
    void *mapped = nullptr;
    VkDescriptorBufferInfo descriptor{};
    VkBufferUsageFlags usageFlags = 0;
    VkMemoryPropertyFlags memoryPropertyFlags = 0;
};

} // namespace Corvanta::Render
