/*
 * Caches device entry points and looks them up again only for another device or resolver
 * generation. Testing vkQueueSubmit as well makes a lookup that did not find it run again at the
 * next call.
 */
#include "modules/Renderer/VulkanWindow/FrameLoopFunctions.h"

#include "Corvanta/Render/DeviceFunction.h"

void FrameLoopFunctions::Resolve(VkDevice device)
{
    const uint64_t generation = Corvanta::Render::GetDeviceFunctionResolverGeneration();
    if (device == resolvedFor && generation == resolverGeneration && vkQueueSubmit)
        return;
    vkWaitForFences = CV_DEVICE_FUNCTION(device, vkWaitForFences);
    vkResetFences = CV_DEVICE_FUNCTION(device, vkResetFences);
    vkQueueSubmit = CV_DEVICE_FUNCTION(device, vkQueueSubmit);
    vkGetQueryPoolResults = CV_DEVICE_FUNCTION(device, vkGetQueryPoolResults);
    resolvedFor = device;
    resolverGeneration = generation;
}
