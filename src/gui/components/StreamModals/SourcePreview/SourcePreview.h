#pragma once

#include "room/CapturePreview.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class VideoFrameController;
namespace Corvanta {
class VideoFrameBuffer;
}

Q_MOC_INCLUDE("components/VideoFrame/VideoFrameController.h")

// Previews a capture source inside a stream dialog. While its preview capture runs the dialog registers it with the
// live room, which hands it the pictures delivered under its capture id.
class SourcePreview : public QQuickItem, public CapturePreview {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString captureId READ GetCaptureIdText WRITE SetCaptureId NOTIFY CaptureIdChanged)
    Q_PROPERTY(int deviceId READ GetDeviceId WRITE SetDeviceId NOTIFY DeviceIdChanged)
    Q_PROPERTY(bool hasVideo READ HasVideo NOTIFY HasVideoChanged)
    Q_PROPERTY(VideoFrameController *previewVideo READ GetPreviewVideo WRITE SetPreviewVideo NOTIFY PreviewVideoChanged)
public:
    explicit SourcePreview(QQuickItem *parent = nullptr);
    ~SourcePreview() override;

    // Read by the core's threads while the dialog may change them: copies under a lock.
    std::string GetCaptureId() const override;
    QString GetCaptureIdText() const { return QString::fromStdString(GetCaptureId()); }
    void SetCaptureId(const QString &id);
    int GetDeviceId() const override { return deviceId; }
    void SetDeviceId(int id);
    bool HasVideo() const { return hasVideo; }
    VideoFrameController *GetPreviewVideo() const;
    void SetPreviewVideo(VideoFrameController *item);

    // Any thread: the picture reaches the preview item on the item's thread.
    void HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) override;
    QObject *GetPreviewObject() override { return this; }

signals:
    void CaptureIdChanged();
    void DeviceIdChanged();
    void HasVideoChanged();
    void PreviewVideoChanged();

private:
    void ShowFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

    mutable std::mutex captureIdMutex;
    std::string captureId;
    std::atomic<int> deviceId = -1;
    bool hasVideo = false;
    QPointer<VideoFrameController> previewVideo;
};
