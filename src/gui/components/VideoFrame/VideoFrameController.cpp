#include "VideoFrameController.h"
#include "VideoFrameColours.h"

#include "modules/Renderer/Frames/RenderFrame.h"
#include "modules/Renderer/Frames/VideoFrameInput.h"

#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "utils/ThreadHandOff.h"

#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoFrameTransformer.h"

#include <QQuickWindow>

namespace {

constexpr double MinAspectRatio = 4.0 / 3.0;
constexpr double MaxAspectRatio = 16.0 / 9.0;

} // namespace

VideoFrameController::VideoFrameController(QQuickItem *parent)
    // Both queues hold one picture: the latest wins, so a slow window drops pictures instead of
    // showing them late.
    : RenderFrameSource(parent), input(std::make_shared<VideoFrameInput>(1)),
      outputQueue(std::make_unique<FrameQueue<RenderFrame>>(1)),
      transformer(std::make_shared<Corvanta::VideoFrameTransformer>()), colours(std::make_unique<Colours>())
{
    worker = std::thread(&VideoFrameController::WorkerLoop, this);
    setFlag(QQuickItem::ItemHasContents);
    connect(this, &QQuickItem::windowChanged, this, &VideoFrameController::HandleWindowChanged);
    connect(this, &VideoFrameController::SourceWidthChanged, this, &VideoFrameController::AspectRatioChanged);
    connect(this, &VideoFrameController::SourceHeightChanged, this, &VideoFrameController::AspectRatioChanged);
}

VideoFrameController::~VideoFrameController()
{
    // ~QQuickItem still announces the window change, when this object is no VideoFrameController any more.
    disconnect(this, &QQuickItem::windowChanged, this, &VideoFrameController::HandleWindowChanged);
    input->Close();
    if (worker.joinable())
        worker.join();
}

void VideoFrameController::HandleWindowChanged(QQuickWindow *newWindow)
{
    if (!newWindow)
        return;
    connect(newWindow, &QQuickWindow::beforeSynchronizing, this, &VideoFrameController::Sync, Qt::DirectConnection);
    newWindow->setColor(Qt::transparent);
}

void VideoFrameController::Sync()
{
    if (!renderer)
        return;
    renderer->SetVideoEnabled(videoEnabled);
    renderer->SetAdditionalRenderTarget(additionalTarget);
}

void VideoFrameController::AttachToWindow(VulkanWindow *vulkanWindow, bool priority)
{
    priorityRender = priority;
    if (!renderer) {
        renderer = std::make_shared<VideoFrameVulkanRenderer>(this);
        connect(renderer.get(), &VideoFrameVulkanRenderer::FrameChanged, this,
                &VideoFrameController::HandleRenderFrameChanged, Qt::DirectConnection);
        rendererAttached = true;
    }
    renderer->AttachToWindow(vulkanWindow);
    window = vulkanWindow;
    windowAttached = vulkanWindow != nullptr;
    SetToneMappingEnabled(!(vulkanWindow && vulkanWindow->IsToneMappingDisabled()));
}

void VideoFrameController::SetVideoScaleMode(int mode)
{
    videoScaleMode = mode;
}

RenderTarget VideoFrameController::GetRenderTarget() const
{
    return {QPointer<QQuickItem>(const_cast<VideoFrameController *>(this)), videoScaleMode, sourceZOrder};
}

void VideoFrameController::releaseResources()
{
    rendererAttached = false;
    renderer.reset();
}

void VideoFrameController::HandleRenderFrameChanged()
{
    if (!renderer)
        return;
    SetMaxRenderTargetWidth(renderer->GetMaxRenderTargetWidth());
    SetMaxRenderTargetHeight(renderer->GetMaxRenderTargetHeight());
    SetRenderFormat(renderer->GetRenderFormat());
    SetRenderColorCharacteristics(renderer->GetRenderColorCharacteristics());
    SetRenderPassRate(renderer->GetRenderPassRate());
    SetDisplayFrameRate(renderer->GetDisplayFrameRate());
}

void VideoFrameController::SetFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    if (frame)
        input->Push(frame);
    DescribeFrame(frame);
}

void VideoFrameController::DescribeFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    if (frame) {
        SetSourceWidth(frame->GetWidth());
        SetSourceHeight(frame->GetHeight());
        SetSourceFormat(static_cast<int32_t>(frame->GetPixelFormat()));
        SetSourceColorCharacteristics(frame->GetColorCharacteristics());
    }
    const bool available = frame != nullptr;
    if (available != frameAvailable) {
        frameAvailable = available;
        emit FrameAvailableChanged();
    }
}

// Both reach the renderer at the scene's next synchronisation, which a still scene would not have
// without asking for one.
void VideoFrameController::SetAdditionalRenderTarget(const RenderTarget &target)
{
    additionalTarget = target;
    update();
}

void VideoFrameController::SetVideoEnabled(bool enabled)
{
    videoEnabled = enabled;
    update();
}

void VideoFrameController::WorkerLoop()
{
    // Sleeps until a picture comes or the intake closes.
    while (const auto frame = input->Pop()) {
        if (!*frame)
            continue;
        if (!rendererAttached)
            continue;
        const int32_t bitDepth = (*frame)->GetBitDepth();
        const Corvanta::VideoColorCharacteristics color = (*frame)->GetColorCharacteristics();
        auto converted = ConvertColorIfNeeded(*frame);
        if (!converted)
            continue;
        outputQueue->Push({std::move(converted), bitDepth, color});
        RunOnThreadOf(this, [this] { emit RenderFrameReady(); }, HandOffTiming::Later);
    }
}

double VideoFrameController::GetAspectRatio() const
{
    return HasStandardAspectRatio() ? double(GetSourceWidth()) / double(GetSourceHeight()) : MaxAspectRatio;
}

bool VideoFrameController::HasStandardAspectRatio() const
{
    if (GetSourceHeight() == 0)
        return false;
    const double ratio = double(GetSourceWidth()) / double(GetSourceHeight());
    return ratio >= MinAspectRatio && ratio <= MaxAspectRatio;
}

bool VideoFrameController::IsToneMappingAvailable() const
{
    return GetSourceColorCharacteristics().transfer == Corvanta::TransferCharacteristic::PQ;
}

void VideoFrameController::SetToneMappingEnabled(bool enabled)
{
    if (toneMappingEnabled == enabled)
        return;
    toneMappingEnabled = enabled;
    emit ToneMappingEnabledChanged();
}

void VideoFrameController::SetSourceZOrder(int order)
{
    order = std::clamp(order, 0, 2);
    if (sourceZOrder == order)
        return;
    sourceZOrder = order;
    emit ZOrderChanged();
}
