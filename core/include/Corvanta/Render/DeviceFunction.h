#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>

namespace Corvanta::Render {

// Device-level entry points are looked up on the device at every call rather than kept in a table,
// so a replaced device can never be reached through a stale pointer.
PFN_vkVoidFunction GetDeviceFunction(VkDevice device, const char *name);

// Replaces the lookup (null restores the loader's); lets tests make chosen calls fail.
using DeviceFunctionResolver = PFN_vkVoidFunction (*)(VkDevice device, const char *name);
void SetDeviceFunctionResolverForTesting(DeviceFunctionResolver resolver);
// Changes whenever the lookup is replaced; whoever keeps looked-up functions looks them up again then.
uint64_t GetDeviceFunctionResolverGeneration();

} // namespace Corvanta::Render

// CV_DEVICE_FUNCTION(device, vkQueueSubmit)(queue, 1, &submit, fence)
#define CV_DEVICE_FUNCTION(device, name) \
    reinterpret_cast<PFN_##name>(::Corvanta::Render::GetDeviceFunction((device), #name))
