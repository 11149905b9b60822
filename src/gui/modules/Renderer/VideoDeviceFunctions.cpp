/*
 * Looks up Vulkan device entry points one by one and returns them as a table by value.
 */
#include "VideoDeviceFunctions.h"

#include "Corvanta/Render/DeviceFunction.h"

VideoDeviceFunctions VideoDeviceFunctions::Load(VkDevice device)
{
    // The members start out null, so the early return for a null device hands back a table of null
    // pointers, through which nothing may be called.
    VideoDeviceFunctions functions;
    if (!device)
        return functions;
    // Vulkan ties a pointer looked up this way to its device, so the table has to be loaded again
    // whenever the device changes.
    functions.cmdBindVertexBuffers = CV_DEVICE_FUNCTION(device, vkCmdBindVertexBuffers);
    functions.cmdBindPipeline = CV_DEVICE_FUNCTION(device, vkCmdBindPipeline);
    functions.cmdBindDescriptorSets = CV_DEVICE_FUNCTION(device, vkCmdBindDescriptorSets);
    functions.cmdSetViewport = CV_DEVICE_FUNCTION(device, vkCmdSetViewport);
    functions.cmdSetScissor = CV_DEVICE_FUNCTION(device, vkCmdSetScissor);
    functions.cmdDraw = CV_DEVICE_FUNCTION(device, vkCmdDraw);
    functions.cmdPipelineBarrier = CV_DEVICE_FUNCTION(device, vkCmdPipelineBarrier);
    functions.cmdCopyBufferToImage = CV_DEVICE_FUNCTION(device, vkCmdCopyBufferToImage);
    functions.updateDescriptorSets = CV_DEVICE_FUNCTION(device, vkUpdateDescriptorSets);
    functions.allocateCommandBuffers = CV_DEVICE_FUNCTION(device, vkAllocateCommandBuffers);
    functions.beginCommandBuffer = CV_DEVICE_FUNCTION(device, vkBeginCommandBuffer);
    functions.endCommandBuffer = CV_DEVICE_FUNCTION(device, vkEndCommandBuffer);
    functions.freeCommandBuffers = CV_DEVICE_FUNCTION(device, vkFreeCommandBuffers);
    return functions;
}
