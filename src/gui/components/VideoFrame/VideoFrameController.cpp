/*
 * Takes pictures from a feed or from SetFrame through the input, which leaves those ready to draw
 * in the render intake and queues the rest for the worker to convert. The item's thread then
 * describes the picture to the views and wakes the renderer if the intake holds one. Settings such
 * as layer, scale mode and additional target are stored here and handed over at the next scene
 * synchronisation, which the setters request with update(). A renderer exists only between
 * AttachToWindow and releaseResources, and the intake is open only while there is a renderer and
 * video is enabled.
 */
#include "VideoFrameController.h"
#include "VideoFrameColours.h"

#include "modules/Renderer/Frames/MediaFeed.h"
#include "modules/Renderer/Frames/RenderIntake.h"
#include "modules/Renderer/Frames/VideoFrameInput.h"

#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"
#include "utils/ThreadHandOff.h"

#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoFrameTransformer.h"

#include <QQuickWindow>

#include <utility>

namespace {

// Both limits are inclusive: 640x480 and 1920x1080 count as standard.
constexpr double MinAspectRatio = 4.0 / 3.0;
constexpr double MaxAspectRatio = 16.0 / 9.0;

} // namespace

VideoFrameController::VideoFrameController(QQuickItem *parent)
    : RenderFrameSource(parent), renderIntake(std::make_shared<RenderIntake>()),
      input(std::make_shared<VideoFrameInput>(renderIntake, &VideoFrameController::NeedsCpuConversion)),
      transformer(std::make_shared<Corvanta::VideoFrameTransformer>()), colours(std::make_unique<Colours>())
{
    input->SetAnnounced([this](const auto &frame) { PictureAnnounced(frame); });
    // Started in the body, not in the initialiser list, because the worker uses members declared
    // after it, such as cpuTargetFormat, which must be initialised first.
    worker = std::thread(&VideoFrameController::WorkerLoop, this);
    // Without this flag Qt ignores update(), which the setters rely on to get a synchronisation.
    setFlag(QQuickItem::ItemHasContents);
    connect(this, &QQuickItem::windowChanged, this, &VideoFrameController::HandleWindowChanged);
    // The ratio is computed from both sizes and stored nowhere, so a change of either one
    // announces it.
    connect(this, &VideoFrameController::SourceWidthChanged, this, &VideoFrameController::AspectRatioChanged);
    connect(this, &VideoFrameController::SourceHeightChanged, this, &VideoFrameController::AspectRatioChanged);
}

VideoFrameController::~VideoFrameController()
{
    // ~QQuickItem still announces the window change, when this object is no VideoFrameController any more.
    disconnect(this, &QQuickItem::windowChanged, this, &VideoFrameController::HandleWindowChanged);
    // The order matters: the feed stops delivering first, then closing the input ends
    // PopForConversion's wait and with it the worker's loop, and only then can join return. A
    // thread still joinable at its destruction would terminate the program.
    if (feed)
        feed->RemoveReader(input.get());
    input->Close();
    if (worker.joinable())
        worker.join();
}

void VideoFrameController::HandleWindowChanged(QQuickWindow *newWindow)
{
    // Qt reports null when the item leaves its window; there is nothing to connect to then.
    if (!newWindow)
        return;
    // With a direct connection Sync runs inside the signal, on the render thread while the GUI
    // thread is blocked, so it can read the item's plain members. A queued call would come after
    // the synchronisation it is meant for.
    connect(newWindow, &QQuickWindow::beforeSynchronizing, this, &VideoFrameController::Sync, Qt::DirectConnection);
    // The picture is drawn below the QML layer, so an opaque window colour would cover it.
    newWindow->setColor(Qt::transparent);
}

void VideoFrameController::Sync()
{
    if (!renderer)
        return;
    // Settings go first, then the figures the renderer has measured so far are compared and
    // announced.
    HandToRenderer();
    HandleRenderFrameChanged();
}

void VideoFrameController::HandToRenderer()
{
    renderer->SetVideoEnabled(videoEnabled);
    renderer->SetAdditionalRenderTarget(additionalTarget);
    // The target and the priority come from virtual methods, so a subclass's answers are asked for
    // again at each hand-over.
    renderer->SetOwnTarget(GetRenderTarget(), toneMappingEnabled, IsPriorityRender());
}

void VideoFrameController::AttachToWindow(VulkanWindow *vulkanWindow, bool priority)
{
    priorityRender = priority;
    // Remembered because only a newly made renderer needs the feed's latest picture again; moving
    // an existing one to another window keeps its intake.
    const bool made = !renderer;
    if (made)
        renderer = std::make_shared<VideoFrameVulkanRenderer>(this, renderIntake);
    renderer->AttachToWindow(vulkanWindow);
    window = vulkanWindow;
    input->SetTestingColour(vulkanWindow != nullptr);
    // Opened only now that a renderer exists; with video disabled it stays closed until
    // SetVideoEnabled.
    input->SetOpen(videoEnabled);
    // Overrides an earlier choice at each attachment: tone mapping ends up on unless the window's
    // format disables it, and on as well for a null window.
    SetToneMappingEnabled(!(vulkanWindow && vulkanWindow->GetOutputFormat().IsToneMappingDisabled()));
    HandToRenderer();
    // Pictures were turned away without a renderer: the feed's latest is shown at once.
    if (made && feed)
        ReadFeed(feed);
}

void VideoFrameController::ReadFeed(const std::shared_ptr<MediaFeed> &newFeed)
{
    // Called again with the same feed, it keeps the reader and only takes the latest picture once
    // more, which AttachToWindow and SetVideoEnabled rely on.
    if (feed != newFeed) {
        if (feed)
            feed->RemoveReader(input.get());
        // Bound before it reads the new feed: a picture of the previous one still on its way is turned away.
        input->Bind(newFeed.get());
        feed = newFeed;
        if (feed)
            feed->AddReader(input);
    }
    const auto latest = feed ? feed->GetLatestPicture() : nullptr;
    if (latest)
        input->TakePicture(*feed, latest);
    // Runs for null too: without a feed or a first picture, frameAvailable turns false.
    PictureAnnounced(latest);
}

void VideoFrameController::PictureAnnounced(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    DescribeFrame(frame);
    PictureWaiting();
}

void VideoFrameController::PictureWaiting()
{
    // A picture on its way to the worker is announced before it is converted. The intake may then
    // be empty, and the renderer is left asleep until the worker's own call.
    if (renderer && renderIntake->HasPicture())
        renderer->PictureWaiting();
}

void VideoFrameController::SetVideoScaleMode(int mode)
{
    videoScaleMode = mode;
    update();
}

RenderTarget VideoFrameController::GetRenderTarget() const
{
    // QPointer needs a non-const item, hence the cast in a const method. The pointer turns null if
    // the item is destroyed while a target is still held elsewhere.
    return {QPointer<QQuickItem>(const_cast<VideoFrameController *>(this)), videoScaleMode, sourceZOrder};
}

void VideoFrameController::releaseResources()
{
    // Closed first, so that no new pictures are accepted for a renderer about to go. videoEnabled
    // and the feed are kept, so the next AttachToWindow makes a renderer and resumes with the
    // feed's latest picture.
    input->SetOpen(false);
    renderer.reset();
    renderIntake->Clear();
}

void VideoFrameController::HandleRenderFrameChanged()
{
    if (!renderer)
        return;
    using Figures = VideoFrameRenderFigures;
    using Signal = void (VideoFrameController::*)();
    static constexpr std::pair<unsigned, Signal> announcements[] = {
        {Figures::LargestWidth, &VideoFrameController::MaxRenderTargetWidthChanged},
        {Figures::LargestHeight, &VideoFrameController::MaxRenderTargetHeightChanged},
        {Figures::Format, &VideoFrameController::RenderFormatChanged},
        {Figures::Colour, &VideoFrameController::RenderColorCharacteristicsChanged},
        {Figures::RenderPassRate, &VideoFrameController::RenderPassRateChanged},
        {Figures::DisplayFrameRate, &VideoFrameController::DisplayFrameRateChanged},
    };
    // Take stores the new figures before the first signal goes out, so a change is announced once
    // and not again at the next synchronisation.
    const unsigned changed = renderFigures.Take(Figures::Of(*renderer));
    for (const auto &[figure, signal] : announcements)
        if (changed & figure)
            emit(this->*signal)();
}

VideoFrameRenderFigures VideoFrameController::GetRenderFigures() const
{
    return renderer ? VideoFrameRenderFigures::Of(*renderer) : renderFigures;
}

void VideoFrameController::SetFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    // Null is pushed as well; the worker's loop skips an empty picture if one reaches it.
    input->Push(frame);
    DescribeFrame(frame);
    if (frame)
        PictureWaiting();
}

void VideoFrameController::DescribeFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    // For null the last size, format and colour stay, so the views keep their layout while no
    // picture is available.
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
    // The exchange yields the previous state, so switching on what is already on does not read the
    // feed again.
    const bool was = videoEnabled.exchange(enabled);
    // Switched off, the renderer draws black where the picture was: a picture taken meanwhile would
    // only be copied and would wake the window for nothing. Switched on, the feed's latest shows at once.
    input->SetOpen(renderer && enabled);
    if (enabled && !was && renderer && feed)
        ReadFeed(feed);
    update();
}

// Only pictures whose colour the shaders cannot show come here.
void VideoFrameController::WorkerLoop()
{
    // Sleeps until a picture comes or the intake closes.
    while (const auto frame = input->PopForConversion()) {
        // The loop's condition tests whether anything was popped; this tests the picture itself,
        // which may be null without ending the loop.
        if (!*frame)
            continue;
        // Depth and colour are read before the conversion and travel with the converted picture,
        // so the source's own values remain known after its pixels have changed.
        const int32_t bitDepth = (*frame)->GetBitDepth();
        const Corvanta::VideoColorCharacteristics color = (*frame)->GetColorCharacteristics();
        auto converted = ConvertColorIfNeeded(*frame);
        if (!converted)
            continue;
        renderIntake->Put({std::move(converted), bitDepth, color});
        // The renderer pointer belongs to the item's thread, so the worker only fills the intake
        // and leaves the waking to that thread.
        RunOnThreadOf(this, [this] { PictureWaiting(); }, HandOffTiming::Later);
    }
}

double VideoFrameController::GetAspectRatio() const
{
    // Anything outside the limits is reported as 16:9: 1080x1920 gives 0.5625 and 2560x1080 about
    // 2.37, and both yield 1.78. So does a height of zero, which is never divided by.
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
    update();
    emit ToneMappingEnabledChanged();
}

void VideoFrameController::SetSourceZOrder(int order)
{
    // Clamped before the comparison, so asking for 5 while the order is already 2 changes and
    // announces nothing.
    order = std::clamp(order, 0, 2);
    if (sourceZOrder == order)
        return;
    sourceZOrder = order;
    update();
    emit ZOrderChanged();
}
