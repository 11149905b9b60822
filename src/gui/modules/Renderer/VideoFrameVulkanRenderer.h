#pragma once

#include "components/VideoFrame/RenderTarget.h"

#include "Corvanta/RateMeter.h"
#include "Corvanta/Render/Buffer.h"
#include "Corvanta/Render/RenderSettingsType.h"
#include "Corvanta/Render/RenderSettingsVideo.h"
#include "Corvanta/Render/Texture.h"
#include "Corvanta/Render/VideoFrameFormat.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <vulkan/vulkan.h>

#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class RenderFrameSource;
class VulkanWindow;
namespace Corvanta {
class VideoFrameBuffer;
}
namespace Corvanta::Render {
class Device;
}

// Draws the pictures of one video item into its window's render pass. Driven by the window's render
// signals on the GUI thread: it takes the item's next picture and copies its planes into staging
// buffers, keeps per-image textures, uniform buffers and descriptor sets up to date, records the copies
// into the textures with the window's transfer commands and draws the picture into each target
// rectangle of the z order being recorded.
class VideoFrameVulkanRenderer : public QObject {
    Q_OBJECT
public:
    explicit VideoFrameVulkanRenderer(RenderFrameSource *controller);
    ~VideoFrameVulkanRenderer() override;

    void AttachToWindow(VulkanWindow *window);
    void SetVideoEnabled(bool enabled) { videoEnabled = enabled; }
    void SetAdditionalRenderTarget(const RenderTarget &target);

    int GetMaxRenderTargetWidth() const;
    int GetMaxRenderTargetHeight() const;
    Corvanta::Render::VideoFrameFormat GetRenderFormat() const;
    Corvanta::VideoColorCharacteristics GetRenderColorCharacteristics() const;
    RateMeasurement GetRenderPassRate() const { return renderPassRate; }
    RateMeasurement GetDisplayFrameRate() const { return displayFrameRate; }
    Corvanta::Render::RenderSettingsType GetSettingsType() const { return settingsType; }
    // The picture being shown; for the debug overlay and measurements.
    std::shared_ptr<Corvanta::VideoFrameBuffer> GetCurrentFrame() const { return currentFrame; }

signals:
    void FrameChanged();

public slots:
    void WillRecreateSwapChainIfNeeded();
    void WillRender(uint32_t fbIndex, bool isRenderPassUpdated);
    void OnTransferRecording(uint32_t fbIndex, VkCommandBuffer *cmdBuffer);
    void OnRenderPassRecording(uint32_t fbIndex, VkCommandBuffer *cmdBuffer, int order);

private:
    struct PerImageSettings {
        Corvanta::Render::RenderSettingsYUV16 yuv16;
        Corvanta::Render::RenderSettingsYUV8 yuv8;
        Corvanta::Render::RenderSettingsRGB8 rgb8;
        bool changed = false;
        Corvanta::Render::Buffer uniformBuffer;
    };
    struct PerImageTextures {
        int64_t frameNumber = -1;
        Corvanta::Render::Texture rgb;
        Corvanta::Render::Texture y;
        Corvanta::Render::Texture u;
        Corvanta::Render::Texture v;
    };
    struct TargetGeometry {
        float x = 0, y = 0, width = 0, height = 0;
        float clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
        bool visible = false;
        int32_t videoScaleMode = 0;
        int32_t zOrder = 0;
        friend bool operator==(const TargetGeometry &, const TargetGeometry &) = default;
    };
    // The codes of a settings block that the video pipeline is specialised on, so that a software
    // rasteriser runs only the one decode and conversion (see VideoFrameSpecialization.glsl).
    struct Specialization {
        uint32_t sourceColorSpace = 0;
        uint32_t targetColorSpace = 0;
        uint32_t toneMapping = 0;
        uint32_t matrix = 0;
        uint32_t fullRange = 0;
        uint32_t bitDepth = 0;
        friend bool operator==(const Specialization &, const Specialization &) = default;
    };

    // Pictures (VideoFrameVulkanRendererUpload.cpp).
    void UploadFrame();
    bool EnsureStagingBuffer(int index, VkDeviceSize size);
    void UpdateRenderTargets();
    void UpdateRenderResources(uint32_t imageIndex, bool forced);
    bool SetUpTextures(PerImageTextures &textures);
    // The result of ending the layout command buffer; success when there was none to end.
    VkResult TransitionTextures(uint32_t imageIndex, PerImageTextures &textures, bool forced);
    void UpdateTextureDescriptors(uint32_t imageIndex);
    void UpdateSettingsDescriptor(uint32_t imageIndex);
    void InvalidateCommandBuffers(int imageIndex);

    // Vulkan objects (VideoFrameVulkanRendererPipeline.cpp).
    void Rebuild();
    void CreatePipelineCache();
    void CreateDescriptorSetLayout();
    void CreateRasterPipeline();
    VkResult CreatePipeline(VkShaderModule vertex, VkShaderModule fragment, VkPipelineLayout layout,
                            VkPipeline &pipeline, const VkSpecializationInfo *specializationInfo = nullptr);
    Specialization SpecializationOf(const PerImageSettings &settings) const;
    Specialization CurrentSpecialization() const;
    bool FillRenderSettings(PerImageSettings &settings, bool forced, const void *&block, VkDeviceSize &blockSize) const;
    void CreateDescriptorPool();
    void CreateDescriptorSets();
    void ReleasePipelines();
    void ReleaseAll();
    std::vector<Corvanta::Render::Texture *> TexturesOfType(PerImageTextures &textures) const;

    // Drawing (VideoFrameVulkanRendererDraw.cpp).
    void DrawTargetRect(VkCommandBuffer commandBuffer, const QRectF &rect, const TargetGeometry &geometry);

    QPointer<RenderFrameSource> controller;
    std::mutex targetMutex;
    RenderTarget additionalTarget;
    QPointer<VulkanWindow> window;
    bool resourcesReady = false;
    std::shared_ptr<Corvanta::Render::Device> device;
    VkPipelineCache pipelineCache = VK_NULL_HANDLE;
    VkPipeline videoPipeline = VK_NULL_HANDLE;
    Specialization videoPipelineSpecialization;
    VkPipeline backgroundPipeline = VK_NULL_HANDLE;
    VkPipelineLayout videoPipelineLayout = VK_NULL_HANDLE;
    VkPipelineLayout backgroundPipelineLayout = VK_NULL_HANDLE;
    uint32_t vertexBinding = 0;
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    std::vector<VkDescriptorSet> settingsSets;
    std::vector<VkDescriptorSet> textureSets;
    VkDescriptorSetLayout settingsSetLayout = VK_NULL_HANDLE;
    VkDescriptorSetLayout textureSetLayout = VK_NULL_HANDLE;
    std::vector<VkShaderModule> shaderModules;
    Corvanta::Render::Buffer vertexBuffer;
    Corvanta::Render::RenderSettingsType settingsType = Corvanta::Render::RenderSettingsType::None;
    std::vector<std::unique_ptr<PerImageSettings>> perImageSettings;
    std::vector<std::unique_ptr<PerImageTextures>> perImageTextures;
    std::shared_ptr<Corvanta::VideoFrameBuffer> currentFrame;
    bool newFrame = false;
    Corvanta::Render::Buffer stagingBuffers[3];
    std::vector<VkCommandBuffer> layoutCommandBuffers;
    std::atomic<bool> videoEnabled{true};
    RateMeter renderPassMeter;
    RateMeasurement renderPassRate;
    RateMeter displayFrameMeter;
    RateMeasurement displayFrameRate;
    float frameWidth = 0;
    float frameHeight = 0;
    float devicePixelRatio = 1.0f;
    std::vector<TargetGeometry> targetGeometries;
    std::vector<TargetGeometry> measuredGeometries;
};
