#include "SourcePreview.h"

#include "components/VideoFrame/VideoFrameController.h"
#include "utils/ThreadHandOff.h"

SourcePreview::SourcePreview(QQuickItem *parent) : QQuickItem(parent) {}

SourcePreview::~SourcePreview() = default;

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
