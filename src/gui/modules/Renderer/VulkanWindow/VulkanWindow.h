#pragma once

#include "modules/Renderer/VulkanWindow/FrameLoopFunctions.h"
#include "modules/Renderer/VulkanWindow/FrameTimes.h"
#include "modules/Renderer/VulkanWindow/WindowBorderItem.h"
#include "modules/Renderer/VulkanWindow/WindowFrameAreas.h"
#include "modules/Renderer/VulkanWindow/WindowFrameFailures.h"
#include "modules/Renderer/VulkanWindow/WindowSwapChain.h"

#include "Corvanta/Render/VideoFrameFormat.h"
#include "Corvanta/VideoFrameMetadataProvidingWindow.h"

#include <vulkan/vulkan.h>

#include <QPointer>
#include <QSize>
#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class FrameAnimationDriver;
class FrameTimer;
class PlaneCopier;
class QQmlEngine;
class QQuickItem;
class QmlVulkanRenderControl;
class RenderFrameSource;
class VideoFrameVulkanRenderer;
class VideoFramePacing;
class VulkanQmlOffscreenRenderer;
class WindowOutputFormat;

namespace Corvanta {
struct VideoColorCharacteristics;
} // namespace Corvanta

namespace Corvanta::Render {
class Device;
class VulkanContext;
} // namespace Corvanta::Render

// The base of every top-level window that draws with Vulkan. It owns a swap chain on the shared
// device and draws a frame only when asked (RequestFrame: a layer has a new picture, the scene
// changed, the window was exposed or resized), so that a still window costs nothing and a moving one
// is drawn at the rate of whatever moves, the swap chain's present mode capping it at the display's
// rate. Where the scene is copied under the layers, a frame redraws only what its image owes (the
// areas renderers reported changed since that image was last drawn, FrameDamage) and keeps the rest
// of the image; a scene that changed redraws it all. Each frame lets the renderers record into the
// image's command buffers through the signals below (video layers by z-order, then the window's QML scene, which is
// rendered offscreen and composited last; where its colours need no conversion, the frame starts as a
// copy of the scene and the scene is composited over the layers' areas alone) and presents. Everything runs on the window's thread; the
// signals are meant for direct connections, and receivers record into the passed command buffer
// during the emission and keep no pointer to it.
class VulkanWindow : public Corvanta::VideoFrameMetadataProvidingWindow {
    Q_OBJECT
public:
    explicit VulkanWindow(const QUrl &qmlUrl, QWindow *parent = nullptr);
    ~VulkanWindow() override;

    std::shared_ptr<Corvanta::Render::Device> GetDevice() const;
    std::shared_ptr<Corvanta::Render::VulkanContext> GetVulkanContext() const { return context; }
    VkQueue &GetQueue() { return graphicsQueue; }
    VkRenderPass &GetRenderPass() { return swapChain.GetRenderPass(); }
    VkSurfaceFormatKHR GetSurfaceFormat() const { return swapChain.GetSurfaceFormat(); }
    uint32_t GetSwapChainImageCount() const { return swapChain.GetImageCount(); }
    QSize GetSwapChainSize() const { return swapChain.GetSize(); }
    bool IsQmlReady() const { return qmlReady; }
    // Re-records the image's command buffers before its next submission; a negative index, all images,
    // each drawing the whole frame again.
    void RequestCommandBufferRebuild(int imageIndex);
    // One frame soon; the requests made before it starts are that one frame. The window's thread only.
    void RequestFrame();
    // The QML scene changed: one frame soon, unless only the scene asked and none of its changes shows
    // (then the scene is synchronised and no frame is started). The window's thread only.
    void RequestSceneFrame();
    // Where a video layer's new picture asks for its frame: at once, or, where another stream of the
    // window is faster, with that stream's next frame, no later than the pace allows. The window's
    // thread only.
    VideoFramePacing &GetVideoPacing();
    // Whether a frame was asked for that has not started yet.
    bool IsFrameRequested() const { return frameRequested; }
    void SetAlphaBufferEnabled(bool enabled);
    // A thin border for a window without the window system's frame.
    WindowBorder &GetWindowBorder() { return windowBorder; }

    // What the output is made for, as the video renderers negotiate it, and its tone mapping.
    WindowOutputFormat &GetOutputFormat() { return *outputFormat; }
    const WindowOutputFormat &GetOutputFormat() const { return *outputFormat; }

    // The QML scene; empty before it exists.
    std::weak_ptr<QQmlEngine> GetQmlEngine() const;
    std::weak_ptr<QQuickItem> GetRootItem() const;
    QQuickItem *GetActiveFocusItem() const;
    // Nothing records a video layer: the scene alone makes the frame.
    bool DrawsNothingUnderTheScene() const;
    // The frame is the scene copied in and the layers drawn over it: a part of it can be drawn alone,
    // and a layer may hand over pixels to copy in (WindowFrameAreas::AddLayerCopy).
    bool CanCopySceneUnderLayers() const;
    // What the renderers drew and changed, and where the frame being recorded draws.
    WindowFrameAreas &GetFrameAreas() { return frameAreas; }
    // Submits `commandBuffer` with the image's next transfer stage. Any thread; the caller keeps it.
    void AddCommandBufferForFrame(VkCommandBuffer commandBuffer, uint32_t imageIndex);
    // Copies handed over while the window signals WillRender are done before the frame is submitted.
    PlaneCopier &GetPlaneCopier();
    // While the window signals WillRender: the acquired image, once the presentation engine has let go
    // of it, for a scene drawn straight into it (then the frame only presents it). Null for any other
    // image or where it cannot be had.
    VkImage TakeImageForScene(uint32_t imageIndex);

    Corvanta::Render::VideoFrameFormat GetVideoFrameFormat() const override;
    Corvanta::VideoColorCharacteristics GetColorCharacteristics() const override;

    // Where the frames' time went since the window was made, for benchmarks; the renderers add the
    // stages they time to the window's timer.
    using FrameStage = ::FrameStage;
    using FrameTimes = ::FrameTimes;
    FrameTimer &GetFrameTimer() const;

signals:
    void QmlReady();
    void QmlFailed();
    void OnTransferRecording(uint32_t fbIndex, VkCommandBuffer *cmdBuffer);
    void OnRenderPassRecording(uint32_t fbIndex, VkCommandBuffer *cmdBuffer, int zOrder);
    void OnRenderPassRecordingGui(uint32_t fbIndex, VkCommandBuffer *cmdBuffer);
    void WillRecreateSwapChainIfNeeded();
    void WillRender(uint32_t fbIndex, bool isRenderPassUpdated);

protected:
    bool event(QEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;
    void exposeEvent(QExposeEvent *event) override;

    // Subclasses that override these call the base.
    virtual void InvalidateQml();
    virtual void InitializeQml();

protected slots:
    virtual void OnDeviceReset();
    virtual void OnQmlReady();
    virtual void OnQmlFailed();

protected:
    void InitializeDevice();
    // The first failed result on the way, VK_SUCCESS also when there is nothing to make (no surface,
    // an empty extent).
    VkResult RecreateSwapChain();
    void ReleaseSwapChain();

    // Frame loop (VulkanWindowFrameLoop.cpp).
    void Render();
    void BuildCommandBuffers(uint32_t index);
    void RecordLayerCopies(VkCommandBuffer commandBuffer, VkImage target);
    // Takes what the acquired image owes and has its buffers recorded for that when it is a part.
    void TakeFrameAreas(uint32_t index);
    void OnLayersChanged();
    // The frame asked for by the scene alone, whose changes turn out not to show, was spared: the
    // swap chain stands as it is and the scene was synchronised.
    bool SpareSceneOnlyFrame(VkSurfaceKHR currentSurface);
    void WaitForTransfers();
    bool CheckDeviceLost(VkResult result);
    void RequestUpdateFrom(const char *function, int line);

    // For a failure after the image was acquired: it can only be given back with its swap chain.
    void AbandonFrame(const char *stage, VkResult result);
    void CheckThread(const char *function) const;

    std::shared_ptr<QmlVulkanRenderControl> qmlRenderControl;
    std::shared_ptr<VulkanQmlOffscreenRenderer> qmlRenderer;
    QUrl qmlUrl;
    bool qmlReady = false;
    bool deviceInitialized = false;
    std::shared_ptr<Corvanta::Render::VulkanContext> context;
    std::shared_ptr<Corvanta::Render::Device> device;
    WindowFrameAreas frameAreas;
    VkQueue graphicsQueue = VK_NULL_HANDLE;
    VkQueue transferQueue = VK_NULL_HANDLE;
    std::vector<bool> rebuildMarks;
    // On the heap so that the header does not carry the colour descriptions.
    std::unique_ptr<WindowOutputFormat> outputFormat;

    // A document that failed to load leaves the window drawing its video layers alone.
    bool qmlFailed = false;
    // A swap chain (and render pass) was made since the last WillRender, wherever it was made: an
    // out-of-date image or an alpha-buffer change makes one outside the frame's own check.
    bool swapChainRecreated = false;
    std::atomic<bool> alphaBufferEnabled{false};
    WindowBorder windowBorder;
    // Frames that keep failing wait for its retry instead of the next update request.
    WindowFrameFailures frameFailures;
    bool frameRequested = false;
    // Only the scene asked for the frame that was asked for.
    bool sceneFrameOnly = false;
    // The scene's animations step with the frames; not after a frame that showed nothing new.
    std::shared_ptr<FrameAnimationDriver> animationDriver;
    bool lastFrameSpared = false;
    // On the heap, as the timer and the copier below, so that the header does not carry theirs.
    std::unique_ptr<VideoFramePacing> videoPacing;

    // On the heap so that the header does not carry the copier's.
    std::unique_ptr<PlaneCopier> planeCopier;
    FrameLoopFunctions frameFunctions;
    std::unique_ptr<FrameTimer> frameTimer;
    // After the timer, which it holds on to.
    WindowSwapChain swapChain;
};
