/*
 * Drives a video item's picture through its window's frame signals. WillRecreateSwapChainIfNeeded
 * follows a change of device and takes the waiting picture; WillRender then settles the targets
 * and either updates the image's resources or rebuilds the pipelines. They must run in that order,
 * because WillRender returns at once without the device and picture the first one stores. The
 * picture stays current when no newer one arrives, so later frames go on showing it.
 */
#include "VideoFrameVulkanRenderer.h"

#include "modules/Renderer/Frames/RenderFrame.h"
#include "modules/Renderer/Frames/RenderFrameSource.h"
#include "modules/Renderer/Frames/RenderIntake.h"
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"
#include "modules/Renderer/VulkanWindow/VideoFramePacing.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/VideoRenderUtils.h"
#include "Corvanta/VideoColorCharacteristics.h"
#include "Corvanta/VideoFrameBuffer.h"

#include <algorithm>

VideoFrameVulkanRenderer::VideoFrameVulkanRenderer(RenderFrameSource *item, std::shared_ptr<RenderIntake> intake)
    : formatKey(item), intake(std::move(intake))
{
}

void VideoFrameVulkanRenderer::PictureWaiting()
{
    // The pointer is a QPointer, null before a window is attached and again once that window is
    // destroyed.
    if (window)
        window->GetVideoPacing().PictureArrived(this);
}

VideoFrameVulkanRenderer::~VideoFrameVulkanRenderer()
{
    if (window)
        window->GetVideoPacing().Forget(this);
    if (device)
        ReleaseAll();
    // The window must record its command buffers again without this renderer's commands.
    InvalidateCommandBuffers(-1);
}

void VideoFrameVulkanRenderer::AttachToWindow(VulkanWindow *newWindow)
{
    if (newWindow == window)
        return;
    if (window) {
        // Otherwise the old window's signals would go on driving this renderer along with the new
        // window's.
        disconnect(window, nullptr, this, nullptr);
        window->GetVideoPacing().Forget(this);
    }
    window = newWindow;
    // The last request went to the previous window. With it cleared, the new window gets none
    // until a picture is taken.
    formatRequest.reset();
    if (!window)
        return;
    // A direct connection runs the slot inside the emit, so its work is done before the window
    // goes on with the frame.
    connect(window, &VulkanWindow::WillRecreateSwapChainIfNeeded, this,
            &VideoFrameVulkanRenderer::WillRecreateSwapChainIfNeeded, Qt::DirectConnection);
    connect(window, &VulkanWindow::WillRender, this, &VideoFrameVulkanRenderer::WillRender, Qt::DirectConnection);
    connect(window, &VulkanWindow::OnRenderPassRecording, this, &VideoFrameVulkanRenderer::OnRenderPassRecording,
            Qt::DirectConnection);
}

VideoFrameVulkanRenderer::UploadCosts VideoFrameVulkanRenderer::GetUploadCosts() const
{
    UploadCosts costs = uploadCosts;
    // Copying threads add to the shared counter, so it is summed into the returned copy alone;
    // adding it to the member would count it again at each call.
    costs.copyNs += copyTime->load();
    return costs;
}

void VideoFrameVulkanRenderer::SetAdditionalRenderTarget(const RenderTarget &target)
{
    std::lock_guard lock(targetMutex);
    additionalTarget = target;
}

void VideoFrameVulkanRenderer::SetOwnTarget(const RenderTarget &target, bool toneMapping, bool priority)
{
    std::lock_guard lock(targetMutex);
    ownTarget = target;
    // Both flags are atomic because RequestOutputFormat reads them without taking the mutex.
    toneMappingEnabled = toneMapping;
    priorityFormat = priority;
}

void VideoFrameVulkanRenderer::RequestOutputFormat(const RenderFrame *picture)
{
    if (!picture && !formatRequest)
        return;
    RenderFormatPreference request = formatRequest.value_or(RenderFormatPreference{});
    if (picture) {
        request.bitDepth = static_cast<uint32_t>(picture->sourceBitDepth);
        request.colorCharacteristics = picture->sourceColorCharacteristics;
    }
    request.toneMappingEnabled = toneMappingEnabled;
    request.priority = priorityFormat;
    // Past the first check, a missing picture means an earlier request exists, so the dereference
    // holds. A new picture is sent on even when its request is unchanged.
    if (!picture && request == *formatRequest)
        return;
    formatRequest = request;
    window->GetOutputFormat().UpdateRenderFormatRequest(formatKey, request);
}

int VideoFrameVulkanRenderer::GetMaxRenderTargetWidth() const
{
    int largest = 0;
    // Hidden targets count too, and no targets give 0. The width is cut to whole units before
    // scaling: 100.7 at a ratio of 1.5 gives 150, not 151.
    for (const auto &geometry : targetGeometries)
        largest = std::max(largest, static_cast<int>(static_cast<int>(geometry.width) * devicePixelRatio));
    return largest;
}

int VideoFrameVulkanRenderer::GetMaxRenderTargetHeight() const
{
    int largest = 0;
    for (const auto &geometry : targetGeometries)
        largest = std::max(largest, static_cast<int>(static_cast<int>(geometry.height) * devicePixelRatio));
    return largest;
}

Corvanta::Render::VideoFrameFormat VideoFrameVulkanRenderer::GetRenderFormat() const
{
    if (!window)
        return {};
    return window->GetVideoFrameFormat();
}

Corvanta::VideoColorCharacteristics VideoFrameVulkanRenderer::GetRenderColorCharacteristics() const
{
    if (!window)
        return Corvanta::VideoColorCharacteristics::BT709();
    return window->GetColorCharacteristics();
}

void VideoFrameVulkanRenderer::WillRecreateSwapChainIfNeeded()
{
    if (!window)
        return;
    auto windowDevice = window->GetDevice();
    // What was made on a lost device is released with that device, before anything is made anew.
    if (device && windowDevice != device)
        ReleaseAll();
    // Comes before the move below, which empties windowDevice.
    if (windowDevice && windowDevice != device)
        functions = VideoDeviceFunctions::Load(windowDevice->logicalDevice);
    device = std::move(windowDevice);
    if (!intake)
        return;
    // The intake holds the latest picture only; its planes are copied once the frame's image is known.
    auto renderFrame = intake->Take();
    if (!renderFrame || !renderFrame->frame) {
        // Tone mapping or priority may have changed although no picture came.
        RequestOutputFormat(nullptr);
        return;
    }
    currentFrame = renderFrame->frame;
    // The first picture gets serial 1, as 0 marks a slot that holds none.
    ++currentPicture;
    ++uploadCosts.pictures;
    newFrame = true;
    // Where the targets move or the picture's size changes, UpdateRenderTargets redraws everything.
    DamageTargets();
    RequestOutputFormat(&*renderFrame);
    emit FrameChanged();
}

void VideoFrameVulkanRenderer::WillRender(uint32_t fbIndex, bool isRenderPassUpdated)
{
    if (!device || !currentFrame || !window)
        return;
    renderPassRate = renderPassMeter.Tick();
    // Ticks once per new picture, while the meter above ticks at each frame that gets here: 60
    // frames showing 24 pictures measure 60 and 24.
    if (newFrame) {
        newFrame = false;
        displayFrameRate = displayFrameMeter.Tick();
    }
    UpdateRenderTargets();
    const auto type = Corvanta::Render::RenderUtils::GetSettingsTypeFromBufferFormat(
        static_cast<int32_t>(currentFrame->GetPixelFormat()));
    // The video pipeline carries the codes it was made for: a picture of another encoding rebuilds it,
    // decided before this image's resources change (a rebuild takes back their layout commands).
    if (type == settingsType && !isRenderPassUpdated && CurrentSpecialization() == videoPipelineSpecialization) {
        UpdateRenderResources(fbIndex, false);
        return;
    }
    // None means no pipelines were built yet, so there is nothing to release.
    if (settingsType != Corvanta::Render::RenderSettingsType::None)
        ReleasePipelines();
    // Set ahead of the rebuild, since PlaneCount answers from this type.
    settingsType = type;
    Rebuild();
    ShowPicture(fbIndex);
}

void VideoFrameVulkanRenderer::InvalidateCommandBuffers(int imageIndex)
{
    if (window)
        window->RequestCommandBufferRebuild(imageIndex);
}

int VideoFrameVulkanRenderer::PlaneCount() const
{
    using Type = Corvanta::Render::RenderSettingsType;
    if (settingsType == Type::RGB8)
        return 1;
    // Luma, and the chroma pair in one image.
    if (settingsType == Type::YUV8 || settingsType == Type::YUV16)
        return 2;
    // Other types, None among them, have no planes.
    return 0;
}
