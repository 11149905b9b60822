#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>

// The device functions a window calls at every frame. Looking one up walks the loader's name tables,
// so they are looked up once per device, and again when the lookup itself is replaced.
struct FrameLoopFunctions {
    // Looks the functions up unless they are already those of `device` under the current lookup.
    void Resolve(VkDevice device);

    PFN_vkWaitForFences vkWaitForFences = nullptr;
    PFN_vkResetFences vkResetFences = nullptr;
    PFN_vkQueueSubmit vkQueueSubmit = nullptr;
    PFN_vkGetQueryPoolResults vkGetQueryPoolResults = nullptr;

private:
    VkDevice resolvedFor = VK_NULL_HANDLE;
    uint64_t resolverGeneration = 0;
};
