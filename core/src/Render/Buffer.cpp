/*
 * Owns a Vulkan buffer together with its memory and fills it on request. Create makes the buffer,
 * allocates and binds memory, then uploads: directly through a mapping when the memory is host
 * visible, otherwise through a temporary staging buffer and a copy command that it waits for. The
 * shared device pointer keeps the device alive until Destroy has released both handles.
 */
#include "Corvanta/Render/Buffer.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VulkanTools.h"

#include <cstring>

namespace Corvanta::Render {

Buffer::~Buffer()
{
    Destroy();
}

// Replaces whatever the object held before. Data may be null, which leaves the contents undefined;
// otherwise it must hold at least bufferSize bytes. When uploadQueue and uploadPool are given they
// must belong to the same queue family, and null for both selects the graphics ones.
VkResult Buffer::Create(const std::shared_ptr<Device> &owner, VkBufferUsageFlags usage,
                        VkMemoryPropertyFlags memoryProperties, VkDeviceSize bufferSize, const void *data,
                        VkQueue uploadQueue, VkCommandPool uploadPool)
{
    Destroy();
    if (!owner || !owner->IsValid() || bufferSize == 0)
        return VK_ERROR_INITIALIZATION_FAILED;
    const VkDevice vkDevice = owner->logicalDevice;
    const bool hostVisible = memoryProperties & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
    // Memory the host cannot map is filled by a copy command, which needs this usage bit on its
    // target.
    if (data && !hostVisible)
        usage |= VK_BUFFER_USAGE_TRANSFER_DST_BIT;

    VkBufferCreateInfo bufferInfo{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    bufferInfo.size = bufferSize;
    bufferInfo.usage = usage;
    bufferInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    VkResult result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateBuffer)(vkDevice, &bufferInfo, nullptr, &buffer));
    if (result != VK_SUCCESS) {
        buffer = VK_NULL_HANDLE;
        return result;
    }
    // Set as soon as the buffer exists, because Destroy releases handles only through device; the
    // failure paths below depend on it.
    device = owner;
    size = bufferSize;
    usageFlags = usage;
    memoryPropertyFlags = memoryProperties;

    VkMemoryRequirements requirements{};
    CV_DEVICE_FUNCTION(vkDevice, vkGetBufferMemoryRequirements)(vkDevice, buffer, &requirements);
    VkMemoryAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    // The required size can exceed bufferSize because of alignment, so the allocation follows the
    // requirements.
    allocateInfo.allocationSize = requirements.size;
    allocateInfo.memoryTypeIndex = owner->GetMemoryType(requirements.memoryTypeBits, memoryProperties);
    if (allocateInfo.memoryTypeIndex == UINT32_MAX) {
        Destroy();
        return CV_VK_CHECK(VK_ERROR_FEATURE_NOT_PRESENT);
    }
    result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkAllocateMemory)(vkDevice, &allocateInfo, nullptr, &memory));
    if (result == VK_SUCCESS)
        result = CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkBindBufferMemory)(vkDevice, buffer, memory, 0));
    if (result != VK_SUCCESS) {
        Destroy();
        return result;
    }
    descriptor = {buffer, 0, bufferSize};

    if (!data)
        return VK_SUCCESS;
    if (hostVisible) {
        result = Map();
        if (result != VK_SUCCESS)
            return result;
        std::memcpy(mapped, data, static_cast<size_t>(bufferSize));
        // Without coherent memory the device may not see host writes until they are flushed. The
        // whole mapping is flushed, which avoids rounding the range to the device's atom size.
        if (!(memoryProperties & VK_MEMORY_PROPERTY_HOST_COHERENT_BIT)) {
            VkMappedMemoryRange range{VK_STRUCTURE_TYPE_MAPPED_MEMORY_RANGE};
            range.memory = memory;
            range.size = VK_WHOLE_SIZE;
            CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkFlushMappedMemoryRanges)(vkDevice, 1, &range));
        }
        UnMap();
        return VK_SUCCESS;
    }

    // This nested Create goes no deeper, since its memory is host visible and takes the mapping
    // branch.
    Buffer staging;
    result = staging.Create(owner, VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                            VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, bufferSize,
                            data);
    if (result != VK_SUCCESS)
        return result;
    VkCommandBuffer copy = owner->CreateCommandBuffer(VK_COMMAND_BUFFER_LEVEL_PRIMARY, true, uploadPool);
    if (!copy)
        return VK_ERROR_INITIALIZATION_FAILED;
    const VkBufferCopy region{0, 0, bufferSize};
    CV_DEVICE_FUNCTION(vkDevice, vkCmdCopyBuffer)(copy, staging.buffer, buffer, 1, &region);
    // Blocks until the copy is done, so the staging buffer is no longer in use when it is
    // destroyed on return.
    return owner->FlushCommandBuffer(copy, uploadQueue ? uploadQueue : owner->GetGraphicsQueue(), uploadPool);
}

VkResult Buffer::Map(VkDeviceSize mapSize, VkDeviceSize offset)
{
    if (!device || !memory)
        return VK_ERROR_MEMORY_MAP_FAILED;
    // Vulkan forbids mapping memory that is already mapped, so an earlier mapping ends here and
    // pointers taken from it become invalid.
    if (mapped)
        UnMap();
    return CV_DEVICE_FUNCTION(device->logicalDevice, vkMapMemory)(device->logicalDevice, memory, offset, mapSize, 0,
                                                                  &mapped);
}

void Buffer::UnMap()
{
    if (mapped && device) {
        CV_DEVICE_FUNCTION(device->logicalDevice, vkUnmapMemory)(device->logicalDevice, memory);
        mapped = nullptr;
    }
}

// Can be called repeatedly, as handles are cleared after release. The device reference goes last
// because the calls above need it. The GPU must have finished with the buffer by then.
void Buffer::Destroy()
{
    UnMap();
    if (device) {
        const VkDevice vkDevice = device->logicalDevice;
        if (buffer)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyBuffer)(vkDevice, buffer, nullptr);
        if (memory)
            CV_DEVICE_FUNCTION(vkDevice, vkFreeMemory)(vkDevice, memory, nullptr);
    }
    buffer = VK_NULL_HANDLE;
    memory = VK_NULL_HANDLE;
    size = 0;
    descriptor = {};
    device.reset();
}

} // namespace Corvanta::Render
