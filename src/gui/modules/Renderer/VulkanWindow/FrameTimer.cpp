/*
 * Sums the times given to Add and, where a query pool exists, the device's times for the render
 * pass. For each image the order is ResetTimestamps, RecordTimestamp at points 0 to 3, Submitted,
 * and ReadTimestamps once the device has finished; ReadTimestamps feeds the three differences back
 * into Add. Without a pool, or for an image out of range, these calls do nothing.
 */
#include "modules/Renderer/VulkanWindow/FrameTimer.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"

#include <ctime>

namespace {

constexpr uint32_t TimestampsPerImage = 4;

} // namespace

void FrameTimer::Add(FrameStage stage, int64_t nanoseconds)
{
    const auto index = static_cast<size_t>(stage);
    times.nanoseconds[index] += nanoseconds;
    ++times.samples[index];
}

void FrameTimer::Add(FrameStage stage, int64_t nanoseconds, int64_t threadCpuNanoseconds)
{
    Add(stage, nanoseconds);
    times.threadCpuNanoseconds[static_cast<size_t>(stage)] += threadCpuNanoseconds;
}

int64_t FrameTimer::ThreadCpuNow()
{
    // This clock stands still while the thread is blocked, so wall time less this time is time not
    // spent running.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void FrameTimer::CountPresent(bool whole, bool unchanged)
{
    ++times.frames;
    // Whole frames have no counter of their own: they are the frames left after the partial and
    // unchanged ones.
    if (!whole)
        ++(unchanged ? times.unchangedFrames : times.partialFrames);
}

void FrameTimer::CreateTimestamps(const std::shared_ptr<Corvanta::Render::Device> &timedDevice, uint32_t imageCount)
{
    // Comes before the early return, so that no pool sized for the old swap chain survives when
    // timing is now off. The device must be done with the old pool by then.
    DestroyTimestamps();
    if (!deviceTiming || !timedDevice || imageCount == 0 || !timedDevice->properties.limits.timestampComputeAndGraphics)
        return;
    VkQueryPoolCreateInfo info{VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO};
    info.queryType = VK_QUERY_TYPE_TIMESTAMP;
    info.queryCount = TimestampsPerImage * imageCount;
    const VkDevice vkDevice = timedDevice->logicalDevice;
    if (CV_DEVICE_FUNCTION(vkDevice, vkCreateQueryPool)(vkDevice, &info, nullptr, &pool) != VK_SUCCESS) {
        // The other methods test this handle to know whether timing is on.
        pool = VK_NULL_HANDLE;
        return;
    }
    // Held so that the device outlives the pool made from it.
    device = timedDevice;
    pending.assign(imageCount, false);
}

void FrameTimer::DestroyTimestamps()
{
    if (pool && device)
        CV_DEVICE_FUNCTION(device->logicalDevice, vkDestroyQueryPool)(device->logicalDevice, pool, nullptr);
    pool = VK_NULL_HANDLE;
    device.reset();
    pending.clear();
}

void FrameTimer::ResetTimestamps(VkCommandBuffer commandBuffer, uint32_t image)
{
    // Vulkan requires a query to be reset before it is written again, and the reset to be recorded
    // outside a render pass. Image 2 owns queries 8 to 11.
    if (pool && image < pending.size())
        CV_DEVICE_FUNCTION(device->logicalDevice, vkCmdResetQueryPool)(commandBuffer, pool, image * TimestampsPerImage,
                                                                       TimestampsPerImage);
}

void FrameTimer::RecordTimestamp(VkCommandBuffer commandBuffer, uint32_t image, uint32_t point)
{
    // Bottom of pipe stamps the time once the commands recorded before it have completed. The
    // point must stay below TimestampsPerImage, or it lands in the next image's queries.
    if (pool && image < pending.size())
        CV_DEVICE_FUNCTION(device->logicalDevice, vkCmdWriteTimestamp)(
            commandBuffer, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, pool, image * TimestampsPerImage + point);
}

void FrameTimer::Submitted(uint32_t image, bool submitted)
{
    if (image < pending.size())
        pending[image] = submitted;
}

void FrameTimer::ReadTimestamps(uint32_t image, PFN_vkGetQueryPoolResults getResults)
{
    if (!pool || image >= pending.size() || !pending[image] || !getResults)
        return;
    // Cleared before the read, so that one render is never added twice, even if reading fails.
    pending[image] = false;
    uint64_t stamps[TimestampsPerImage]{};
    // The results are there unless the buffer never wrote them.
    if (getResults(device->logicalDevice, pool, image * TimestampsPerImage, TimestampsPerImage, sizeof stamps, stamps,
                   sizeof(uint64_t), VK_QUERY_RESULT_64_BIT)
        != VK_SUCCESS)
        return;
    // Nanoseconds per tick: 1,000 ticks at a period of 40 make 40,000 ns. A stamp lower than the
    // one before it counts as 0, since the unsigned difference would wrap.
    const double period = device->properties.limits.timestampPeriod;
    const auto between = [&](uint32_t from, uint32_t to) {
        return stamps[to] >= stamps[from] ? static_cast<int64_t>((stamps[to] - stamps[from]) * period) : 0;
    };
    Add(FrameStage::Clear, between(0, 1));
    Add(FrameStage::VideoLayers, between(1, 2));
    Add(FrameStage::Composite, between(2, 3));
}
