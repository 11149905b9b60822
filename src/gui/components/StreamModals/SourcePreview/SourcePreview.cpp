#include "SourcePreview.h"

#include "components/VideoFrame/VideoFrameController.h"
#include "utils/ThreadHandOff.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/VideoRoom.h>

#include <algorithm>

SourcePreview::SourcePreview(QQuickItem *parent) : QQuickItem(parent) {}

SourcePreview::~SourcePreview()
{
    StopMetadataObserver();
    UnsubscribeFromAudioMeter();
}

void SourcePreview::Initialize(const std::shared_ptr<MainWindow> &window)
{
    if (auto *video = findChild<VideoFrameController *>(QStringLiteral("capturerController"))) {
        SetPreviewVideo(video);
        if (window)
            video->AttachToWindow(window.get(), false);
    }
    SetIsVideoEnabled(false);
}

void SourcePreview::SetIsVideoEnabled(bool enabled)
{
    if (previewVideo)
        previewVideo->SetVideoEnabled(enabled);
    if (videoEnabled == enabled)
        return;
    videoEnabled = enabled;
    if (!enabled && hasVideo) {
        hasVideo = false;
        emit HasVideoChanged();
    }
    emit VideoEnabledChanged();
}

void SourcePreview::SetTaggedColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    if (taggedColor == colour)
        return;
    taggedColor = colour;
    emit TaggedColorCharacteristicsChanged();
}

void SourcePreview::SetResolution(int width, int height)
{
    if (width == resolutionWidth && height == resolutionHeight)
        return;
    resolutionWidth = width;
    resolutionHeight = height;
    emit ResolutionChanged();
    emit HasVideoChanged();
}

void SourcePreview::SubscribeToAudioMeter()
{
    UnsubscribeFromAudioMeter();
    const std::string id = GetCaptureId();
    const auto manager = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    if (id.empty() || !manager->GetStream(id))
        return;
    // The meter calls on a core thread; the level is shown on the item's.
    QPointer<SourcePreview> self(this);
    meterSubscription = manager->SubscribeToAudioMeter(id, [self](const std::vector<double> &levels, double, double) {
        const double level = levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
        RunOnThreadOf(self.data(), [self, level] {
            if (self && self->audioLevel != level) {
                self->audioLevel = level;
                emit self->AudioLevelChanged();
            }
        });
    });
    meterStreamId = meterSubscription.empty() ? std::string() : id;
}

void SourcePreview::UnsubscribeFromAudioMeter()
{
    if (meterSubscription.empty())
        return;
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->UnsubscribeFromAudioMeter(meterStreamId,
                                                                                          meterSubscription);
    meterSubscription.clear();
    meterStreamId.clear();
}

std::string SourcePreview::GetCaptureId() const
{
    std::lock_guard lock(captureIdMutex);
    return captureId;
}

void SourcePreview::SetCaptureId(const QString &id)
{
    {
        std::lock_guard lock(captureIdMutex);
        if (captureId == id.toStdString())
            return;
        captureId = id.toStdString();
    }
    emit CaptureIdChanged();
}

void SourcePreview::SetDeviceId(int id)
{
    if (deviceId.exchange(id) != id)
        emit DeviceIdChanged();
}

VideoFrameController *SourcePreview::GetPreviewVideo() const
{
    return previewVideo;
}

void SourcePreview::SetPreviewVideo(VideoFrameController *item)
{
    if (item == previewVideo)
        return;
    previewVideo = item;
    emit PreviewVideoChanged();
}

void SourcePreview::HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    RunOnThreadOf(this, [this, frame] { ShowFrame(frame); });
}

void SourcePreview::ShowFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    if (frame && !hasVideo) {
        hasVideo = true;
        emit HasVideoChanged();
    }
    if (previewVideo)
        previewVideo->SetFrame(frame);
}

void SourcePreview::StartNDIMetadataObserver()
{
    StopMetadataObserver();
    const std::string id = GetCaptureId();
    if (id.empty())
        return;
    // Reports come on a core thread; one that arrives after the observer moved on is dropped.
    QPointer<SourcePreview> self(this);
    const bool started = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->StartNDIMetadataObserver(
        id, [self, id](const Corvanta::NDIMetadata &metadata) {
            RunOnThreadOf(self.data(), [self, id, metadata] {
                if (!self || self->observedCaptureId != id)
                    return;
                self->ndiMetadata = metadata;
                self->SetResolution(metadata.width, metadata.height);
                emit self->MetadataChanged();
            });
        });
    if (started)
        observedCaptureId = id;
}

void SourcePreview::StopMetadataObserver()
{
    if (observedCaptureId.empty())
        return;
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->StopNDIMetadataObserver(observedCaptureId);
    observedCaptureId.clear();
}
