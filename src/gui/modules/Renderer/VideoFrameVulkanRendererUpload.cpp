// The video renderer's pictures: staging copies, per-image textures and settings, the target list.
#include "VideoFrameVulkanRenderer.h"

#include "components/VideoFrame/RenderFrameSource.h"
#include "windows/VulkanWindow/VulkanWindow.h"

#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VideoRenderUtils.h"
#include "Corvanta/Render/VulkanTools.h"
#include "Corvanta/VideoUtils.h"

#include <array>
#include <cstring>
#include <utility>

namespace {

using Corvanta::Render::RenderSettingsType;

void WaitIdle(const std::shared_ptr<Corvanta::Render::Device> &device)
{
    auto lock = device->LockQueues();
    CV_DEVICE_FUNCTION(device->logicalDevice, vkDeviceWaitIdle)(device->logicalDevice);
}

template<typename Sample, typename CopyFunction>
void CopyIntoBuffer(Corvanta::Render::Buffer &buffer, const Sample *source, int32_t stride, int32_t width,
                    int32_t height, CopyFunction copy)
{
    if (buffer.Map() != VK_SUCCESS || !buffer.mapped)
        return;
    copy(source, stride, static_cast<Sample *>(buffer.mapped), stride, width, height);
    buffer.UnMap();
}

} // namespace

bool VideoFrameVulkanRenderer::EnsureStagingBuffer(int index, VkDeviceSize size)
{
    Corvanta::Render::Buffer &buffer = stagingBuffers[index];
    if (buffer.buffer && buffer.size >= size)
        return true;
    WaitIdle(device);
    buffer.Destroy();
    const bool created = buffer.Create(device, VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                                       VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, size)
        == VK_SUCCESS;
    // Recorded copies name the old buffer: no image may replay them.
    InvalidateCommandBuffers(-1);
    return created;
}

void VideoFrameVulkanRenderer::UploadFrame()
{
    if (!device || !currentFrame)
        return;
    const int32_t width = currentFrame->GetWidth();
    const int32_t height = currentFrame->GetHeight();
    if (width < 1 || height < 1)
        return;
    if (const auto *rgb = dynamic_cast<const Corvanta::RGBFrameBuffer *>(currentFrame.get())) {
        const int32_t rowBytes = 4 * width;
        if (EnsureStagingBuffer(0, VkDeviceSize(rowBytes) * height))
            CopyIntoBuffer(stagingBuffers[0], rgb->GetData(), rowBytes, rowBytes, height, Corvanta::VideoUtils::CopyPlane8);
        return;
    }
    const auto *yuv = dynamic_cast<const Corvanta::PlanarYUVFrameBuffer *>(currentFrame.get());
    if (!yuv)
        return;
    int shiftX = 0, shiftY = 0;
    Corvanta::Render::RenderUtils::GetPixelFormatChromaResolutionFactors(static_cast<int32_t>(yuv->GetPixelFormat()),
                                                                       shiftX, shiftY);
    const int32_t bytes = yuv->GetBytesPerSample();
    const int32_t strides[3] = {yuv->GetStrideY(), yuv->GetStrideU(), yuv->GetStrideV()};
    const int32_t widths[3] = {width, width >> shiftX, width >> shiftX};
    const int32_t heights[3] = {height, height >> shiftY, height >> shiftY};
    for (int plane = 0; plane < 3; ++plane)
        if (!EnsureStagingBuffer(plane, VkDeviceSize(strides[plane]) * heights[plane] * bytes))
            return;
    if (const auto *yuv8 = dynamic_cast<const Corvanta::YUV8FrameBuffer *>(yuv)) {
        const uint8_t *planes[3] = {yuv8->GetDataY(), yuv8->GetDataU(), yuv8->GetDataV()};
        for (int plane = 0; plane < 3; ++plane)
            CopyIntoBuffer(stagingBuffers[plane], planes[plane], strides[plane], widths[plane], heights[plane],
                           Corvanta::VideoUtils::CopyPlane8);
    } else if (const auto *yuv16 = dynamic_cast<const Corvanta::YUV16FrameBuffer *>(yuv)) {
        const uint16_t *planes[3] = {yuv16->GetDataY(), yuv16->GetDataU(), yuv16->GetDataV()};
        for (int plane = 0; plane < 3; ++plane)
            CopyIntoBuffer(stagingBuffers[plane], planes[plane], strides[plane], widths[plane], heights[plane],
                           Corvanta::VideoUtils::CopyPlane16);
    }
}

void VideoFrameVulkanRenderer::UpdateRenderTargets()
{
    // Runs at every render: the lists are measured into kept storage rather than made anew.
    std::array<RenderTarget, 2> targets;
    {
        std::lock_guard lock(targetMutex);
        targets[0] = additionalTarget;
    }
    if (controller)
        targets[1] = controller->GetRenderTarget();
    const float ratio = window ? static_cast<float>(window->devicePixelRatio()) : 1.0f;
    const float width = currentFrame ? static_cast<float>(currentFrame->GetWidth()) : 0;
    const float height = currentFrame ? static_cast<float>(currentFrame->GetHeight()) : 0;

    std::vector<TargetGeometry> &geometries = measuredGeometries;
    geometries.clear();
    for (const auto &target : targets) {
        QQuickItem *item = target.item;
        if (!item)
            continue;
        const QPointF position = item->mapToScene(QPointF(0, 0));
        const QRectF clip = item->clipRect();
        geometries.push_back({static_cast<float>(position.x()), static_cast<float>(position.y()),
                              static_cast<float>(item->width()), static_cast<float>(item->height()),
                              static_cast<float>(clip.x()), static_cast<float>(clip.y()),
                              static_cast<float>(clip.width()), static_cast<float>(clip.height()), item->isVisible(),
                              target.videoScaleMode, target.zOrder});
    }
    if (width == frameWidth && height == frameHeight && ratio == devicePixelRatio && geometries == targetGeometries)
        return;
    frameWidth = width;
    frameHeight = height;
    devicePixelRatio = ratio;
    std::swap(targetGeometries, geometries);
    InvalidateCommandBuffers(-1);
}

// The settings block of the current type for the current picture and window.
bool VideoFrameVulkanRenderer::FillRenderSettings(PerImageSettings &settings, bool forced, const void *&block,
                                                  VkDeviceSize &blockSize) const
{
    const auto source = currentFrame->GetColorCharacteristics();
    const auto target = window->GetColorCharacteristics();
    const bool toneMapping = controller && controller->IsToneMappingEnabled();
    const bool fillBackground = !videoEnabled;
    const float nits = window->GetSDRLuminanceNits();
    const float scale = window->GetLuminanceScale();
    namespace Utils = Corvanta::Render::RenderUtils;
    switch (settingsType) {
    case RenderSettingsType::RGB8:
        Utils::UpdateRenderSettings(settings.rgb8, settings.changed, forced, fillBackground, source, target, toneMapping,
                                    nits, scale);
        block = &settings.rgb8;
        blockSize = sizeof(settings.rgb8);
        return true;
    case RenderSettingsType::YUV8:
        Utils::UpdateRenderSettings(settings.yuv8, settings.changed, forced, fillBackground, source, target, toneMapping,
                                    nits, scale);
        block = &settings.yuv8;
        blockSize = sizeof(settings.yuv8);
        return true;
    case RenderSettingsType::YUV16:
        Utils::UpdateRenderSettings(settings.yuv16, settings.changed, forced, fillBackground,
                                    static_cast<int32_t>(currentFrame->GetPixelFormat()), source, target, toneMapping,
                                    nits, scale);
        block = &settings.yuv16;
        blockSize = sizeof(settings.yuv16);
        return true;
    default:
        return false;
    }
}

// What the video pipeline must be specialised on to draw the current picture.
VideoFrameVulkanRenderer::Specialization VideoFrameVulkanRenderer::CurrentSpecialization() const
{
    if (!currentFrame || !window)
        return {};
    PerImageSettings next;
    const void *block = nullptr;
    VkDeviceSize blockSize = 0;
    FillRenderSettings(next, true, block, blockSize);
    return SpecializationOf(next);
}

void VideoFrameVulkanRenderer::UpdateRenderResources(uint32_t imageIndex, bool forced)
{
    if (!device || !currentFrame || currentFrame->GetWidth() < 1 || currentFrame->GetHeight() < 1 || !window)
        return;
    if (imageIndex >= perImageTextures.size() || imageIndex >= perImageSettings.size() || !perImageSettings[imageIndex])
        return;
    auto &texturesSlot = perImageTextures[imageIndex];
    if (!texturesSlot)
        texturesSlot = std::make_unique<PerImageTextures>();
    PerImageTextures &textures = *texturesSlot;
    const bool needsSetUp = forced || textures.frameNumber != currentFrame->GetFrameNumber();
    textures.frameNumber = currentFrame->GetFrameNumber();

    PerImageSettings &settings = *perImageSettings[imageIndex];
    const void *block = nullptr;
    VkDeviceSize blockSize = 0;
    if (!FillRenderSettings(settings, forced, block, blockSize))
        return;
    if (settings.changed && settings.uniformBuffer.buffer) {
        if (CV_VK_CHECK(settings.uniformBuffer.Map()) == VK_SUCCESS && settings.uniformBuffer.mapped) {
            std::memcpy(settings.uniformBuffer.mapped, block, std::min(blockSize, settings.uniformBuffer.size));
            settings.uniformBuffer.UnMap();
            settings.changed = false;
        }
    }

    if (!needsSetUp || !SetUpTextures(textures))
        return;
    CV_VK_CHECK(TransitionTextures(imageIndex, textures, forced));
    UpdateTextureDescriptors(imageIndex);
    InvalidateCommandBuffers(static_cast<int>(imageIndex));
}

// True when a texture was made anew, so that its layout and descriptors must follow.
bool VideoFrameVulkanRenderer::SetUpTextures(PerImageTextures &textures)
{
    const int32_t width = currentFrame->GetWidth();
    const int32_t height = currentFrame->GetHeight();
    const int32_t format = static_cast<int32_t>(currentFrame->GetPixelFormat());
    bool recreated = false;
    if (settingsType == RenderSettingsType::RGB8) {
        if (!dynamic_cast<const Corvanta::RGBFrameBuffer *>(currentFrame.get()))
            return false;
        textures.rgb.SetUpForBuffer(stagingBuffers[0], 4 * width, width, height, 8, VK_FORMAT_R8G8B8A8_UNORM, device,
                                    recreated);
        return recreated;
    }
    const auto *yuv = dynamic_cast<const Corvanta::PlanarYUVFrameBuffer *>(currentFrame.get());
    const bool sixteenBit = settingsType == RenderSettingsType::YUV16;
    if (!yuv || (yuv->GetBytesPerSample() == 2) != sixteenBit)
        return false;
    int shiftX = 0, shiftY = 0;
    Corvanta::Render::RenderUtils::GetPixelFormatChromaResolutionFactors(format, shiftX, shiftY);
    const uint32_t bitDepth = Corvanta::Render::RenderUtils::GetPixelFormatBitDepth(format);
    const VkFormat vkFormat = sixteenBit ? VK_FORMAT_R16_UNORM : VK_FORMAT_R8_UNORM;
    const uint32_t bytes = sixteenBit ? 2 : 1;
    textures.y.SetUpForBuffer(stagingBuffers[0], bytes * yuv->GetStrideY(), width, height, bitDepth, vkFormat, device,
                              recreated);
    textures.u.SetUpForBuffer(stagingBuffers[1], bytes * yuv->GetStrideU(), width >> shiftX, height >> shiftY, bitDepth,
                              vkFormat, device, recreated);
    textures.v.SetUpForBuffer(stagingBuffers[2], bytes * yuv->GetStrideV(), width >> shiftX, height >> shiftY, bitDepth,
                              vkFormat, device, recreated);
    return recreated;
}

VkResult VideoFrameVulkanRenderer::TransitionTextures(uint32_t imageIndex, PerImageTextures &textures, bool forced)
{
    if (layoutCommandBuffers.size() < perImageTextures.size())
        layoutCommandBuffers.resize(perImageTextures.size(), VK_NULL_HANDLE);
    const auto list = TexturesOfType(textures);
    if (forced) {
        for (auto *texture : list)
            texture->SetLayout(window->GetQueue(), VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        return VK_SUCCESS;
    }
    const VkDevice vkDevice = device->logicalDevice;
    VkCommandBuffer &commandBuffer = layoutCommandBuffers[imageIndex];
    if (commandBuffer)
        CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->graphicsCommandPool, 1, &commandBuffer);
    commandBuffer = device->CreateCommandBuffer(VK_COMMAND_BUFFER_LEVEL_PRIMARY, true);
    if (!commandBuffer)
        return VK_SUCCESS;
    for (auto *texture : list)
        texture->RecordSetLayout(commandBuffer, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    const VkResult ended = CV_DEVICE_FUNCTION(vkDevice, vkEndCommandBuffer)(commandBuffer);
    if (ended != VK_SUCCESS) {
        CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->graphicsCommandPool, 1, &commandBuffer);
        commandBuffer = VK_NULL_HANDLE;
        return ended;
    }
    window->AddCommandBufferForFrame(commandBuffer, imageIndex);
    return VK_SUCCESS;
}

void VideoFrameVulkanRenderer::UpdateTextureDescriptors(uint32_t imageIndex)
{
    if (imageIndex >= textureSets.size() || !textureSets[imageIndex] || imageIndex >= perImageTextures.size()
        || !perImageTextures[imageIndex])
        return;
    const auto list = TexturesOfType(*perImageTextures[imageIndex]);
    std::vector<VkWriteDescriptorSet> writes;
    for (size_t binding = 0; binding < list.size(); ++binding) {
        if (!list[binding]->GetImage())
            return;
        VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
        write.dstSet = textureSets[imageIndex];
        write.dstBinding = static_cast<uint32_t>(binding);
        write.descriptorCount = 1;
        write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        write.pImageInfo = &list[binding]->descriptor;
        writes.push_back(write);
    }
    // A set may not change while a submitted frame still reads it.
    WaitIdle(device);
    const VkDevice vkDevice = device->logicalDevice;
    CV_DEVICE_FUNCTION(vkDevice, vkUpdateDescriptorSets)(vkDevice, static_cast<uint32_t>(writes.size()), writes.data(),
                                                         0, nullptr);
}

void VideoFrameVulkanRenderer::UpdateSettingsDescriptor(uint32_t imageIndex)
{
    if (imageIndex >= settingsSets.size() || !settingsSets[imageIndex] || imageIndex >= perImageSettings.size()
        || !perImageSettings[imageIndex] || !perImageSettings[imageIndex]->uniformBuffer.buffer)
        return;
    VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = settingsSets[imageIndex];
    write.dstBinding = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC;
    write.pBufferInfo = &perImageSettings[imageIndex]->uniformBuffer.descriptor;
    const VkDevice vkDevice = device->logicalDevice;
    CV_DEVICE_FUNCTION(vkDevice, vkUpdateDescriptorSets)(vkDevice, 1, &write, 0, nullptr);
}
