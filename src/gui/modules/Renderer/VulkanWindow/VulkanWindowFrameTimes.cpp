/*
 * Measures on the GPU how long the stages of a frame take, with four timestamp queries per
 * swap-chain image in one pool. A command buffer resets its image's queries, then writes points 0
 * to 3 as it runs. Once that work is done, ReadTimestamps turns neighbouring points into clear,
 * video layer and composite times and adds them to the running totals. Without a pool, the reset,
 * record and read steps do nothing.
 */
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"

namespace {

constexpr uint32_t TimestampsPerImage = 4;

} // namespace

// Sums and sample counts are kept apart, so an average can be taken over any number of frames.
void VulkanWindow::AddFrameTime(FrameStage stage, int64_t nanoseconds)
{
    const auto index = static_cast<size_t>(stage);
    frameTimes.nanoseconds[index] += nanoseconds;
    ++frameTimes.samples[index];
}

void VulkanWindow::CreateTimestampPool()
{
    // Vulkan does not allow a pool of zero queries. The handle is overwritten below, so an earlier
    // pool must be destroyed first.
    if (!device || imageCount == 0 || !device->properties.limits.timestampComputeAndGraphics)
        return;
    VkQueryPoolCreateInfo info{VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO};
    info.queryType = VK_QUERY_TYPE_TIMESTAMP;
    info.queryCount = TimestampsPerImage * imageCount;
    const VkDevice vkDevice = device->logicalDevice;
    // Timing is a diagnostic: a pool that cannot be made leaves the frames untimed, not failed.
    if (CV_DEVICE_FUNCTION(vkDevice, vkCreateQueryPool)(vkDevice, &info, nullptr, &timestampPool) != VK_SUCCESS)
        timestampPool = VK_NULL_HANDLE;
}

void VulkanWindow::DestroyTimestampPool()
{
    if (timestampPool && device)
        CV_DEVICE_FUNCTION(device->logicalDevice, vkDestroyQueryPool)(device->logicalDevice, timestampPool, nullptr);
    timestampPool = VK_NULL_HANDLE;
}

void VulkanWindow::ResetTimestamps(VkCommandBuffer commandBuffer, uint32_t image)
{
    if (timestampPool)
        CV_DEVICE_FUNCTION(device->logicalDevice, vkCmdResetQueryPool)(commandBuffer, timestampPool,
                                                                       image * TimestampsPerImage, TimestampsPerImage);
}

// `point` must be 0 to 3: point 1 of image 2 is query 9, while a point of 4 would land in image
// 3's queries.
void VulkanWindow::RecordTimestamp(VkCommandBuffer commandBuffer, uint32_t image, uint32_t point)
{
    if (timestampPool)
        CV_DEVICE_FUNCTION(device->logicalDevice, vkCmdWriteTimestamp)(
            commandBuffer, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, timestampPool, image * TimestampsPerImage + point);
}

void VulkanWindow::ReadTimestamps(uint32_t image)
{
    if (!timestampPool || image >= images.size() || !images[image].timestampsPending)
        return;
    // Cleared before the read, so a failed read drops this sample instead of being tried again.
    images[image].timestampsPending = false;
    uint64_t stamps[TimestampsPerImage]{};
    // The image's fence was waited for: the results are there unless the buffer never wrote them.
    if (frameFunctions.vkGetQueryPoolResults(device->logicalDevice, timestampPool, image * TimestampsPerImage,
                                             TimestampsPerImage, sizeof stamps, stamps, sizeof(uint64_t),
                                             VK_QUERY_RESULT_64_BIT)
        != VK_SUCCESS)
        return;
    const double period = device->properties.limits.timestampPeriod;
    // Ticks become nanoseconds through the period: 500 ticks of 40 ns give 20000. A later stamp
    // below the earlier one counts as 0, as the unsigned difference would wrap to a huge time.
    const auto between = [&](uint32_t from, uint32_t to) {
        return stamps[to] >= stamps[from] ? static_cast<int64_t>((stamps[to] - stamps[from]) * period) : 0;
    };
    AddFrameTime(FrameStage::Clear, between(0, 1));
    AddFrameTime(FrameStage::VideoLayers, between(1, 2));
    AddFrameTime(FrameStage::Composite, between(2, 3));
}
