#pragma once

#include "SourcePreviewMeter.h"
#include "SourcePreviewMetadata.h"
#include "room/CapturePreview.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

template<typename T>
class CallbackLink;

class DetectableOptionItem;
class VideoFrameController;
class VulkanWindow;
namespace Corvanta {
class VideoFrameBuffer;
struct VideoColorCharacteristics;
} // namespace Corvanta

Q_MOC_INCLUDE("utils/DetectableOptionItem.h")

// What a capture-source dialog shows of the selected source before it is published: the live picture,
// the audio level and the detected signal format, and the colour the stream will be tagged with. The
// item starts no capture: the dialog runs the capture under a capture id from the live room's preview
// registry, and stops the capture, meter and metadata observer again before the item goes away. The
// capture's metadata observer is SourcePreviewMetadata's job, its audio meter SourcePreviewMeter's.
//
// The document SourcePreview.qml is the view around this item; the item itself is named
// SourcePreviewItem in QML, since one module cannot hold both under one name.
class SourcePreview : public QQuickItem, public CapturePreview {
    Q_OBJECT
    QML_NAMED_ELEMENT(SourcePreviewItem)
    Q_PROPERTY(bool isVideoEnabled READ IsVideoEnabled NOTIFY VideoEnabledChanged)
    Q_PROPERTY(bool hasVideo READ HasVideo NOTIFY HasVideoChanged)
    Q_PROPERTY(float audioLevel READ GetAudioLevel WRITE SetAudioLevel NOTIFY AudioLevelChanged)
    Q_PROPERTY(QString resolutionName READ GetResolutionName NOTIFY ResolutionChanged)
    Q_PROPERTY(QString frameRateName READ GetFrameRateName NOTIFY FrameRateChanged)
    Q_PROPERTY(QString displayModeName READ GetDisplayModeName NOTIFY DisplayModeChanged)
    Q_PROPERTY(QString pixelFormatName READ GetPixelFormatName NOTIFY PixelFormatChanged)
    Q_PROPERTY(QString detectedColorSpacePrimariesName READ GetDetectedColorSpacePrimariesName
                   NOTIFY DetectedColorCharacteristicsChanged)
    Q_PROPERTY(QString detectedTransferCharacteristicName READ GetDetectedTransferCharacteristicName
                   NOTIFY DetectedColorCharacteristicsChanged)
    Q_PROPERTY(QString detectedLumaChromaMatrixName READ GetDetectedLumaChromaMatrixName
                   NOTIFY DetectedColorCharacteristicsChanged)
    Q_PROPERTY(QString detectedVideoRangeName READ GetDetectedVideoRangeName NOTIFY DetectedColorCharacteristicsChanged)
    Q_PROPERTY(QList<DetectableOptionItem *> lumaChromaMatrixList READ GetLumaChromaMatrixList
                   NOTIFY DetectedColorCharacteristicsChanged)
    Q_PROPERTY(int taggedLumaChromaMatrixValue READ GetTaggedLumaChromaMatrixValue WRITE SetTaggedLumaChromaMatrixValue
                   NOTIFY TaggedColorCharacteristicsChanged)
    Q_PROPERTY(QList<DetectableOptionItem *> videoRangeList READ GetVideoRangeList
                   NOTIFY DetectedColorCharacteristicsChanged)
    Q_PROPERTY(int taggedVideoRangeValue READ GetTaggedVideoRangeValue WRITE SetTaggedVideoRangeValue
                   NOTIFY TaggedColorCharacteristicsChanged)
    Q_PROPERTY(QString audioChannelLayoutName READ GetAudioChannelLayoutName NOTIFY AudioChannelLayoutChanged)
    Q_PROPERTY(QString audioSampleRateName READ GetAudioSampleRateName NOTIFY AudioSampleRateChanged)

public:
    explicit SourcePreview(QQuickItem *parent = nullptr);
    ~SourcePreview() override;

    // Finds the "capturerController" video item below the item, attaches it to the window and switches
    // the video off; readies the level's fall back to 0. Does nothing without a window.
    void Initialize(std::shared_ptr<VulkanWindow> window);

    // Read by core threads while the dialog may change it. Empty: no preview capture.
    std::string GetCaptureId() const override;
    void SetCaptureId(std::string id);
    // The capture card the preview shows, for the live room's question whether a card is in use.
    int GetDeviceId() const override { return deviceId; }
    void SetDeviceId(int id);

    bool IsVideoEnabled() const;
    // Needs the video item: without it the video stays off.
    void SetIsVideoEnabled(bool enabled);
    // Any thread. A usable picture switches the video on, anything else off.
    void HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) override;
    QObject *GetPreviewObject() override { return this; }

    // The capture's metadata observer of the source's kind, and the capture's audio meter.
    SourcePreviewMetadata &GetMetadata() { return metadata; }
    const SourcePreviewMetadata &GetMetadata() const { return metadata; }
    SourcePreviewMeter &GetAudioMeter() { return audioMeter; }

    bool HasVideo() const { return height != 0; }
    void SetResolution(int newWidth, int newHeight);
    int GetResolutionHeight() const { return height; }
    void SetFrameRate(double rate);
    void SetDisplayMode(int mode);
    void SetPixelFormatName(const QString &name);
    // The tagged colour follows each detected code that nobody has overridden.
    void SetDetectedColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    Corvanta::VideoColorCharacteristics GetTaggedColorCharacteristics() const;
    void SetTaggedColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    int GetAudioChannelLayout() const { return audioChannelCount; }
    void SetAudioChannelLayout(int channelCount);
    void SetAudioSampleRate(int rate);
    float GetAudioLevel() const { return audioLevel; }
    void SetAudioLevel(float level);
    // Kept for the capture-card dialog: its saved settings could not be read.
    bool IsUsingDefaultSettings() const { return usingDefaultSettings; }
    void SetUsingDefaultSettings(bool usingDefaults) { usingDefaultSettings = usingDefaults; }

    QString GetResolutionName() const;
    QString GetFrameRateName() const;
    QString GetDisplayModeName() const;
    QString GetPixelFormatName() const { return pixelFormatName; }
    QString GetDetectedColorSpacePrimariesName() const;
    QString GetDetectedTransferCharacteristicName() const;
    QString GetDetectedLumaChromaMatrixName() const;
    QString GetDetectedVideoRangeName() const;
    // New entries at every read; the item owns them and frees them once a later detection has replaced them.
    QList<DetectableOptionItem *> GetLumaChromaMatrixList();
    QList<DetectableOptionItem *> GetVideoRangeList();
    int GetTaggedLumaChromaMatrixValue() const;
    void SetTaggedLumaChromaMatrixValue(int value);
    int GetTaggedVideoRangeValue() const;
    void SetTaggedVideoRangeValue(int value);
    QString GetAudioChannelLayoutName() const;
    QString GetAudioSampleRateName() const;

signals:
    void VideoEnabledChanged();
    void HasVideoChanged();
    void AudioLevelChanged();
    void MetadataChanged();
    void ContentIDChanged();
    void ResolutionChanged();
    void FrameRateChanged();
    void DisplayModeChanged();
    void PixelFormatChanged();
    void DetectedColorCharacteristicsChanged();
    void TaggedColorCharacteristicsChanged();
    void AudioChannelLayoutChanged();
    void AudioSampleRateChanged();

private:
    void RetireOptionItems();

    QPointer<VideoFrameController> capturer;
    std::atomic<int> deviceId = -1;
    mutable std::mutex captureIdMutex;
    std::string captureId;
    float audioLevel = 0.0f;
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    int displayMode = -1;
    QString pixelFormatName;
    // The colours are held behind pointers so that the header names their type without including it.
    const std::unique_ptr<Corvanta::VideoColorCharacteristics> detectedColor;
    const std::unique_ptr<Corvanta::VideoColorCharacteristics> taggedColor;
    int audioChannelCount = 0;
    int audioSampleRate = 0;
    bool usingDefaultSettings = false;

    // What the core's callbacks hold instead of the item.
    const std::shared_ptr<CallbackLink<SourcePreview>> link;
    SourcePreviewMetadata metadata{*this, link};
    SourcePreviewMeter audioMeter{*this, link};
    std::mutex pendingFrameMutex;
    std::shared_ptr<Corvanta::VideoFrameBuffer> pendingFrame;
    bool frameHandOffWaiting = false;
    QList<DetectableOptionItem *> currentOptionItems;
    QList<DetectableOptionItem *> retiredOptionItems;
};
