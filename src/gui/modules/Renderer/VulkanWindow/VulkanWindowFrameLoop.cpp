#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "modules/Renderer/PlaneCopier.h"
#include "modules/Renderer/VulkanWindow/FrameAnimationDriver.h"
#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/VideoFramePacing.h"
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"

#include "modules/Renderer/VulkanQmlOffscreenRenderer.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VulkanContext.h"
#include "Corvanta/Render/VulkanTools.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QVulkanInstance>

#include <algorithm>
#include <cstdint>

using Corvanta::Logger::Level;

void VulkanWindow::RequestUpdateFrom(const char *function, int line)
{
    LOG(Level::Debug, "Render", "%s (%d): requesting update", function, line);
    sceneFrameOnly = false;
    frameRequested = true;
    requestUpdate();
}

void VulkanWindow::RequestFrame()
{
    CheckThread("VulkanWindow::RequestFrame");
    sceneFrameOnly = false;
    if (frameRequested)
        return;
    frameRequested = true;
    requestUpdate();
}

void VulkanWindow::RequestSceneFrame()
{
    CheckThread("VulkanWindow::RequestSceneFrame");
    if (frameRequested)
        return;
    frameRequested = true;
    sceneFrameOnly = true;
    requestUpdate();
}

#define CV_RETRY_FRAME()                                       \
    do {                                                       \
        RequestUpdateFrom("VulkanWindow::Render", __LINE__);   \
        return;                                                \
    } while (false)

void VulkanWindow::Render()
{
    CheckThread("VulkanWindow::Render");
    // What is asked from now on is drawn by the next frame.
    const bool sceneOnly = sceneFrameOnly;
    frameRequested = false;
    sceneFrameOnly = false;
    if (!deviceInitialized && !isExposed())
        return;
    // A failing loop waits out its back-off: the retry timer asks for the next frame.
    if (frameFailures.IsWaiting())
        return;
    // Each of these ends with a frame request of its own (the scene is ready or failed, the expose that
    // sets the device up): asking again at once would only spin the event loop until then.
    if (!deviceInitialized || !(qmlReady || qmlFailed) || !handle() || !vulkanInstance())
        return;
    const VkSurfaceKHR currentSurface = QVulkanInstance::surfaceForWindow(this);
    if (!currentSurface)
        CV_RETRY_FRAME();
    if (!lastFrameSpared)
        animationDriver->FrameStarting();
    const auto frameEnded = qScopeGuard([this] { animationDriver->FrameEnded(); });
    lastFrameSpared = sceneOnly && SpareSceneOnlyFrame(currentSurface);
    if (lastFrameSpared)
        return;

    // The renderers refill their staging memory now; the transfers that read it must have run.
    WaitForTransfers();
    // The renderers take their latest pictures now: none waits for the pace any longer.
    emit WillRecreateSwapChainIfNeeded();
    videoPacing->FrameStarted();

    VkResult made = VK_SUCCESS;
    if (swapChain.IsStale(currentSurface, size(), devicePixelRatio()) || outputFormat->IsSwapChainOutdated()) {
        made = RecreateSwapChain();
        if (swapChain.GetHandle() && !swapChain.IsIncomplete())
            swapChain.SetMadeFor(size(), devicePixelRatio());
    }
    // Wherever it was made, a swap chain with a missing piece is dropped and made again next frame.
    if (swapChain.IsIncomplete())
        ReleaseSwapChain();
    if (!swapChain.GetHandle() && made != VK_SUCCESS)
        return frameFailures.Failed("make the swap chain", made);
    // A window with nothing to show is drawn again when it is resized or exposed, not at every turn of
    // the event loop until then.
    if (!swapChain.GetHandle() && swapChain.HasEmptyExtent())
        return;
    if (!swapChain.GetHandle() || !device || swapChain.GetImageCount() == 0)
        CV_RETRY_FRAME();
    frameFunctions.Resolve(device->logicalDevice);
    const auto &vk = frameFunctions;
    QElapsedTimer stageTimer;
    stageTimer.start();
    int64_t stageCpu = FrameTimer::ThreadCpuNow();
    const auto restartStage = [&stageTimer, &stageCpu] {
        stageTimer.restart();
        stageCpu = FrameTimer::ThreadCpuNow();
    };
    const auto endStage = [this, &stageTimer, &stageCpu](FrameStage stage) {
        frameTimer->Add(stage, stageTimer.nsecsElapsed(), FrameTimer::ThreadCpuNow() - stageCpu);
    };

    const VkResult acquired = swapChain.Acquire(vk);
    if (acquired != VK_SUCCESS && acquired != VK_SUBOPTIMAL_KHR) {
        if (acquired == VK_ERROR_OUT_OF_DATE_KHR)
            RecreateSwapChain();
        else
            CheckDeviceLost(acquired);
        return frameFailures.Failed("acquire an image", acquired);
    }
    const uint32_t imageIndex = swapChain.GetImageIndex();
    WindowSwapChain::Image &image = swapChain.GetImage(imageIndex);
    endStage(FrameStage::Wait);
    frameTimer->ReadTimestamps(imageIndex, vk.vkGetQueryPoolResults);

    const bool recreated = swapChainRecreated;
    swapChainRecreated = false;
    emit WillRender(imageIndex, recreated);
    TakeFrameAreas(imageIndex);
    // Buffers recorded to hand over a scene drawn into the image do not draw it, and the others would draw
    // over it.
    if (image.recordedSceneInImage != (qmlRenderer && qmlRenderer->RenderedInto(imageIndex)))
        RequestCommandBufferRebuild(static_cast<int>(imageIndex));

    if (imageIndex < rebuildMarks.size() && rebuildMarks[imageIndex]) {
        restartStage();
        BuildCommandBuffers(imageIndex);
        endStage(FrameStage::Record);
    }
    restartStage();
    // What the renderers copied for the frame is in place before the device may read it, and nothing
    // copies into their planes after the frame, however it ends from here.
    planeCopier->Wait();
    if (!image.renderCommandBuffer) {
        // The frame cannot be drawn; a fresh swap chain is the one way to give the image back. What
        // failed while recording was logged by the result check.
        ReleaseSwapChain();
        return frameFailures.Failed("record the frame", VK_ERROR_INITIALIZATION_FAILED);
    }

    bool transferSubmitted = false;
    if (const VkResult result = swapChain.SubmitTransferStage(transferQueue, vk, transferSubmitted);
        result != VK_SUCCESS)
        return AbandonFrame("submit the transfer stage", result);

    const VkResult rendered = swapChain.SubmitRenderStage(graphicsQueue, vk, transferSubmitted);
    frameTimer->Submitted(imageIndex, rendered == VK_SUCCESS);
    endStage(FrameStage::Submit);
    if (rendered != VK_SUCCESS)
        return AbandonFrame("submit the render stage", rendered);

    outputFormat->ApplyToneMapping(GetSurfaceFormat().colorSpace,
                                   [this](const VkHdrMetadataEXT &metadata) { swapChain.SetHdrMetadata(metadata); });

    restartStage();
    vulkanInstance()->presentAboutToBeQueued(this);
    // Takes the next frame slot once presented.
    const VkResult presented = swapChain.Present(graphicsQueue);
    if (presented == VK_ERROR_OUT_OF_DATE_KHR) {
        RecreateSwapChain();
        return frameFailures.Failed("present", presented);
    }
    if (presented != VK_SUCCESS && presented != VK_SUBOPTIMAL_KHR)
        return AbandonFrame("present", presented);
    endStage(FrameStage::Present);
    frameTimer->CountPresent(frameAreas.Frame().whole, frameAreas.Frame().rects.empty());

    vulkanInstance()->presentQueued(this);
    frameFailures.Succeeded();
    if (qmlRenderer && qmlRenderer->OwesSceneRender())
        RequestSceneFrame();
}

VkResult VulkanWindow::RecreateSwapChain()
{
    CheckThread("VulkanWindow::RecreateSwapChain");
    WindowSwapChain::Request request;
    request.surface = QVulkanInstance::surfaceForWindow(this);
    request.windowSize = size();
    request.devicePixelRatio = devicePixelRatio();
    request.alpha = alphaBufferEnabled;
    request.composited = request.alpha && requestedFormat().hasAlpha();
    request.bitDepth = outputFormat->GetBitDepth();
    request.color = &outputFormat->GetColor();
    const WindowSwapChain::Made made = swapChain.Recreate(request);
    if (made.swapChain) {
        swapChainRecreated = true;
        outputFormat->SwapChainMade();
        const QSize extent = swapChain.GetSize();
        frameAreas.Reset(swapChain.GetImageCount(),
                         {static_cast<uint32_t>(extent.width()), static_cast<uint32_t>(extent.height())});
        rebuildMarks.resize(swapChain.GetImageCount());
        RequestCommandBufferRebuild(-1);
    }
    return made.result;
}

void VulkanWindow::ReleaseSwapChain()
{
    CheckThread("VulkanWindow::ReleaseSwapChain");
    if (qmlRenderer)
        qmlRenderer->ReleaseSwapChainTarget();
    swapChain.Release();
}

VkImage VulkanWindow::TakeImageForScene(uint32_t index)
{
    if (!swapChain.GetHandle() || index != swapChain.GetImageIndex() || index >= swapChain.GetImageCount())
        return VK_NULL_HANDLE;
    // The scene's own submission does not wait for the acquisition on the queue.
    if (swapChain.WaitForAcquisition(frameFunctions) != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return swapChain.GetImage(index).image;
}

bool VulkanWindow::SpareSceneOnlyFrame(VkSurfaceKHR currentSurface)
{
    // A frame that makes a swap chain, or follows a failed one, is drawn whatever the scene says.
    if (swapChain.IsStale(currentSurface, size(), devicePixelRatio()) || swapChain.IsIncomplete()
        || outputFormat->IsSwapChainOutdated())
        return false;
    return qmlReady && qmlRenderer && qmlRenderer->SettleUnseenChanges();
}

void VulkanWindow::WaitForTransfers()
{
    if (!device)
        return;
    frameFunctions.Resolve(device->logicalDevice);
    QElapsedTimer waited;
    waited.start();
    const int64_t cpuAtStart = FrameTimer::ThreadCpuNow();
    swapChain.WaitForTransfers(frameFunctions);
    frameTimer->Add(FrameStage::Wait, waited.nsecsElapsed(), FrameTimer::ThreadCpuNow() - cpuAtStart);
}

void VulkanWindow::BuildCommandBuffers(uint32_t index)
{
    if (!device || index >= swapChain.GetImageCount())
        return;
    const VkDevice vkDevice = device->logicalDevice;
    WindowSwapChain::Image &image = swapChain.GetImage(index);
    rebuildMarks[index] = false;
    image.recordedSceneInImage = qmlRenderer && qmlRenderer->RenderedInto(index);
    if (qmlRenderer)
        qmlRenderer->beginExternalCommands();

    // Returns the begun buffer, or null (and nothing allocated) when allocating or beginning failed.
    const auto beginBuffer = [vkDevice](VkCommandBuffer &buffer, VkCommandPool pool) {
        if (buffer)
            CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, pool, 1, &buffer);
        buffer = VK_NULL_HANDLE;
        VkCommandBufferAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        allocateInfo.commandPool = pool;
        allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        allocateInfo.commandBufferCount = 1;
        if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkAllocateCommandBuffers)(vkDevice, &allocateInfo, &buffer))
            != VK_SUCCESS) {
            buffer = VK_NULL_HANDLE;
            return false;
        }
        const VkCommandBufferBeginInfo beginInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkBeginCommandBuffer)(buffer, &beginInfo)) != VK_SUCCESS) {
            CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, pool, 1, &buffer);
            buffer = VK_NULL_HANDLE;
            return false;
        }
        return true;
    };
    // A buffer that did not end cleanly must not be submitted; the image is recorded again next time.
    const auto endBuffer = [this, vkDevice, index](VkCommandBuffer &buffer, VkCommandPool pool) {
        if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkEndCommandBuffer)(buffer)) != VK_SUCCESS) {
            CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, pool, 1, &buffer);
            buffer = VK_NULL_HANDLE;
            rebuildMarks[index] = true;
        }
    };

    if (beginBuffer(image.transferCommandBuffer, device->transferCommandPool)) {
        emit OnTransferRecording(index, &image.transferCommandBuffer);
        endBuffer(image.transferCommandBuffer, device->transferCommandPool);
    }

    // Recorded only where the frame's pass loads a copied scene.
    if (image.sceneCopyCommandBuffer)
        CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->graphicsCommandPool, 1,
                                                           &image.sceneCopyCommandBuffer);
    image.sceneCopyCommandBuffer = VK_NULL_HANDLE;

    if (beginBuffer(image.renderCommandBuffer, device->graphicsCommandPool)) {
        frameTimer->ResetTimestamps(image.renderCommandBuffer, index);
        frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 0);
        // Blending the scene over a cleared frame gives the scene itself: where the scene allows, a
        // copy makes the frame, without the clear and the per-pixel draw. With video layers, the copy
        // is the frame outside them, and the scene is composited over the layers only where they drew
        // and it holds something;
        // a frame whose image owes a part of it does all of that inside that part alone.
        const bool sceneCopyable =
            qmlReady && qmlRenderer && swapChain.IsTransferTarget() && qmlRenderer->CanCopyScene();
        const FrameDamage::Areas &drawn = frameAreas.Frame();
        const bool partial = !drawn.whole;
        if (image.recordedSceneInImage) {
            // The scene was drawn into the image: it goes to the presentation as Qt Quick's pass left it.
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 1);
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 2);
            const VkImageMemoryBarrier barrier = Corvanta::Render::VulkanTools::ColorImageBarrier(
                image.image, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, 0);
            CV_DEVICE_FUNCTION(vkDevice, vkCmdPipelineBarrier)(
                image.renderCommandBuffer, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0, 0, nullptr, 0, nullptr, 1, &barrier);
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 3);
            endBuffer(image.renderCommandBuffer, device->graphicsCommandPool);
        } else if (partial && drawn.rects.empty()) {
            // The image shows the frame as it is: it is presented as it stands.
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 1);
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 2);
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 3);
            endBuffer(image.renderCommandBuffer, device->graphicsCommandPool);
        } else if (sceneCopyable && DrawsNothingUnderTheScene()) {
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 1);
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 2);
            qmlRenderer->RecordSceneCopy(image.renderCommandBuffer, image.image);
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 3);
            endBuffer(image.renderCommandBuffer, device->graphicsCommandPool);
        } else if (!swapChain.GetRenderPass() || !image.framebuffer) {
            // Without its pass the image would be presented in an undefined layout: no frame at all.
            CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->graphicsCommandPool, 1,
                                                               &image.renderCommandBuffer);
            image.renderCommandBuffer = VK_NULL_HANDLE;
        } else {
            // A part is drawn only over a copied scene (TakeFrameAreas).
            const bool overCopiedScene = sceneCopyable && swapChain.GetSceneCopyRenderPass();
            VkClearValue clear{};
            VkRenderPassBeginInfo passInfo{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
            passInfo.renderPass = overCopiedScene ? swapChain.GetSceneCopyRenderPass() : swapChain.GetRenderPass();
            passInfo.framebuffer = image.framebuffer;
            passInfo.renderArea.extent = {static_cast<uint32_t>(swapChain.GetSize().width()),
                                          static_cast<uint32_t>(swapChain.GetSize().height())};
            if (partial)
                passInfo.renderArea = BoundingRect(drawn.rects);
            passInfo.clearValueCount = overCopiedScene ? 0 : 1;
            passInfo.pClearValues = overCopiedScene ? nullptr : &clear;
            CV_DEVICE_FUNCTION(vkDevice, vkCmdBeginRenderPass)(image.renderCommandBuffer, &passInfo,
                                                               VK_SUBPASS_CONTENTS_INLINE);
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 1);
            frameAreas.StartLayers(overCopiedScene);
            for (int zOrder = 0; zOrder <= 2; ++zOrder)
                emit OnRenderPassRecording(index, &image.renderCommandBuffer, zOrder);
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 2);
            frameAreas.SetCompositeAreas(overCopiedScene
                                             ? qmlRenderer->GetDrawnAreas().Within(frameAreas.GetLayerAreas())
                                             : std::vector<VkRect2D>{});
            // Over a copied scene that no layer drew on, nothing is left to composite.
            if (qmlReady && (!overCopiedScene || !frameAreas.GetCompositeAreas().empty()))
                emit OnRenderPassRecordingGui(index, &image.renderCommandBuffer);
            frameAreas.SetCompositeAreas({});
            frameTimer->RecordTimestamp(image.renderCommandBuffer, index, 3);
            CV_DEVICE_FUNCTION(vkDevice, vkCmdEndRenderPass)(image.renderCommandBuffer);
            endBuffer(image.renderCommandBuffer, device->graphicsCommandPool);
            // The layers overwrite what lies under them: the scene is copied only where they leave the
            // frame uncovered.
            if (overCopiedScene && image.renderCommandBuffer) {
                const VkRect2D whole{{0, 0}, passInfo.renderArea.extent};
                const std::vector<VkRect2D> uncovered =
                    frameAreas.OutsideLayers(partial ? drawn.rects : std::vector<VkRect2D>{whole});
                if (beginBuffer(image.sceneCopyCommandBuffer, device->graphicsCommandPool)) {
                    qmlRenderer->RecordSceneCopyForPass(image.sceneCopyCommandBuffer, image.image, partial, uncovered);
                    RecordLayerCopies(image.sceneCopyCommandBuffer, image.image);
                    endBuffer(image.sceneCopyCommandBuffer, device->graphicsCommandPool);
                }
                // Without its copy the pass would load the image in the wrong layout: no frame at all.
                if (!image.sceneCopyCommandBuffer) {
                    CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->graphicsCommandPool, 1,
                                                                       &image.renderCommandBuffer);
                    image.renderCommandBuffer = VK_NULL_HANDLE;
                    rebuildMarks[index] = true;
                }
            }
        }
    }

    if (qmlRenderer)
        qmlRenderer->endExternalCommands();
}

// The layers' ready-made pixels, into the image the scene's copy left for the pass to load; each copy
// lands after the one before it, as the layers' draws would.
void VulkanWindow::RecordLayerCopies(VkCommandBuffer commandBuffer, VkImage target)
{
    const VkDevice vkDevice = device->logicalDevice;
    bool first = true;
    for (const WindowFrameAreas::LayerCopy &copy : frameAreas.GetLayerCopies()) {
        if (!first) {
            VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
            barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
            CV_DEVICE_FUNCTION(vkDevice, vkCmdPipelineBarrier)(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                                               VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 1, &barrier, 0,
                                                               nullptr, 0, nullptr);
        }
        first = false;
        VkBufferImageCopy region{};
        const int64_t row = copy.area.offset.y - copy.bufferArea.offset.y;
        const int64_t column = copy.area.offset.x - copy.bufferArea.offset.x;
        region.bufferOffset = VkDeviceSize(4 * (row * copy.bufferArea.extent.width + column));
        region.bufferRowLength = copy.bufferArea.extent.width;
        region.bufferImageHeight = copy.bufferArea.extent.height;
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageOffset = {copy.area.offset.x, copy.area.offset.y, 0};
        region.imageExtent = {copy.area.extent.width, copy.area.extent.height, 1};
        CV_DEVICE_FUNCTION(vkDevice, vkCmdCopyBufferToImage)(commandBuffer, copy.buffer, target,
                                                             VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    }
}

bool VulkanWindow::DrawsNothingUnderTheScene() const
{
    return !isSignalConnected(QMetaMethod::fromSignal(&VulkanWindow::OnRenderPassRecording));
}

bool VulkanWindow::CanCopySceneUnderLayers() const
{
    return qmlReady && qmlRenderer && swapChain.IsTransferTarget() && swapChain.GetSceneCopyRenderPass()
        && qmlRenderer->CanCopyScene() && !DrawsNothingUnderTheScene();
}

void VulkanWindow::TakeFrameAreas(uint32_t index)
{
    // Elsewhere the frame is drawn whole: over a cleared image, or as the scene alone.
    const FrameDamage::Areas &drawn = frameAreas.TakeFor(index, CanCopySceneUnderLayers());
    if (index >= swapChain.GetImageCount())
        return;
    // A part is recorded for its frame alone; after one, the whole frame is recorded again.
    const bool partial = !drawn.whole;
    WindowSwapChain::Image &image = swapChain.GetImage(index);
    if (partial || image.recordedPartial)
        RequestCommandBufferRebuild(static_cast<int>(index));
    image.recordedPartial = partial;
}

void VulkanWindow::connectNotify(const QMetaMethod &signal)
{
    VideoFrameMetadataProvidingWindow::connectNotify(signal);
    // A layer that comes or goes decides between copying the scene and compositing it. Queued: this may
    // run on any thread, with a lock of Qt's held.
    if (signal == QMetaMethod::fromSignal(&VulkanWindow::OnRenderPassRecording))
        QMetaObject::invokeMethod(this, [this] { OnLayersChanged(); }, Qt::QueuedConnection);
}

void VulkanWindow::disconnectNotify(const QMetaMethod &signal)
{
    VideoFrameMetadataProvidingWindow::disconnectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&VulkanWindow::OnRenderPassRecording))
        QMetaObject::invokeMethod(this, [this] { OnLayersChanged(); }, Qt::QueuedConnection);
}

void VulkanWindow::OnLayersChanged()
{
    RequestCommandBufferRebuild(-1);
    RequestFrame();
}

bool VulkanWindow::CheckDeviceLost(VkResult result)
{
    // Any other failure is reported once by the frame loop's back-off, not at every attempt.
    if (result != VK_ERROR_DEVICE_LOST)
        return false;
    CV_VK_CHECK(result);
    LOG(Level::Warning, "Render", "Device lost");
    context->ResetDevice();
    return true;
}

void VulkanWindow::OnDeviceReset()
{
    ReleaseSwapChain();
    if (device) {
        auto queueLock = device->LockQueues();
        CV_DEVICE_FUNCTION(device->logicalDevice, vkDeviceWaitIdle)(device->logicalDevice);
    }
    InvalidateQml();
    InitializeDevice();
    InitializeQml();
}

void VulkanWindow::AbandonFrame(const char *stage, VkResult result)
{
    // A lost device takes the swap chain with it (OnDeviceReset).
    if (!CheckDeviceLost(result))
        ReleaseSwapChain();
    frameFailures.Failed(stage, result);
}
