#pragma once

#include <Corvanta/RoomConnectionParameters.h>

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

class LiveRoom;
class VideoFrameController;
namespace Corvanta {
class VideoFrameBuffer;
}

Q_MOC_INCLUDE("components/VideoFrame/VideoFrameController.h")

// The settings of the local camera, microphone and speaker, shown inline in the lobby and in the device settings
// dialog. The live room keeps the current one and hands it the frames of the camera preview, which arrive under a fixed
// stream id.
class MainDeviceSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the live room")
    Q_PROPERTY(bool isModalLayout READ IsModalLayout CONSTANT)
    Q_PROPERTY(int noiseSuppressionLevel READ GetNoiseSuppressionLevel WRITE SetNoiseSuppressionLevel NOTIFY
                   NoiseSuppressionLevelChanged)
    Q_PROPERTY(bool isBackgroundBlurEnabled READ IsBackgroundBlurEnabled NOTIFY BackgroundBlurEnabledChanged)
    Q_PROPERTY(VideoFrameController *previewVideo READ GetPreviewVideo WRITE SetPreviewVideo NOTIFY PreviewVideoChanged)
public:
    MainDeviceSettingsController(std::weak_ptr<LiveRoom> room, bool modalLayout,
                                 std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);
    ~MainDeviceSettingsController() override;

    // The way to make one: the live room's frame callbacks may drop the last reference on a core thread,
    // so the object is deleted on its own thread.
    static std::shared_ptr<MainDeviceSettingsController>
    Create(std::weak_ptr<LiveRoom> room, bool modalLayout,
           std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);
    static std::string GetPreviewStreamId();

    bool IsModalLayout() const { return modalLayout; }
    std::optional<Corvanta::AudioPlaybackSettings> GetAudioPlaybackSettings() const { return audioPlaybackSettings; }
    int GetNoiseSuppressionLevel() const { return noiseSuppressionLevel; }
    void SetNoiseSuppressionLevel(int level);
    bool IsBackgroundBlurEnabled() const { return backgroundBlurEnabled; }
    void SetIsBackgroundBlurEnabled(bool enabled, bool restartPreview);
    int GetPreviewBackgroundBlur() const { return previewBackgroundBlur; }

    VideoFrameController *GetPreviewVideo() const;
    void SetPreviewVideo(VideoFrameController *item);
    // Any thread: the frame reaches the preview item on the controller's thread.
    void HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

signals:
    void NoiseSuppressionLevelChanged();
    void BackgroundBlurEnabledChanged();
    void PreviewVideoChanged();

private:
    std::weak_ptr<LiveRoom> room;
    const bool modalLayout;
    const std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings;
    int noiseSuppressionLevel = -1;
    bool backgroundBlurEnabled = false;
    int previewBackgroundBlur = 0;
    QPointer<VideoFrameController> previewVideo;
};
