#pragma once

#include "room/CapturePreview.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <Corvanta/NDIStreamSettings.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class MainWindow;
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
    // Which kind of source the preview shows (the device dialog sets isDevice).
    Q_PROPERTY(bool isDeckLink MEMBER isDeckLink NOTIFY SourceKindChanged)
    Q_PROPERTY(bool isDevice MEMBER isDevice NOTIFY SourceKindChanged)
    Q_PROPERTY(bool isLodestar MEMBER isLodestar NOTIFY SourceKindChanged)
    Q_PROPERTY(bool isFile MEMBER isFile NOTIFY SourceKindChanged)
    Q_PROPERTY(bool isNDI MEMBER isNDI NOTIFY SourceKindChanged)
    Q_PROPERTY(bool videoEnabled READ IsVideoEnabled NOTIFY VideoEnabledChanged)
    Q_PROPERTY(int resolutionWidth READ GetResolutionWidth NOTIFY ResolutionChanged)
    Q_PROPERTY(int resolutionHeight READ GetResolutionHeight NOTIFY ResolutionChanged)
    Q_PROPERTY(double audioLevel READ GetAudioLevel NOTIFY AudioLevelChanged)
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

    // Finds the preview's "capturerController" video item and attaches it to the window; video stays
    // off until the dialog turns it on.
    void Initialize(const std::shared_ptr<MainWindow> &window);
    bool IsVideoEnabled() const { return videoEnabled; }
    void SetIsVideoEnabled(bool enabled);
    // The colour the source is tagged with; the dialogs show and edit it here.
    Corvanta::VideoColorCharacteristics GetTaggedColorCharacteristics() const { return taggedColor; }
    void SetTaggedColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    int GetResolutionWidth() const { return resolutionWidth; }
    int GetResolutionHeight() const { return resolutionHeight; }
    void SetResolution(int width, int height);
    double GetAudioLevel() const { return audioLevel; }
    // The audio meter of the capture under the capture id, while subscribed.
    void SubscribeToAudioMeter();
    void UnsubscribeFromAudioMeter();
    // Follows what the NDI capture under the capture id reports; each report is kept here and
    // announced by MetadataChanged on the item's thread.
    void StartNDIMetadataObserver();
    void StopMetadataObserver();
    // Present while the preview holds an NDI capture's report.
    std::optional<Corvanta::NDIMetadata> GetNDIMetadata() const { return ndiMetadata; }

    // Any thread: the picture reaches the preview item on the item's thread.
    void HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) override;
    QObject *GetPreviewObject() override { return this; }

signals:
    void CaptureIdChanged();
    void DeviceIdChanged();
    void HasVideoChanged();
    void PreviewVideoChanged();
    void SourceKindChanged();
    void VideoEnabledChanged();
    void TaggedColorCharacteristicsChanged();
    void ResolutionChanged();
    void AudioLevelChanged();
    void MetadataChanged();

private:
    void ShowFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

    mutable std::mutex captureIdMutex;
    std::string captureId;
    std::atomic<int> deviceId = -1;
    bool hasVideo = false;
    QPointer<VideoFrameController> previewVideo;
    bool isDeckLink = false;
    bool isDevice = false;
    bool isLodestar = false;
    bool isFile = false;
    bool isNDI = false;
    bool videoEnabled = false;
    Corvanta::VideoColorCharacteristics taggedColor;
    int resolutionWidth = 0;
    int resolutionHeight = 0;
    double audioLevel = 0;
    std::string meterStreamId;
    std::string meterSubscription;
    std::string observedCaptureId;
    std::optional<Corvanta::NDIMetadata> ndiMetadata;
};
