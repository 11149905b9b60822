#include "Corvanta/Render/DeviceFunction.h"

#include <atomic>

namespace Corvanta::Render {
namespace {

std::atomic<DeviceFunctionResolver> resolverForTesting{nullptr};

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
}

} // namespace Corvanta::Render
