/*
 * Sets up a logical Vulkan device on a physical one and offers memory type lookup and one-off
 * command buffers. The constructor picks queue families, checks extensions, creates the device,
 * loads the swapchain functions and makes two command pools; if a required step fails it returns
 * early with no logical device. CreateCommandBuffer and FlushCommandBuffer form a pair that
 * records, submits, waits and frees. Submissions made here take the queue lock, as does the wait
 * for idle at destruction.
 */
#include "Corvanta/Render/Device.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VulkanTools.h"

#include <cstring>
#include <vector>

namespace Corvanta::Render {
namespace {

bool HasExtension(const std::vector<VkExtensionProperties> &extensions, const char *name)
{
    for (const auto &extension : extensions) {
        if (std::strcmp(extension.extensionName, name) == 0)
            return true;
    }
    return false;
}

} // namespace

// Keeps a share in whatever owns the instance, which is released only after the destructor body
// has destroyed the device.
Device::Device(std::shared_ptr<void> owner, VkInstance vkInstance, VkPhysicalDevice vkPhysicalDevice)
    : instance(vkInstance), physicalDevice(vkPhysicalDevice), instanceOwner(std::move(owner))
{
    vkGetPhysicalDeviceProperties(physicalDevice, &properties);
    vkGetPhysicalDeviceMemoryProperties(physicalDevice, &memoryProperties);
    name = properties.deviceName;

    uint32_t familyCount = 0;
    // The first call gives the count and the second fills the array; the extension query below
    // works the same way.
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &familyCount, nullptr);
    std::vector<VkQueueFamilyProperties> families(familyCount);
    vkGetPhysicalDeviceQueueFamilyProperties(physicalDevice, &familyCount, families.data());
    bool haveGraphics = false;
    for (uint32_t i = 0; i < familyCount && !haveGraphics; ++i) {
        if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
            queueFamilyIndices.graphics = i;
            haveGraphics = true;
        }
    }
    if (!haveGraphics) {
        LOG(Logger::Error, "Render", "%s has no graphics queue", name.c_str());
        return;
    }
    // A family for transfers alone runs uploads beside rendering; without one, share the graphics queue.
    queueFamilyIndices.transfer = queueFamilyIndices.graphics;
    // Takes the first family that can transfer but not draw, even if it also computes. With family
    // 0 for graphics and transfer, 1 for compute and transfer and 2 for transfer only, the result
    // is 1.
    for (uint32_t i = 0; i < familyCount; ++i) {
        if ((families[i].queueFlags & VK_QUEUE_TRANSFER_BIT) && !(families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT)) {
            queueFamilyIndices.transfer = i;
            break;
        }
    }

    uint32_t extensionCount = 0;
    vkEnumerateDeviceExtensionProperties(physicalDevice, nullptr, &extensionCount, nullptr);
    std::vector<VkExtensionProperties> available(extensionCount);
    vkEnumerateDeviceExtensionProperties(physicalDevice, nullptr, &extensionCount, available.data());
    std::vector<const char *> extensions;
    // Presenting is required, so a device without swapchain support is given up, while HDR
    // metadata is optional.
    if (!HasExtension(available, VK_KHR_SWAPCHAIN_EXTENSION_NAME)) {
        LOG(Logger::Error, "Render", "%s cannot present (no %s)", name.c_str(), VK_KHR_SWAPCHAIN_EXTENSION_NAME);
        return;
    }
    extensions.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);
    const bool hdrMetadata = HasExtension(available, VK_EXT_HDR_METADATA_EXTENSION_NAME);
    if (hdrMetadata)
        extensions.push_back(VK_EXT_HDR_METADATA_EXTENSION_NAME);

    // The queue descriptions store a pointer to this value, so it must live until vkCreateDevice
    // returns.
    const float priority = 1.0f;
    std::vector<VkDeviceQueueCreateInfo> queues;
    // Vulkan wants each family listed once. If transfer shares the graphics family, the second
    // pass is skipped and a single queue is created.
    for (uint32_t family : {queueFamilyIndices.graphics, queueFamilyIndices.transfer}) {
        if (!queues.empty() && queues.front().queueFamilyIndex == family)
            continue;
        VkDeviceQueueCreateInfo queue{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
        queue.queueFamilyIndex = family;
        queue.queueCount = 1;
        queue.pQueuePriorities = &priority;
        queues.push_back(queue);
    }

    VkDeviceCreateInfo info{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    info.queueCreateInfoCount = static_cast<uint32_t>(queues.size());
    info.pQueueCreateInfos = queues.data();
    info.enabledExtensionCount = static_cast<uint32_t>(extensions.size());
    info.ppEnabledExtensionNames = extensions.data();
    if (CV_VK_CHECK(vkCreateDevice(physicalDevice, &info, nullptr, &logicalDevice)) != VK_SUCCESS) {
        // A null handle is the mark of a failed setup that the destructor and GetGraphicsQueue
        // test for.
        logicalDevice = VK_NULL_HANDLE;
        return;
    }

    vkCreateSwapchainKHR = CV_DEVICE_FUNCTION(logicalDevice, vkCreateSwapchainKHR);
    vkDestroySwapchainKHR = CV_DEVICE_FUNCTION(logicalDevice, vkDestroySwapchainKHR);
    vkGetSwapchainImagesKHR = CV_DEVICE_FUNCTION(logicalDevice, vkGetSwapchainImagesKHR);
    vkAcquireNextImageKHR = CV_DEVICE_FUNCTION(logicalDevice, vkAcquireNextImageKHR);
    vkQueuePresentKHR = CV_DEVICE_FUNCTION(logicalDevice, vkQueuePresentKHR);
    // Set only when the extension was enabled, so callers have to check the pointer before using
    // it.
    if (hdrMetadata)
        vkSetHdrMetadataEXT = CV_DEVICE_FUNCTION(logicalDevice, vkSetHdrMetadataEXT);

    // Two separate pools are made even when both families are the same. The reset flag allows
    // single command buffers to be reset without resetting the whole pool.
    for (auto [family, pool] : {std::pair{queueFamilyIndices.graphics, &graphicsCommandPool},
                                std::pair{queueFamilyIndices.transfer, &transferCommandPool}}) {
        VkCommandPoolCreateInfo poolInfo{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
        poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
        poolInfo.queueFamilyIndex = family;
        CV_VK_CHECK(CV_DEVICE_FUNCTION(logicalDevice, vkCreateCommandPool)(logicalDevice, &poolInfo, nullptr, pool));
    }
    LOG(Logger::Info, "Render", "Vulkan device: %s (graphics family %u, transfer family %u, HDR metadata %s)",
        name.c_str(), queueFamilyIndices.graphics, queueFamilyIndices.transfer, hdrMetadata ? "yes" : "no");
}

Device::~Device()
{
    if (!logicalDevice)
        return;
    {
        // Waiting for idle touches every queue of the device, and Vulkan requires that no other
        // thread submits meanwhile. Pools and device are destroyed only after the work has ended.
        auto lock = LockQueues();
        CV_DEVICE_FUNCTION(logicalDevice, vkDeviceWaitIdle)(logicalDevice);
    }
    for (VkCommandPool pool : {graphicsCommandPool, transferCommandPool}) {
        if (pool)
            CV_DEVICE_FUNCTION(logicalDevice, vkDestroyCommandPool)(logicalDevice, pool, nullptr);
    }
    CV_DEVICE_FUNCTION(logicalDevice, vkDestroyDevice)(logicalDevice, nullptr);
}

// Bit i of typeBits says whether memory type i suits the resource. With typeBits 6 (types 1 and
// 2), type 0 is passed over, and type 1 wins only if it has all wanted flags; extra flags do no
// harm. UINT32_MAX means that none fits.
uint32_t Device::GetMemoryType(uint32_t typeBits, VkMemoryPropertyFlags wanted) const
{
    for (uint32_t i = 0; i < memoryProperties.memoryTypeCount; ++i) {
        if ((typeBits & (1u << i)) && (memoryProperties.memoryTypes[i].propertyFlags & wanted) == wanted)
            return i;
    }
    return UINT32_MAX;
}

VkQueue Device::GetGraphicsQueue() const
{
    VkQueue queue = VK_NULL_HANDLE;
    // Index 0 is the one queue requested from this family at creation.
    if (logicalDevice)
        CV_DEVICE_FUNCTION(logicalDevice, vkGetDeviceQueue)(logicalDevice, queueFamilyIndices.graphics, 0, &queue);
    return queue;
}

// A null pool means the graphics pool. Whoever passes a pool here must pass the same one to
// FlushCommandBuffer, which frees the buffer from it. With begin set the buffer is ready for
// recording and meant for a single submission. Returns null on failure, with nothing left
// allocated.
VkCommandBuffer Device::CreateCommandBuffer(VkCommandBufferLevel level, bool begin, VkCommandPool pool) const
{
    VkCommandBufferAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    allocateInfo.commandPool = pool ? pool : graphicsCommandPool;
    allocateInfo.level = level;
    allocateInfo.commandBufferCount = 1;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(logicalDevice, vkAllocateCommandBuffers)(logicalDevice, &allocateInfo,
                                                                               &commandBuffer))
        != VK_SUCCESS)
        return VK_NULL_HANDLE;
    if (begin) {
        VkCommandBufferBeginInfo beginInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        if (CV_VK_CHECK(CV_DEVICE_FUNCTION(logicalDevice, vkBeginCommandBuffer)(commandBuffer, &beginInfo))
            != VK_SUCCESS) {
            CV_DEVICE_FUNCTION(logicalDevice, vkFreeCommandBuffers)(logicalDevice, allocateInfo.commandPool, 1,
                                                                    &commandBuffer);
            return VK_NULL_HANDLE;
        }
    }
    return commandBuffer;
}

// Ends, submits and waits, then frees the command buffer whether or not these steps worked, so the
// caller must not use it again. The queue must belong to the family the pool was made for. Each
// step runs only if the one before succeeded, and the first error is returned.
VkResult Device::FlushCommandBuffer(VkCommandBuffer commandBuffer, VkQueue queue, VkCommandPool pool) const
{
    if (!commandBuffer)
        return VK_ERROR_INITIALIZATION_FAILED;
    if (!pool)
        pool = graphicsCommandPool;
    VkResult result = CV_VK_CHECK(CV_DEVICE_FUNCTION(logicalDevice, vkEndCommandBuffer)(commandBuffer));
    VkFence fence = VK_NULL_HANDLE;
    if (result == VK_SUCCESS) {
        VkFenceCreateInfo fenceInfo{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
        result = CV_VK_CHECK(CV_DEVICE_FUNCTION(logicalDevice, vkCreateFence)(logicalDevice, &fenceInfo, nullptr, &fence));
    }
    if (result == VK_SUCCESS) {
        VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &commandBuffer;
        {
            // Vulkan queues need outside locking for submits. The lock covers the submit alone, so
            // other threads can use the queue during the wait below.
            auto lock = LockQueues();
            result = CV_VK_CHECK(CV_DEVICE_FUNCTION(logicalDevice, vkQueueSubmit)(queue, 1, &submit, fence));
        }
        if (result == VK_SUCCESS)
            result = CV_VK_CHECK(CV_DEVICE_FUNCTION(logicalDevice, vkWaitForFences)(logicalDevice, 1, &fence, VK_TRUE,
                                                                                    UINT64_MAX));
    }
    if (fence)
        CV_DEVICE_FUNCTION(logicalDevice, vkDestroyFence)(logicalDevice, fence, nullptr);
    CV_DEVICE_FUNCTION(logicalDevice, vkFreeCommandBuffers)(logicalDevice, pool, 1, &commandBuffer);
    return result;
}

} // namespace Corvanta::Render
