#pragma once

#include "modules/Renderer/SceneDrawnAreas.h"
#include "modules/Renderer/VulkanQmlOffscreenRendererTargets.h"

#include "Corvanta/Render/Buffer.h"
#include "Corvanta/Render/RenderSettingsGui.h"

#include <vulkan/vulkan.h>

#include <QQmlComponent>
#include <QQuickWindow>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;
class QmlVulkanRenderControl;
class VulkanWindow;

namespace Corvanta {
struct VideoColorCharacteristics;
}

namespace Corvanta::Render {
class Device;
class Texture;
} // namespace Corvanta::Render

// The colour settings of the compositing shader and the uniform buffer they are copied into.
struct GuiSettingsBuffer {
    Corvanta::Render::RenderSettingsGui block{};
    bool changed = false;
    Corvanta::Render::Buffer buffer;
};

// A Vulkan window's QML scene: a hidden Qt Quick window, driven by the window's frame loop through a
// render control, that renders into an offscreen image on the window's device and queue. The image is
// drawn over the window's video layers as the last draw of its render pass (premultiplied alpha, so
// the video shows wherever the scene is transparent).
class VulkanQmlOffscreenRenderer : public QQuickWindow {
    Q_OBJECT
public:
    VulkanQmlOffscreenRenderer(const QUrl &url, const std::shared_ptr<QmlVulkanRenderControl> &renderControl);
    ~VulkanQmlOffscreenRenderer() override;

    // Hands the window's device to Qt Quick and loads the document; for a document in the resources
    // QmlReady or QmlFailed has been emitted when this returns.
    void Initialize();
    std::weak_ptr<QQmlEngine> GetQmlEngine() const { return engine; }
    std::weak_ptr<QQuickItem> GetRootItem() const { return rootItem; }

    void UpdateRenderResources(bool force);
    // A copy of the scene image shows exactly what compositing it over a cleared frame shows: the image
    // is there, has the target's size and format, and its colours go out unconverted.
    bool CanCopyScene() const;
    // The scene changed since it was last rendered, or its last render failed.
    bool OwesSceneRender() const { return pendingSceneRenders > 0; }
    // Between frames: where none of the changes the scene owes a render for can show (SceneChangesShow
    // after a polish), synchronises them without drawing and returns true; no frame is needed for them.
    // False where a frame must render the scene, which then still owes it.
    bool SettleUnseenChanges();
    // Copies the scene over the whole of `target`, a swap chain image in any layout, and leaves that
    // ready to present. With `areas`, over those alone: the rest of `target`, which was presented
    // before, keeps what it shows. Only when CanCopyScene.
    void RecordSceneCopy(VkCommandBuffer commandBuffer, VkImage target, const std::vector<VkRect2D> &areas = {});
    // Copies the scene into `areas` of `target` alone (none: nothing) and leaves `target` in the transfer
    // layout for a pass that loads it and draws the rest. `keepsImage`: `target` was presented before
    // and keeps what it shows outside `areas`; else what it held is discarded. Only when CanCopyScene.
    void RecordSceneCopyForPass(VkCommandBuffer commandBuffer, VkImage target, bool keepsImage,
                                const std::vector<VkRect2D> &areas);
    // The frame being drawn is the scene alone, which went straight into this swap chain image instead
    // of into the scene image: the frame's buffers only hand the image over to the presentation.
    bool RenderedInto(uint32_t imageIndex) const { return sceneInImage == int64_t(imageIndex); }
    // The swap chain goes: Qt Quick lets go of the image it last drew into, and of its targets over the
    // swap chain's images.
    void ReleaseSwapChainTarget();
    // Where the scene image holds anything, as its last render left it.
    const SceneDrawnAreas &GetDrawnAreas() const { return drawnAreas; }
    // Gives the scene the window's size and position; from the moment the document is created, so that
    // views loaded before the first frame lay out once, for the window's size.
    void SyncGeometry();
    Corvanta::VideoColorCharacteristics GetTargetColorCharacteristics() const;

signals:
    void QmlReady();
    void QmlFailed();

public slots:
    void WillRecreateSwapChainIfNeeded();
    void WillRender(uint32_t fbIndex, bool isRenderPassUpdated);
    void OnRenderPassRecording(uint32_t fbIndex, VkCommandBuffer *cmdBuffer);
    void OnSceneChanged();

private:
    void OnComponentStatusChanged(QQmlComponent::Status status);
    // With `force`, the scene is drawn even where no change of its items shows (a new image).
    void RenderScene(bool force);
    // Draws the scene straight into the acquired swap chain image; false where that image cannot be had.
    bool RenderSceneInto(uint32_t imageIndex);
    // One step of the scene under the queue lock, timed as a scene render: its items are polished;
    // then, where `synchronise` (asked after the polish) agrees, a Qt Quick frame synchronises them and
    // `draw`, if given, records into it, told whether the synchronisation found the scene changed.
    // Returns whether the scene was synchronised.
    bool StepScene(const std::function<bool()> &synchronise, const std::function<void(bool changed)> &draw);
    // Moves the scene image inside Qt Quick's command buffer of the frame being rendered; false when
    // there is no such buffer.
    bool RecordSceneImageLayout(VkImageLayout from, VkImageLayout to);

    // The compositing pipeline (VulkanQmlOffscreenRendererPipeline.cpp).
    void CreateVertexBuffer();
    void CreatePipelineCache();
    void CreateDescriptorSetLayout();
    void CreateRasterPipeline();
    void CreateDescriptorPool();
    void CreateDescriptorSets();
    void UpdateTextureDescriptor();
    void UpdateSettingsDescriptor();
    VkPipelineShaderStageCreateInfo LoadShaderStage(VkPipelineShaderStageCreateInfo stage, const char *path,
                                                    VkShaderStageFlagBits flag);
    void DestroyRenderResources();
    void ReleaseVulkanResources();

    std::shared_ptr<QQmlEngine> engine;
    std::shared_ptr<QQmlComponent> component;
    std::shared_ptr<QQuickItem> rootItem;
    bool qmlReady = false;
    int32_t pendingSceneRenders = 0;
    // Qt Quick asked for a render itself (a texture or a layer changed): it is drawn whatever the items say.
    bool renderRequested = false;
    QUrl url;
    std::shared_ptr<QmlVulkanRenderControl> renderControl;
    VulkanWindow *window = nullptr;
    std::shared_ptr<Corvanta::Render::Device> device;
    bool resourcesCreated = false;
    VkPipelineCache pipelineCache = VK_NULL_HANDLE;
    VkPipeline pipeline = VK_NULL_HANDLE;
    VkPipelineLayout pipelineLayout = VK_NULL_HANDLE;
    uint32_t vertexBinding = 0;
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    VkDescriptorSet settingsDescriptorSet = VK_NULL_HANDLE;
    VkDescriptorSet textureDescriptorSet = VK_NULL_HANDLE;
    VkDescriptorSetLayout settingsSetLayout = VK_NULL_HANDLE;
    VkDescriptorSetLayout textureSetLayout = VK_NULL_HANDLE;
    std::vector<VkShaderModule> shaderModules;
    std::unique_ptr<GuiSettingsBuffer> settings;
    Corvanta::Render::Buffer vertexBuffer;
    std::unique_ptr<Corvanta::Render::Texture> texture;
    SceneDrawnAreas drawnAreas;

    // A GPU object could not be made; all are made again by the next frame.
    bool resourcesIncomplete = false;
    // The texture descriptor points at a live image.
    bool textureDescriptorValid = false;
    // Where Qt Quick believes the image is: where it left it, or what the render target said.
    VkImageLayout sceneImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    // Qt Quick's render target is the scene image (else none, or a swap chain image).
    bool targetIsSceneImage = false;
    // The swap chain image of the frame being drawn, and the one the frame's scene went into; -1 for none.
    int64_t frameImage = -1;
    int64_t sceneInImage = -1;
    // Qt Quick's targets over the swap chain's images, for the scene drawn straight into them, and whether
    // the last one had the depth-stencil buffer.
    SceneSwapChainTargets swapChainTargets;
    bool stencilInImages = true;
    // The colour codes the pipeline was specialised on.
    Corvanta::Render::ColorSpaceTransform specializedTransform;
};
