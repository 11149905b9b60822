#pragma once

#include <vulkan/vulkan.h>

// The device entry points the video renderer calls at every window frame, looked up once when it
// takes a device and dropped with that device. Rarer calls (making and releasing objects) go through
// CV_DEVICE_FUNCTION.
struct VideoDeviceFunctions {
    PFN_vkCmdBindVertexBuffers cmdBindVertexBuffers = nullptr;
    PFN_vkCmdBindPipeline cmdBindPipeline = nullptr;
    PFN_vkCmdBindDescriptorSets cmdBindDescriptorSets = nullptr;
    PFN_vkCmdSetViewport cmdSetViewport = nullptr;
    PFN_vkCmdSetScissor cmdSetScissor = nullptr;
    PFN_vkCmdDraw cmdDraw = nullptr;
    PFN_vkCmdPipelineBarrier cmdPipelineBarrier = nullptr;
    PFN_vkCmdCopyBufferToImage cmdCopyBufferToImage = nullptr;
    PFN_vkUpdateDescriptorSets updateDescriptorSets = nullptr;
    PFN_vkAllocateCommandBuffers allocateCommandBuffers = nullptr;
    PFN_vkBeginCommandBuffer beginCommandBuffer = nullptr;
    PFN_vkEndCommandBuffer endCommandBuffer = nullptr;
    PFN_vkFreeCommandBuffers freeCommandBuffers = nullptr;

    // Null entries when `device` is null.
    static VideoDeviceFunctions Load(VkDevice device);
};
