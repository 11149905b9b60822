// The video renderer's draws: a black fill and the fitted picture for every target of a z order.
#include "VideoFrameVulkanRenderer.h"

#include "utils/WindowUtils.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"

#include <cmath>

void VideoFrameVulkanRenderer::OnRenderPassRecording(uint32_t fbIndex, VkCommandBuffer *cmdBuffer, int order)
{
    if (!resourcesReady || !device || !currentFrame || !cmdBuffer || !*cmdBuffer)
        return;
    std::vector<const TargetGeometry *> selected;
    for (const auto &geometry : targetGeometries)
        if (geometry.zOrder == order)
            selected.push_back(&geometry);
    if (selected.empty())
        return;
    const VkDevice vkDevice = device->logicalDevice;
    const VkCommandBuffer commandBuffer = *cmdBuffer;
    const VkDeviceSize offset = 0;
    if (!vertexBuffer.buffer)
        return;
    CV_DEVICE_FUNCTION(vkDevice, vkCmdBindVertexBuffers)(commandBuffer, vertexBinding, 1, &vertexBuffer.buffer, &offset);
    const bool haveSettings = fbIndex < settingsSets.size() && settingsSets[fbIndex];
    const bool haveTextures = fbIndex < textureSets.size() && textureSets[fbIndex];
    const uint32_t dynamicOffset = 0;
    const QSizeF frameSize(frameWidth, frameHeight);
    for (const TargetGeometry *geometry : selected) {
        if (!geometry->visible)
            continue;
        const QRectF rect(geometry->x * devicePixelRatio, geometry->y * devicePixelRatio,
                          geometry->width * devicePixelRatio, geometry->height * devicePixelRatio);
        const QRectF fitted = FitSizeInRect(frameSize, rect, geometry->videoScaleMode);
        // Black only shows where the picture leaves the target uncovered; a covering picture needs none.
        const bool uncovered = geometry->videoScaleMode != 2 && !fitted.contains(rect);
        if (uncovered && backgroundPipeline && backgroundPipelineLayout && haveSettings) {
            CV_DEVICE_FUNCTION(vkDevice, vkCmdBindPipeline)(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS,
                                                            backgroundPipeline);
            CV_DEVICE_FUNCTION(vkDevice, vkCmdBindDescriptorSets)(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS,
                                                                  backgroundPipelineLayout, 0, 1, &settingsSets[fbIndex],
                                                                  1, &dynamicOffset);
            DrawTargetRect(commandBuffer, FitSizeInRect(frameSize, rect, 2), *geometry);
        }
        if (!videoPipeline || !videoPipelineLayout || !haveSettings || !haveTextures)
            continue;
        const VkDescriptorSet sets[2] = {settingsSets[fbIndex], textureSets[fbIndex]};
        CV_DEVICE_FUNCTION(vkDevice, vkCmdBindPipeline)(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, videoPipeline);
        CV_DEVICE_FUNCTION(vkDevice, vkCmdBindDescriptorSets)(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS,
                                                              videoPipelineLayout, 0, 2, sets, 1, &dynamicOffset);
        DrawTargetRect(commandBuffer, fitted, *geometry);
    }
}

void VideoFrameVulkanRenderer::DrawTargetRect(VkCommandBuffer commandBuffer, const QRectF &rect,
                                              const TargetGeometry &geometry)
{
    const VkViewport viewport{static_cast<float>(rect.x()), static_cast<float>(rect.y()),
                              static_cast<float>(rect.width()), static_cast<float>(rect.height()), 0.0f, 1.0f};
    const float ratio = devicePixelRatio;
    long x = std::lround(geometry.x * ratio + geometry.clipX * ratio);
    long y = std::lround(geometry.y * ratio + geometry.clipY * ratio);
    long width = std::lround(geometry.clipWidth * ratio);
    long height = std::lround(geometry.clipHeight * ratio);
    // A scissor may not start left of or above the framebuffer: cut the overhang off its extent.
    if (x < 0) {
        width = std::max(width + x, 0L);
        x = 0;
    }
    if (y < 0) {
        height = std::max(height + y, 0L);
        y = 0;
    }
    if (viewport.width <= 0 || viewport.height <= 0 || width == 0 || height == 0)
        return;
    const VkRect2D scissor{{static_cast<int32_t>(x), static_cast<int32_t>(y)},
                           {static_cast<uint32_t>(width), static_cast<uint32_t>(height)}};
    const VkDevice vkDevice = device->logicalDevice;
    CV_DEVICE_FUNCTION(vkDevice, vkCmdSetViewport)(commandBuffer, 0, 1, &viewport);
    CV_DEVICE_FUNCTION(vkDevice, vkCmdSetScissor)(commandBuffer, 0, 1, &scissor);
    CV_DEVICE_FUNCTION(vkDevice, vkCmdDraw)(commandBuffer, 4, 1, 0, 0);
}
