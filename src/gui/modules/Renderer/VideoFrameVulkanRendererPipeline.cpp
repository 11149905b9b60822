// The video renderer's Vulkan objects: pipelines, layouts, descriptor sets, per-image buffers; made
// and released together whenever the kind of picture or the window's render pass changes.
#include "VideoFrameVulkanRenderer.h"

#include "modules/Renderer/PlaneCopier.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/QuadPipeline.h"
#include "Corvanta/Render/RenderUtils.h"
#include "Corvanta/Render/VulkanTools.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <array>
#include <cstddef>

namespace {

using Corvanta::Render::RenderSettingsType;

// The leading ":/" is Qt's prefix for compiled-in resources. File names are appended directly, so
// the slash at the end is needed.
constexpr const char *ShaderPath = ":/corvanta/gui/resources/shaders/";
// The full-window quad, drawn as a triangle strip; each target sets its own viewport.
constexpr float VideoFrameRendererQuadVertices[8] = {-1, -1, 1, -1, -1, 1, 1, 1};

// Gives null for a type without a shader, on which CreateRasterPipeline stops before it loads
// anything.
const char *FragmentShaderFor(RenderSettingsType type)
{
    switch (type) {
    case RenderSettingsType::RGB8: return "VideoFrameRGB8.frag.spv";
    case RenderSettingsType::YUV8: return "VideoFrameYUV8.frag.spv";
    case RenderSettingsType::YUV16: return "VideoFrameYUV16.frag.spv";
    default: return nullptr;
    }
}

// RGB is sampled from one texture, YUV from two: a luma plane and a chroma plane that holds both
// components. The layout gets bindings 0 up to this count less one.
uint32_t TextureBindingCount(RenderSettingsType type)
{
    return type == RenderSettingsType::RGB8 ? 1 : 2;
}

} // namespace

// Expects that ReleasePipelines has run if the objects existed before: apart from the sampler, the
// create steps overwrite their handles without destroying what these held. The vertex buffer, the
// slots and the sampler are kept and reused.
void VideoFrameVulkanRenderer::Rebuild()
{
    if (!vertexBuffer.buffer)
        CV_VK_CHECK(vertexBuffer.Create(device, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
                                        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                        sizeof(VideoFrameRendererQuadVertices), VideoFrameRendererQuadVertices));
    const size_t imageCount = window->GetSwapChainImageCount();
    perImageSettings.resize(imageCount);
    for (size_t image = 0; image < imageCount; ++image) {
        // The per-image object is kept, but its uniform buffer is made again because the size of
        // the block depends on settingsType.
        if (!perImageSettings[image])
            perImageSettings[image] = std::make_unique<PerImageSettings>();
        auto &buffer = perImageSettings[image]->uniformBuffer;
        buffer.Destroy();
        // Mapped for its life: each frame at most copies the changed block into it.
        if (Corvanta::Render::RenderUtils::CreateSettingsBuffer(device, buffer, settingsType) == VK_SUCCESS)
            CV_VK_CHECK(buffer.Map());
        UpdateRenderResources(static_cast<uint32_t>(image), true);
    }
    // Every image gets its own slot in the worst case, and one more is always free to write.
    pictureSlots.resize(imageCount + 1);
    for (auto &slot : pictureSlots)
        if (!slot)
            slot = std::make_unique<Slot>();
    // No image has a picture yet; until a slot is assigned, draws show the bands alone.
    imageSlots.assign(imageCount, -1);
    imageDrawsPlanes.assign(imageCount, 0);
    const bool sixteenBit = settingsType == RenderSettingsType::YUV16;
    // These are the formats for the first plane; the second has the same depth with two channels,
    // so YUV16 pairs R16 with R16G16.
    const VkFormat planeFormat = settingsType == RenderSettingsType::RGB8 ? VK_FORMAT_R8G8B8A8_UNORM
        : sixteenBit                                                  ? VK_FORMAT_R16_UNORM
                                                                      : VK_FORMAT_R8_UNORM;
    const VkFormat chromaFormat = sixteenBit ? VK_FORMAT_R16G16_UNORM : VK_FORMAT_R8G8_UNORM;
    // RGB has no chroma plane, so its first format decides alone; for YUV both formats must allow
    // direct writes.
    directPlanes = VideoPlaneImage::CanWriteDirectly(*device, planeFormat)
        && (settingsType == RenderSettingsType::RGB8 || VideoPlaneImage::CanWriteDirectly(*device, chromaFormat));
    // The order follows the dependencies: the pipelines need the layouts and take the cache, and
    // the sets need the layouts and the pool. A step that fails leaves its handle null, and later
    // steps and draws test for that.
    CreateSampler();
    CreatePipelineCache();
    CreateDescriptorSetLayout();
    CreateRasterPipeline();
    CreateDescriptorPool();
    CreateDescriptorSets();
    // Tells that the steps have run, not that each succeeded, which is why OnRenderPassRecording
    // still checks the pipelines and sets it uses.
    resourcesReady = true;
    InvalidateCommandBuffers(-1);
}

void VideoFrameVulkanRenderer::CreateSampler()
{
    // The sampler does not depend on the kind of picture or the render pass. ReleasePipelines
    // leaves it alone, and it lives until ReleaseAll.
    if (sampler)
        return;
    const VkSamplerCreateInfo info = Corvanta::Render::VulkanTools::LinearClampSamplerInfo();
    const VkDevice vkDevice = device->logicalDevice;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateSampler)(vkDevice, &info, nullptr, &sampler)) != VK_SUCCESS)
        sampler = VK_NULL_HANDLE;
}

void VideoFrameVulkanRenderer::CreatePipelineCache()
{
    // The cache starts without initial data and serves the two pipelines made in this round.
    // Vulkan also accepts a null cache, so a failure here does not rule out the pipelines.
    VkPipelineCacheCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO};
    const VkDevice vkDevice = device->logicalDevice;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreatePipelineCache)(vkDevice, &info, nullptr, &pipelineCache))
        != VK_SUCCESS)
        pipelineCache = VK_NULL_HANDLE;
}

void VideoFrameVulkanRenderer::CreateDescriptorSetLayout()
{
    const VkDevice vkDevice = device->logicalDevice;
    // Settings sit in a set of their own, apart from the textures: settings belong to a swapchain
    // image, textures to a picture slot, and a draw can pair any image with any slot. The dynamic
    // type is what makes each bind pass an offset.
    VkDescriptorSetLayoutBinding settingsBinding{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 1,
                                                 VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
    VkDescriptorSetLayoutCreateInfo settingsInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    settingsInfo.bindingCount = 1;
    settingsInfo.pBindings = &settingsBinding;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateDescriptorSetLayout)(vkDevice, &settingsInfo, nullptr,
                                                                             &settingsSetLayout))
        != VK_SUCCESS)
        settingsSetLayout = VK_NULL_HANDLE;

    std::vector<VkDescriptorSetLayoutBinding> textureBindings;
    // The count must agree with the textures that the fragment shader for this type samples:
    // binding 0 for RGB, bindings 0 and 1 for YUV.
    for (uint32_t binding = 0; binding < TextureBindingCount(settingsType); ++binding)
        textureBindings.push_back({binding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT,
                                   nullptr});
    VkDescriptorSetLayoutCreateInfo textureInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    textureInfo.bindingCount = static_cast<uint32_t>(textureBindings.size());
    textureInfo.pBindings = textureBindings.data();
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateDescriptorSetLayout)(vkDevice, &textureInfo, nullptr,
                                                                             &textureSetLayout))
        != VK_SUCCESS)
        textureSetLayout = VK_NULL_HANDLE;
    // Without both set layouts no pipeline layout is made; CreateRasterPipeline and
    // CreateDescriptorSets then return early too.
    if (!settingsSetLayout || !textureSetLayout)
        return;

    // The array index becomes the set number in the shaders, and draws bind their sets in the same
    // order.
    const std::array<VkDescriptorSetLayout, 2> videoLayouts{settingsSetLayout, textureSetLayout};
    VkPipelineLayoutCreateInfo videoInfo{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    videoInfo.setLayoutCount = 2;
    videoInfo.pSetLayouts = videoLayouts.data();
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreatePipelineLayout)(vkDevice, &videoInfo, nullptr,
                                                                        &videoPipelineLayout))
        != VK_SUCCESS)
        videoPipelineLayout = VK_NULL_HANDLE;
    // The background layout holds the settings set alone, so bands can be drawn while there is no
    // picture to bind.
    VkPipelineLayoutCreateInfo backgroundInfo{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    backgroundInfo.setLayoutCount = 1;
    backgroundInfo.pSetLayouts = &settingsSetLayout;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreatePipelineLayout)(vkDevice, &backgroundInfo, nullptr,
                                                                        &backgroundPipelineLayout))
        != VK_SUCCESS)
        backgroundPipelineLayout = VK_NULL_HANDLE;
}

void VideoFrameVulkanRenderer::CreateRasterPipeline()
{
    // With no kind of picture chosen, an error is passed to the check macro and both pipelines
    // stay null.
    if (settingsType == RenderSettingsType::None) {
        CV_VK_CHECK(VK_ERROR_INITIALIZATION_FAILED);
        return;
    }
    const char *fragment = FragmentShaderFor(settingsType);
    if (!fragment || !videoPipelineLayout || !backgroundPipelineLayout)
        return;
    const VkDevice vkDevice = device->logicalDevice;
    const std::string base = ShaderPath;
    // Each module that loads is also put into shaderModules, through which ReleasePipelines
    // destroys it; a failed load returns null and is not listed.
    const auto load = [&](const std::string &name) {
        VkShaderModule module = Corvanta::Render::VulkanTools::LoadShaderModule(vkDevice, base + name);
        if (module)
            shaderModules.push_back(module);
        return module;
    };
    const VkShaderModule vertexModule = load("VideoFrame.vert.spv");
    const VkShaderModule videoModule = load(fragment);
    const VkShaderModule backgroundModule = load("VideoFrameFillBackground.frag.spv");
    // Both pipelines need the vertex shader. The fragment shaders are tested one by one below, so
    // a missing one costs its own pipeline and leaves the other usable.
    if (!vertexModule)
        return;
    // Kept in a member, so the constants that the video pipeline was built with can still be read
    // after this method returns.
    videoPipelineSpecialization = CurrentSpecialization();
    // Constant ids 0 to 6 must match those in the fragment shaders. Each entry reads 4 bytes at
    // its field's offset, so the fields must stay 32 bits wide.
    const VkSpecializationMapEntry entries[] = {
        {0, offsetof(Specialization, sourceColorSpace), sizeof(uint32_t)},
        {1, offsetof(Specialization, targetColorSpace), sizeof(uint32_t)},
        {2, offsetof(Specialization, toneMapping), sizeof(uint32_t)},
        {3, offsetof(Specialization, matrix), sizeof(uint32_t)},
        {4, offsetof(Specialization, fullRange), sizeof(uint32_t)},
        {5, offsetof(Specialization, bitDepth), sizeof(uint32_t)},
        {6, offsetof(Specialization, disabled), sizeof(uint32_t)},
    };
    // The 7 is the length of `entries`; a new constant needs a new entry and a higher count here,
    // or it is not passed on.
    const VkSpecializationInfo specialization{7, entries, sizeof videoPipelineSpecialization,
                                              &videoPipelineSpecialization};
    if (videoModule
        && CV_VK_CHECK(CreatePipeline(vertexModule, videoModule, videoPipelineLayout, videoPipeline, &specialization))
            != VK_SUCCESS)
        videoPipeline = VK_NULL_HANDLE;
    if (backgroundModule
        && CV_VK_CHECK(CreatePipeline(vertexModule, backgroundModule, backgroundPipelineLayout, backgroundPipeline))
            != VK_SUCCESS)
        backgroundPipeline = VK_NULL_HANDLE;
}

// Builds either pipeline; the callers differ in fragment shader, layout and constants, while
// vertex stage, vertex binding, cache and blending are shared.
VkResult VideoFrameVulkanRenderer::CreatePipeline(VkShaderModule vertex, VkShaderModule fragment,
                                                  VkPipelineLayout layout, VkPipeline &pipeline,
                                                  const VkSpecializationInfo *specializationInfo)
{
    Corvanta::Render::QuadPipelineDescription description;
    description.device = device->logicalDevice;
    // A pipeline can be used only in render passes compatible with the one it was made for, so a
    // new window render pass calls for new pipelines.
    description.renderPass = window->GetRenderPass();
    description.layout = layout;
    description.cache = pipelineCache;
    description.vertexStage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0,
                               VK_SHADER_STAGE_VERTEX_BIT, vertex, "main", nullptr};
    description.fragmentStage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0,
                                 VK_SHADER_STAGE_FRAGMENT_BIT, fragment, "main", specializationInfo};
    description.vertexBinding = vertexBinding;
    // Video is opaque: it replaces what lies below in its layer.
    description.premultipliedBlending = false;
    return Corvanta::Render::CreateQuadPipeline(description, pipeline);
}

VideoFrameVulkanRenderer::Specialization VideoFrameVulkanRenderer::SpecializationOf(const PerImageSettings &settings) const
{
    // The settings blocks are different types with equally named members, hence a generic lambda.
    // The decode parameters are passed apart because the RGB block has none and hands over a
    // default value instead.
    const auto of = [](const auto &block, const Corvanta::Render::LumaChromaDecodeParameters &decode) {
        return Specialization{block.colorSpaceTransform.sourceColorSpace, block.colorSpaceTransform.targetColorSpace,
                              block.toneMapping.enabled, decode.matrix, decode.isFullRange, decode.bitDepth,
                              block.disabled};
    };
    // Only the block that belongs to settingsType is read; with no type set, the result is a
    // default Specialization.
    switch (settingsType) {
    case RenderSettingsType::RGB8: return of(settings.rgb8, {});
    case RenderSettingsType::YUV8: return of(settings.yuv8, settings.yuv8.lumaChromaDecode);
    case RenderSettingsType::YUV16: return of(settings.yuv16, settings.yuv16.lumaChromaDecode);
    default: return {};
    }
}

void VideoFrameVulkanRenderer::CreateDescriptorPool()
{
    const uint32_t count = window->GetSwapChainImageCount();
    const uint32_t slotCount = static_cast<uint32_t>(pictureSlots.size());
    // With 3 images and 4 slots this gives 3 uniform descriptors, 12 sampler descriptors and,
    // below, 7 sets. Three samplers per slot cover the one or two bindings of a texture set.
    const std::array<VkDescriptorPoolSize, 2> sizes{{{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, count},
                                                     {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 3 * slotCount}}};
    VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    // One settings set per image and one texture set per slot. No flag for freeing single sets is
    // given, so the sets live exactly as long as the pool.
    info.maxSets = count + slotCount;
    info.poolSizeCount = static_cast<uint32_t>(sizes.size());
    info.pPoolSizes = sizes.data();
    const VkDevice vkDevice = device->logicalDevice;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateDescriptorPool)(vkDevice, &info, nullptr, &descriptorPool))
        != VK_SUCCESS)
        descriptorPool = VK_NULL_HANDLE;
}

void VideoFrameVulkanRenderer::CreateDescriptorSets()
{
    if (!descriptorPool || !settingsSetLayout || !textureSetLayout)
        return;
    const uint32_t count = window->GetSwapChainImageCount();
    const VkDevice vkDevice = device->logicalDevice;
    const auto allocate = [&](VkDescriptorSetLayout layout, uint32_t setCount, VkDescriptorSet *sets) {
        // Vulkan wants one layout entry for each set, even if all are the same, so the layout is
        // repeated setCount times.
        const std::vector<VkDescriptorSetLayout> layouts(setCount, layout);
        VkDescriptorSetAllocateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
        info.descriptorPool = descriptorPool;
        info.descriptorSetCount = setCount;
        info.pSetLayouts = layouts.data();
        return CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkAllocateDescriptorSets)(vkDevice, &info, sets)) == VK_SUCCESS;
    };
    settingsSets.assign(count, VK_NULL_HANDLE);
    // The cleared vector makes haveSettings false in OnRenderPassRecording, which then draws
    // neither bands nor picture from the planes.
    if (!allocate(settingsSetLayout, count, settingsSets.data()))
        settingsSets.clear();
    std::vector<VkDescriptorSet> textureSets(pictureSlots.size(), VK_NULL_HANDLE);
    // With null sets the slots remain, but a target that would be drawn from the planes is
    // skipped.
    if (!allocate(textureSetLayout, static_cast<uint32_t>(pictureSlots.size()), textureSets.data()))
        textureSets.assign(pictureSlots.size(), VK_NULL_HANDLE);
    // A new set points at no image yet. Clearing descriptorsWritten keeps draws from binding it
    // before its descriptors are written.
    for (size_t slot = 0; slot < pictureSlots.size(); ++slot) {
        pictureSlots[slot]->textureSet = textureSets[slot];
        // Its planes may be kept, but it is written anew before any image samples it.
        pictureSlots[slot]->picture = 0;
        pictureSlots[slot]->descriptorsWritten = false;
    }
    for (uint32_t image = 0; image < count; ++image)
        UpdateSettingsDescriptor(image);
}

// Destroys what Rebuild makes for one kind of picture and render pass, but keeps the slots
// themselves, the buffers and the sampler. It can be called twice, since the handles are nulled
// and the lists emptied.
void VideoFrameVulkanRenderer::ReleasePipelines()
{
    if (!device)
        return;
    const VkDevice vkDevice = device->logicalDevice;
    // No copy may still write into the planes that go.
    if (window)
        window->GetPlaneCopier().Wait();
    {
        // Vulkan requires that no other thread uses the device's queues during vkDeviceWaitIdle,
        // hence the lock. The inner scope gives it back before the destruction starts.
        auto lock = device->LockQueues();
        CV_DEVICE_FUNCTION(vkDevice, vkDeviceWaitIdle)(vkDevice);
    }
    for (auto &slot : pictureSlots) {
        // Command buffers may be freed only when the GPU has finished with them, so this has to
        // follow the wait.
        if (slot->commands)
            CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->graphicsCommandPool, 1, &slot->commands);
        slot->commands = VK_NULL_HANDLE;
        slot->textureSet = VK_NULL_HANDLE;
        slot->picture = 0;
        slot->unwrittenPlanes.reset();
    }
    // The length is kept and the entries are reset, so no image refers to a slot whose picture was
    // just given up.
    imageSlots.assign(imageSlots.size(), -1);
    // Nulling the handle is what lets a later call pass over it, and what the null checks of the
    // create and draw steps rely on.
    const auto destroy = [&](auto function, auto &handle) {
        if (handle)
            function(vkDevice, handle, nullptr);
        handle = VK_NULL_HANDLE;
    };
    destroy(CV_DEVICE_FUNCTION(vkDevice, vkDestroyPipeline), videoPipeline);
    destroy(CV_DEVICE_FUNCTION(vkDevice, vkDestroyPipelineLayout), videoPipelineLayout);
    destroy(CV_DEVICE_FUNCTION(vkDevice, vkDestroyPipeline), backgroundPipeline);
    destroy(CV_DEVICE_FUNCTION(vkDevice, vkDestroyPipelineLayout), backgroundPipelineLayout);
    destroy(CV_DEVICE_FUNCTION(vkDevice, vkDestroyDescriptorSetLayout), settingsSetLayout);
    // The sets are not freed one by one; destroying the pool below frees them, so the old handles
    // must not be kept.
    settingsSets.clear();
    destroy(CV_DEVICE_FUNCTION(vkDevice, vkDestroyDescriptorSetLayout), textureSetLayout);
    destroy(CV_DEVICE_FUNCTION(vkDevice, vkDestroyDescriptorPool), descriptorPool);
    destroy(CV_DEVICE_FUNCTION(vkDevice, vkDestroyPipelineCache), pipelineCache);
    // Modules are needed only while pipelines are being created, and could go in any order
    // relative to them.
    for (VkShaderModule module : shaderModules)
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyShaderModule)(vkDevice, module, nullptr);
    shaderModules.clear();
    // From here on OnRenderPassRecording returns before it touches a handle, until Rebuild sets
    // this again.
    resourcesReady = false;
}

void VideoFrameVulkanRenderer::ReleaseAll()
{
    // Pipelines go with their own wait; buffers and textures may be read by a frame still in flight.
    ReleasePipelines();
    // These come after ReleasePipelines because its wait for the idle device is what ends their
    // use by the GPU.
    vertexBuffer.Destroy();
    perImageSettings.clear();
    pictureSlots.clear();
    imageSlots.clear();
    imageDrawsPlanes.clear();
    // A sampler that exists implies a device, since CreateSampler made it from one; without a
    // device ReleasePipelines has returned early and this is skipped.
    if (sampler)
        CV_DEVICE_FUNCTION(device->logicalDevice, vkDestroySampler)(device->logicalDevice, sampler, nullptr);
    sampler = VK_NULL_HANDLE;
    settingsType = RenderSettingsType::None;
    functions = {};
    // The device goes last because destroying the sampler still needs its logical device. A null
    // device also stops later draws and makes ReleasePipelines return at once.
    device.reset();
}
