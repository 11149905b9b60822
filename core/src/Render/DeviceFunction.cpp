/*
 * Looks up Vulkan device functions through a replaceable resolver, falling back to
 * vkGetDeviceProcAddr while none is set.
 */
#include "Corvanta/Render/DeviceFunction.h"

#include <atomic>

namespace Corvanta::Render {
namespace {

std::atomic<DeviceFunctionResolver> resolverForTesting{nullptr};
std::atomic<uint64_t> resolverGeneration{0};

} // namespace

PFN_vkVoidFunction GetDeviceFunction(VkDevice device, const char *name)
{
    if (const auto resolver = resolverForTesting.load(std::memory_order_relaxed))
        return resolver(device, name);
    return vkGetDeviceProcAddr(device, name);
}

void SetDeviceFunctionResolverForTesting(DeviceFunctionResolver resolver)
{
    resolverForTesting = resolver;
    // Counting after the store means a thread that acquires the new generation also sees the new
    // resolver.
    ++resolverGeneration;
}

uint64_t GetDeviceFunctionResolverGeneration()
{
    return resolverGeneration.load(std::memory_order_acquire);
}

} // namespace Corvanta::Render
