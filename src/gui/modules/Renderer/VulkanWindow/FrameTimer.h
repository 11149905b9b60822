#pragma once

#include "modules/Renderer/VulkanWindow/FrameTimes.h"

#include <vulkan/vulkan.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvanta::Render {
class Device;
}

// Sums a window's frame times: the stages its frame loop times, the frames it presents, and the
// device's timestamps around the render pass's draws, four per swap chain image (before the pass, after
// its clear, after the video layers, after the scene). The window's thread only.
class FrameTimer {
public:
    const FrameTimes &Get() const { return times; }
    void Add(FrameStage stage, int64_t nanoseconds);
    // The same for a stage of the window's thread, with the CPU time that thread spent in it.
    void Add(FrameStage stage, int64_t nanoseconds, int64_t threadCpuNanoseconds);
    // The calling thread's CPU time so far, the clock of the above.
    static int64_t ThreadCpuNow();
    // A frame was presented; `whole`, or the part it redrew, which is nothing when `unchanged`.
    void CountPresent(bool whole, bool unchanged);

    // Device timestamps are written only when asked for: a software device finishes the work before
    // each (on lavapipe, some 7 ms more of the rasteriser in a busy full-HD frame that costs 190 in all). Takes effect
    // with the next swap chain.
    void SetDeviceTiming(bool on) { deviceTiming = on; }
    // A timestamp pool for a swap chain of `imageCount` images, where device timing is on. Timing is a
    // diagnostic: without one (not asked for, the device cannot time, or the pool could not be made)
    // the draws go untimed.
    void CreateTimestamps(const std::shared_ptr<Corvanta::Render::Device> &device, uint32_t imageCount);
    void DestroyTimestamps();
    void ResetTimestamps(VkCommandBuffer commandBuffer, uint32_t image);
    void RecordTimestamp(VkCommandBuffer commandBuffer, uint32_t image, uint32_t point);
    // Whether the image's render buffer, which writes its timestamps, went to the device.
    void Submitted(uint32_t image, bool submitted);
    // Adds the device times of the image's last submitted render; its fence was waited for.
    void ReadTimestamps(uint32_t image, PFN_vkGetQueryPoolResults getResults);

private:
    FrameTimes times;
    bool deviceTiming = false;
    std::shared_ptr<Corvanta::Render::Device> device;
    VkQueryPool pool = VK_NULL_HANDLE;
    // Per image: a submitted render wrote timestamps that were not read yet.
    std::vector<bool> pending;
};
