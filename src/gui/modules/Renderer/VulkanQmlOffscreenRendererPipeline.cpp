/*
 * Makes, uses and destroys the Vulkan objects that put the offscreen scene image into the swap
 * chain, and records the plain image copies that can replace that draw. The set layouts and the
 * pipeline cache feed the pipeline, and the layouts and the descriptor pool feed the two
 * descriptor sets, so they have to be made in that order. A step that fails returns no error: it
 * sets resourcesIncomplete, and later steps test the handles they need. OnRenderPassRecording
 * draws only when the whole chain is in place, while CanCopyScene decides whether the two copy
 * methods may be used instead.
 */
#include "modules/Renderer/VulkanQmlOffscreenRenderer.h"

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/QuadPipeline.h"
#include "Corvanta/Render/Texture.h"
#include "Corvanta/Render/VulkanTools.h"

#include <QQuickRenderTarget>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Render = Corvanta::Render;

namespace {

// The whole clip-space square as a triangle strip.
constexpr float VulkanQmlOffscreenQuadVertices[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

// The leading ":/" makes these Qt resource paths, so the SPIR-V files have to be registered in the
// program's resources under exactly these names.
constexpr const char *VertexShaderPath = ":/corvanta/gui/resources/shaders/GuiRender.vert.spv";
constexpr const char *FragmentShaderPath = ":/corvanta/gui/resources/shaders/GuiRender.frag.spv";

} // namespace

void VulkanQmlOffscreenRenderer::CreateVertexBuffer()
{
    // Host-visible, coherent memory takes the 32 bytes (4 corners of 2 floats, 4 bytes each)
    // directly, without a staging copy or a flush. The corners are in clip space and do not depend
    // on the window's size, so this buffer can outlive DestroyRenderResources.
    if (vertexBuffer.Create(device, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
                            VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                            sizeof VulkanQmlOffscreenQuadVertices, VulkanQmlOffscreenQuadVertices, nullptr, nullptr)
        != VK_SUCCESS)
        resourcesIncomplete = true;
}

// The cache starts empty and is optional: CreateRasterPipeline does not test for it, since Vulkan
// accepts a null cache. A failure here still marks the resources incomplete.
void VulkanQmlOffscreenRenderer::CreatePipelineCache()
{
    const VkDevice vkDevice = device->logicalDevice;
    VkPipelineCacheCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO};
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreatePipelineCache)(vkDevice, &info, nullptr, &pipelineCache))
        != VK_SUCCESS) {
        // The handle is put back to null because DestroyRenderResources destroys whatever is not
        // null.
        pipelineCache = VK_NULL_HANDLE;
        resourcesIncomplete = true;
    }
}

void VulkanQmlOffscreenRenderer::CreateDescriptorSetLayout()
{
    const VkDevice vkDevice = device->logicalDevice;
    // Both sets have the same shape, one descriptor at binding 0 read by the fragment stage, and
    // differ only in the descriptor type.
    const auto createLayout = [this, vkDevice](VkDescriptorType type, VkDescriptorSetLayout &layout) {
        VkDescriptorSetLayoutBinding binding{};
        binding.binding = 0;
        binding.descriptorType = type;
        binding.descriptorCount = 1;
        binding.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
        VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
        info.bindingCount = 1;
        info.pBindings = &binding;
        if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateDescriptorSetLayout)(vkDevice, &info, nullptr, &layout))
            != VK_SUCCESS) {
            layout = VK_NULL_HANDLE;
            resourcesIncomplete = true;
        }
    };
    // A dynamic uniform buffer takes its offset when the set is bound, so each bind of this set
    // must pass one offset, as OnRenderPassRecording does.
    createLayout(VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, settingsSetLayout);
    createLayout(VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, textureSetLayout);
    // The failed layout has already set resourcesIncomplete. pipelineLayout stays null, which
    // stops CreateRasterPipeline as well.
    if (!settingsSetLayout || !textureSetLayout)
        return;
    // The position in this array is the set number in the shaders: settings are set 0, the texture
    // is set 1. OnRenderPassRecording binds its sets in the same order, so the two arrays and the
    // shader declarations must change together.
    const VkDescriptorSetLayout layouts[] = {settingsSetLayout, textureSetLayout};
    VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    info.setLayoutCount = 2;
    info.pSetLayouts = layouts;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreatePipelineLayout)(vkDevice, &info, nullptr, &pipelineLayout))
        != VK_SUCCESS) {
        pipelineLayout = VK_NULL_HANDLE;
        resourcesIncomplete = true;
    }
}

// Fills in a copy of `stage` and returns it. A module that loads is also kept in shaderModules,
// which owns it until DestroyRenderResources; one that does not load leaves a null module in the
// result, and the caller has to test for it.
VkPipelineShaderStageCreateInfo VulkanQmlOffscreenRenderer::LoadShaderStage(VkPipelineShaderStageCreateInfo stage,
                                                                            const char *path,
                                                                            VkShaderStageFlagBits flag)
{
    stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    stage.stage = flag;
    stage.module = Render::VulkanTools::LoadShaderModule(device->logicalDevice, path);
    stage.pName = "main";
    if (stage.module)
        shaderModules.push_back(stage.module);
    else
        resourcesIncomplete = true;
    return stage;
}

// Needs the pipeline layout and the window's render pass to exist already. The pipeline is tied to
// that render pass, so it can only be used in passes compatible with it.
void VulkanQmlOffscreenRenderer::CreateRasterPipeline()
{
    Render::QuadPipelineDescription description;
    description.device = device->logicalDevice;
    description.renderPass = window->GetRenderPass();
    description.layout = pipelineLayout;
    description.cache = pipelineCache;
    description.vertexStage = LoadShaderStage({}, VertexShaderPath, VK_SHADER_STAGE_VERTEX_BIT);
    description.fragmentStage = LoadShaderStage({}, FragmentShaderPath, VK_SHADER_STAGE_FRAGMENT_BIT);
    description.vertexBinding = vertexBinding;
    // Premultiplied over: where the scene is transparent the video layers stay as they are.
    description.premultipliedBlending = true;
    // Both stages are loaded before this test, so when one fails the module of the other is
    // already in shaderModules and is destroyed with the rest.
    if (!description.vertexStage.module || !description.fragmentStage.module || !pipelineLayout
        || !description.renderPass) {
        resourcesIncomplete = true;
        return;
    }
    // The fragment stage is specialised on the colour codes it will be drawn with (see GuiRender.frag);
    // a change of codes makes the pipeline anew (UpdateRenderResources).
    specializedTransform = settings ? settings->block.colorSpaceTransform : Render::ColorSpaceTransform{};
    // Constant 0 in the shader takes the source code and constant 1 the target code, each read as
    // 4 bytes at its member's offset in specializedTransform. A change in the type of those
    // members must be matched here and in the shader.
    const VkSpecializationMapEntry entries[] = {
        {0, offsetof(Render::ColorSpaceTransform, sourceColorSpace), sizeof(uint32_t)},
        {1, offsetof(Render::ColorSpaceTransform, targetColorSpace), sizeof(uint32_t)},
    };
    // The description holds only a pointer to this local, which in turn points to `entries`, so
    // both must live until CreateQuadPipeline returns.
    const VkSpecializationInfo specialization{2, entries, sizeof specializedTransform, &specializedTransform};
    description.fragmentStage.pSpecializationInfo = &specialization;
    if (CV_VK_CHECK(Render::CreateQuadPipeline(description, pipeline)) != VK_SUCCESS) {
        pipeline = VK_NULL_HANDLE;
        resourcesIncomplete = true;
    }
}

// Sizes the pool by the number of swap chain images: with 3 images it has room for 3 uniform
// buffer descriptors, 3 image samplers and 6 sets.
void VulkanQmlOffscreenRenderer::CreateDescriptorPool()
{
    const uint32_t count = window->GetSwapChainImageCount();
    const VkDescriptorPoolSize sizes[] = {
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, count},
        {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, count},
    };
    VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    info.maxSets = 2 * count;
    info.poolSizeCount = 2;
    info.pPoolSizes = sizes;
    const VkDevice vkDevice = device->logicalDevice;
    // With no swap chain images the sizes would be zero, which Vulkan does not allow for a pool,
    // so the call is skipped and counted as a failure.
    if (count == 0
        || CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateDescriptorPool)(vkDevice, &info, nullptr, &descriptorPool))
            != VK_SUCCESS) {
        descriptorPool = VK_NULL_HANDLE;
        resourcesIncomplete = true;
    }
}

// Allocates one set of each kind from the pool, then points them at their resources. The sets are
// shared by all frames, which is why rewriting one later has to take account of command buffers
// still using it.
void VulkanQmlOffscreenRenderer::CreateDescriptorSets()
{
    if (!descriptorPool || !settingsSetLayout || !textureSetLayout) {
        resourcesIncomplete = true;
        return;
    }
    const VkDevice vkDevice = device->logicalDevice;
    const auto allocate = [this, vkDevice](VkDescriptorSetLayout layout, VkDescriptorSet &set) {
        VkDescriptorSetAllocateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
        info.descriptorPool = descriptorPool;
        info.descriptorSetCount = 1;
        info.pSetLayouts = &layout;
        if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkAllocateDescriptorSets)(vkDevice, &info, &set)) != VK_SUCCESS) {
            set = VK_NULL_HANDLE;
            resourcesIncomplete = true;
        }
    };
    allocate(settingsSetLayout, settingsDescriptorSet);
    allocate(textureSetLayout, textureDescriptorSet);
    // Each of these returns without writing when its set or its resource is missing, so they may
    // be called after a failed allocation or before the scene image exists.
    UpdateTextureDescriptor();
    UpdateSettingsDescriptor();
}

void VulkanQmlOffscreenRenderer::UpdateTextureDescriptor()
{
    // A set must never point at an image that does not exist (minimised window, failed creation).
    if (!textureDescriptorSet || !texture || !texture->descriptor.imageView)
        return;
    const VkDevice vkDevice = device->logicalDevice;
    {
        // A descriptor set must not be written while submitted commands still use it, so the queue
        // is drained first. Vulkan also wants access to a queue serialised, hence the lock, which
        // is held only for the wait.
        auto queueLock = device->LockQueues();
        CV_DEVICE_FUNCTION(vkDevice, vkQueueWaitIdle)(window->GetQueue());
    }
    VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = textureDescriptorSet;
    write.dstBinding = 0;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &texture->descriptor;
    CV_DEVICE_FUNCTION(vkDevice, vkUpdateDescriptorSets)(vkDevice, 1, &write, 0, nullptr);
    textureDescriptorValid = true;
    // Recorded buffers that bound the set are invalid once it is written.
    window->RequestCommandBufferRebuild(-1);
}

void VulkanQmlOffscreenRenderer::UpdateSettingsDescriptor()
{
    // Only the location of the buffer is written here. New values in settings->block reach the
    // shader through the buffer's contents, without another write of the set.
    if (!settingsDescriptorSet || !settings || !settings->buffer.buffer)
        return;
    VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = settingsDescriptorSet;
    write.dstBinding = 0;
    write.dstArrayElement = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC;
    write.pBufferInfo = &settings->buffer.descriptor;
    const VkDevice vkDevice = device->logicalDevice;
    CV_DEVICE_FUNCTION(vkDevice, vkUpdateDescriptorSets)(vkDevice, 1, &write, 0, nullptr);
}

void VulkanQmlOffscreenRenderer::OnRenderPassRecording(uint32_t, VkCommandBuffer *cmdBuffer)
{
    // Any missing piece means that nothing is recorded. The layout test matters because the
    // descriptor promises the shader a readable image, and the last test keeps a pipeline
    // specialised on old colour codes from drawing with new settings: after a change from codes 0
    // and 0 to others, nothing is drawn until the pipeline is made again.
    if (!device || !qmlReady || !resourcesCreated || !pipeline || !settingsDescriptorSet || !textureDescriptorSet
        || !textureDescriptorValid || !vertexBuffer.buffer || !cmdBuffer || !*cmdBuffer
        || texture->GetLayout() != VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL
        || !(settings && specializedTransform == settings->block.colorSpaceTransform))
        return;
    const VkDevice vkDevice = device->logicalDevice;
    const VkCommandBuffer commandBuffer = *cmdBuffer;
    CV_DEVICE_FUNCTION(vkDevice, vkCmdBindPipeline)(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    const VkDescriptorSet sets[] = {settingsDescriptorSet, textureDescriptorSet};
    // The single dynamic offset belongs to the settings set, the only one with a dynamic
    // descriptor; zero reads from the start of the range that descriptor gives.
    const uint32_t dynamicOffset = 0;
    CV_DEVICE_FUNCTION(vkDevice, vkCmdBindDescriptorSets)(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS,
                                                          pipelineLayout, 0, 2, sets, 1, &dynamicOffset);
    const VkDeviceSize offset = 0;
    CV_DEVICE_FUNCTION(vkDevice, vkCmdBindVertexBuffers)(commandBuffer, vertexBinding, 1, &vertexBuffer.buffer,
                                                         &offset);
    const QSize extent = window->GetSwapChainSize();
    if (extent.width() == 0 || extent.height() == 0)
        return;
    // The viewport spans the whole image whatever the areas are, so the scene keeps its place and
    // scale; only the scissor below narrows what is written.
    const VkViewport viewport{0, 0, static_cast<float>(extent.width()), static_cast<float>(extent.height()), 0, 1};
    CV_DEVICE_FUNCTION(vkDevice, vkCmdSetViewport)(commandBuffer, 0, 1, &viewport);
    const VkRect2D whole{{0, 0}, {static_cast<uint32_t>(extent.width()), static_cast<uint32_t>(extent.height())}};
    const std::vector<VkRect2D> &areas = window->GetFrameAreas().GetCompositeAreas();
    // An empty list stands for the whole image. Otherwise the same four-vertex strip is drawn once
    // for each area and cut to it, so a pixel covered by two areas is blended twice, which shows
    // where the scene is translucent. The conditional yields a vector by value, which the loop
    // keeps alive while it runs.
    for (const VkRect2D &area : areas.empty() ? std::vector<VkRect2D>{whole} : areas) {
        CV_DEVICE_FUNCTION(vkDevice, vkCmdSetScissor)(commandBuffer, 0, 1, &area);
        CV_DEVICE_FUNCTION(vkDevice, vkCmdDraw)(commandBuffer, 4, 1, 0, 0);
    }
}

bool VulkanQmlOffscreenRenderer::CanCopyScene() const
{
    // The compositing shader passes colours through unchanged for this pair of codes (GuiRender.frag).
    const bool unconverted = settings && settings->block.colorSpaceTransform.sourceColorSpace == 0
        && settings->block.colorSpaceTransform.targetColorSpace == 0;
    // An image copy neither scales, blends nor converts, so size and format have to match exactly:
    // an 800 by 600 scene cannot be copied for a window that has become 801 by 600, and has to be
    // drawn instead.
    const QSize extent = window->GetSwapChainSize();
    return device && qmlReady && resourcesCreated && !resourcesIncomplete && unconverted && texture
        && texture->GetImage() && texture->GetLayout() == VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL
        && texture->format == window->GetSurfaceFormat().format && !extent.isEmpty()
        && texture->width == static_cast<uint32_t>(extent.width())
        && texture->height == static_cast<uint32_t>(extent.height());
}

namespace {

// Moves `target` from `from` to the transfer layout and copies the scene image into `regions` of it.
void RecordSceneRegionsCopy(const Render::Device &device, Render::Texture &scene, VkCommandBuffer commandBuffer,
                            VkImage target, VkImageLayout from, const std::vector<VkImageCopy> &regions)
{
    const VkDevice vkDevice = device.logicalDevice;
    // The submission waits for the acquired image at the colour output stage; the move waits there too.
    const VkImageMemoryBarrier barrier = Render::VulkanTools::ColorImageBarrier(
        target, from, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0, VK_ACCESS_TRANSFER_WRITE_BIT);
    CV_DEVICE_FUNCTION(vkDevice, vkCmdPipelineBarrier)(commandBuffer, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                                                       VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr, 1,
                                                       &barrier);
    // The move above is recorded even when there is nothing to copy, because both callers count on
    // the target being in the transfer layout afterwards.
    if (regions.empty())
        return;
    // The scene image is moved to be a copy source and then back to the shader-read layout, the
    // one CanCopyScene and OnRenderPassRecording require.
    scene.RecordSetLayout(commandBuffer, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    CV_DEVICE_FUNCTION(vkDevice, vkCmdCopyImage)(commandBuffer, scene.GetImage(), VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                                                 target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                                 static_cast<uint32_t>(regions.size()), regions.data());
    scene.RecordSetLayout(commandBuffer, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
}

// The copy regions of `areas`, cut to the scene image: the areas are the swap chain's, which has its size.
std::vector<VkImageCopy> SceneCopyRegions(const Render::Texture &scene, const std::vector<VkRect2D> &areas)
{
    std::vector<VkImageCopy> regions;
    VkImageCopy region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    for (const VkRect2D &area : areas) {
        // The start is clamped first, so the subtractions below cannot wrap around. For a scene
        // 1920 wide, an area at x 1900 with width 50 is cut to min(50, 20) = 20, and one starting
        // at 1920 or beyond gets width 0 and is dropped, since a copy region must not be empty.
        const int32_t x = std::clamp<int32_t>(area.offset.x, 0, int32_t(scene.width));
        const int32_t y = std::clamp<int32_t>(area.offset.y, 0, int32_t(scene.height));
        const uint32_t width = std::min<uint32_t>(area.extent.width, scene.width - uint32_t(x));
        const uint32_t height = std::min<uint32_t>(area.extent.height, scene.height - uint32_t(y));
        if (width == 0 || height == 0)
            continue;
        // Source and destination offsets are the same because scene and swap chain image cover
        // each other pixel for pixel.
        region.srcOffset = region.dstOffset = {x, y, 0};
        region.extent = {width, height, 1};
        regions.push_back(region);
    }
    return regions;
}

} // namespace

void VulkanQmlOffscreenRenderer::RecordSceneCopy(VkCommandBuffer commandBuffer, VkImage target,
                                                 const std::vector<VkRect2D> &areas)
{
    // A whole copy discards what the image held; a partial one keeps it.
    const std::vector<VkRect2D> whole{{{0, 0}, {texture->width, texture->height}}};
    // The old layout decides what survives: moving from UNDEFINED lets the driver drop the
    // contents, while PRESENT_SRC keeps them and is correct only for an image that has been
    // presented. An empty `areas` therefore means a whole copy here, unlike in
    // RecordSceneCopyForPass.
    RecordSceneRegionsCopy(*device, *texture, commandBuffer, target,
                           areas.empty() ? VK_IMAGE_LAYOUT_UNDEFINED : VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                           SceneCopyRegions(*texture, areas.empty() ? whole : areas));
    // Makes the copy's writes available and hands the image over for presentation. No destination
    // access is named, because the presentation engine's reads are ordered by the semaphore that
    // the present waits on.
    const VkImageMemoryBarrier barrier =
        Render::VulkanTools::ColorImageBarrier(target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                               VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, VK_ACCESS_TRANSFER_WRITE_BIT, 0);
    const VkDevice vkDevice = device->logicalDevice;
    CV_DEVICE_FUNCTION(vkDevice, vkCmdPipelineBarrier)(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                                       VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0, 0, nullptr, 0, nullptr,
                                                       1, &barrier);
}

void VulkanQmlOffscreenRenderer::RecordSceneCopyForPass(VkCommandBuffer commandBuffer, VkImage target, bool keepsImage,
                                                        const std::vector<VkRect2D> &areas)
{
    // A render pass that loads the image takes it from here; its dependency waits for the copy.
    RecordSceneRegionsCopy(*device, *texture, commandBuffer, target,
                           keepsImage ? VK_IMAGE_LAYOUT_PRESENT_SRC_KHR : VK_IMAGE_LAYOUT_UNDEFINED,
                           SceneCopyRegions(*texture, areas));
}

// Takes down everything except the vertex buffer and leaves each handle null, so that a second
// call finds nothing to destroy and creation can start afresh.
void VulkanQmlOffscreenRenderer::DestroyRenderResources()
{
    if (!device)
        return;
    const VkDevice vkDevice = device->logicalDevice;
    {
        // None of the objects below may be destroyed while the GPU still uses them. Waiting for
        // the device counts as access to all its queues, so they are locked for the wait.
        auto queueLock = device->LockQueues();
        CV_DEVICE_FUNCTION(vkDevice, vkDeviceWaitIdle)(vkDevice);
    }
    if (pipeline) {
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyPipeline)(vkDevice, pipeline, nullptr);
        pipeline = VK_NULL_HANDLE;
    }
    if (pipelineLayout) {
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyPipelineLayout)(vkDevice, pipelineLayout, nullptr);
        pipelineLayout = VK_NULL_HANDLE;
    }
    for (VkDescriptorSetLayout *layout : {&settingsSetLayout, &textureSetLayout}) {
        if (*layout)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyDescriptorSetLayout)(vkDevice, *layout, nullptr);
        *layout = VK_NULL_HANDLE;
    }
    // The sets are not freed one by one: destroying the pool frees them, and the handles are
    // cleared so that nothing binds or writes them afterwards.
    settingsDescriptorSet = VK_NULL_HANDLE;
    textureDescriptorSet = VK_NULL_HANDLE;
    textureDescriptorValid = false;
    if (descriptorPool) {
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyDescriptorPool)(vkDevice, descriptorPool, nullptr);
        descriptorPool = VK_NULL_HANDLE;
    }
    if (pipelineCache) {
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyPipelineCache)(vkDevice, pipelineCache, nullptr);
        pipelineCache = VK_NULL_HANDLE;
    }
    for (VkShaderModule module : shaderModules)
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyShaderModule)(vkDevice, module, nullptr);
    shaderModules.clear();
    if (settings) {
        settings->buffer.Destroy();
        settings.reset();
    }
    // Qt Quick is given an empty target before the scene image is destroyed, so that it does not
    // keep a reference to an image that is gone.
    setRenderTarget(QQuickRenderTarget());
    if (texture) {
        texture->Destroy();
        texture.reset();
    }
    // Back to the member's initial value, since the tracked layout described an image that no
    // longer exists.
    sceneImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
}

// Full release, for when the device itself is let go. The resourcesCreated flag keeps the rest
// from being torn down twice, and the vertex buffer, which DestroyRenderResources leaves in place,
// goes last.
void VulkanQmlOffscreenRenderer::ReleaseVulkanResources()
{
    if (!device)
        return;
    if (resourcesCreated) {
        DestroyRenderResources();
        resourcesCreated = false;
    }
    vertexBuffer.Destroy();
}
