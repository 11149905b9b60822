#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta::Render {

// One logical device with a graphics and a transfer queue (queue 0 of each family; the same queue
// when the hardware has one family, as lavapipe does) and a command pool per family. Made by
// VulkanContext; shared by every window and renderer through std::shared_ptr.
//
// Vulkan wants queues externally synchronised, and Qt Quick submits to the same queue as we do:
// every submit, present and wait-idle, ours and Qt Quick's frame, runs under LockQueues().
// Command pools belong to the GUI thread.
class Device {
public:
    // Creates the logical device; IsValid() tells whether it worked. `instanceOwner` keeps the
    // instance alive for as long as the device lives.
    Device(std::shared_ptr<void> instanceOwner, VkInstance instance, VkPhysicalDevice physicalDevice);
    ~Device();
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    bool IsValid() const { return logicalDevice != VK_NULL_HANDLE; }

    // A memory type index with all of `properties` among `typeBits`; UINT32_MAX when there is none.
    uint32_t GetMemoryType(uint32_t typeBits, VkMemoryPropertyFlags properties) const;

    // A primary or secondary command buffer from `pool` (the graphics pool when null), begun for one
    // submission when `begin` is set; null on failure (logged).
    VkCommandBuffer CreateCommandBuffer(VkCommandBufferLevel level, bool begin,
                                        VkCommandPool pool = VK_NULL_HANDLE) const;
    // Ends, submits and waits for a buffer from CreateCommandBuffer, then frees it.
    VkResult FlushCommandBuffer(VkCommandBuffer commandBuffer, VkQueue queue,
                                VkCommandPool pool = VK_NULL_HANDLE) const;

    VkQueue GetGraphicsQueue() const;
    std::unique_lock<std::recursive_mutex> LockQueues() const { return std::unique_lock(queueMutex); }

    VkInstance instance = VK_NULL_HANDLE;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkDevice logicalDevice = VK_NULL_HANDLE;
    std::string name;
    VkPhysicalDeviceProperties properties{};
    VkPhysicalDeviceMemoryProperties memoryProperties{};
    struct {
        uint32_t graphics = 0;
        uint32_t transfer = 0;
    } queueFamilyIndices;
    VkCommandPool graphicsCommandPool = VK_NULL_HANDLE;
    VkCommandPool transferCommandPool = VK_NULL_HANDLE;

    // Swap-chain entry points; vkSetHdrMetadataEXT is null without VK_EXT_hdr_metadata.
    PFN_vkCreateSwapchainKHR vkCreateSwapchainKHR = nullptr;
    PFN_vkDestroySwapchainKHR vkDestroySwapchainKHR = nullptr;
    PFN_vkGetSwapchainImagesKHR vkGetSwapchainImagesKHR = nullptr;
    PFN_vkAcquireNextImageKHR vkAcquireNextImageKHR = nullptr;
    PFN_vkQueuePresentKHR vkQueuePresentKHR = nullptr;
    PFN_vkSetHdrMetadataEXT vkSetHdrMetadataEXT = nullptr;

private:
    std::shared_ptr<void> instanceOwner;
    mutable std::recursive_mutex queueMutex;
};

} // namespace Corvanta::Render
