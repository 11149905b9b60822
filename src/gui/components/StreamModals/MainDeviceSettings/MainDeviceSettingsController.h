#pragma once

#include "room/RoomMode.h"

#include <Corvanta/RoomConnectionParameters.h>

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class LiveRoom;
class VideoFrameController;
namespace Corvanta {
class VideoFrameBuffer;
}
namespace Corvanta::Stream {
class CameraPreview;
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
    // The machine's devices (and the service's simulated cameras) by name, and the chosen ones; a choice
    // is saved only when the settings are applied.
    Q_PROPERTY(QStringList cameras READ GetCameras CONSTANT)
    Q_PROPERTY(QStringList microphones READ GetMicrophones CONSTANT)
    Q_PROPERTY(QStringList speakers READ GetSpeakers CONSTANT)
    Q_PROPERTY(QString selectedCamera READ GetSelectedCamera WRITE SetSelectedCamera NOTIFY SelectedCameraChanged)
    Q_PROPERTY(QString selectedMicrophone READ GetSelectedMicrophone WRITE SetSelectedMicrophone
                   NOTIFY SelectedMicrophoneChanged)
    Q_PROPERTY(QString selectedSpeaker READ GetSelectedSpeaker WRITE SetSelectedSpeaker NOTIFY SelectedSpeakerChanged)
    // Whether the chosen camera's pictures reach the preview.
    Q_PROPERTY(bool cameraPreviewRunning READ IsCameraPreviewRunning NOTIFY CameraPreviewRunningChanged)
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
    // The preview item of the lobby's device check; starts the chosen camera's preview.
    void SetCapturerController(VideoFrameController *item);
    // Starts the chosen camera's preview again in a conference; other modes show no camera.
    void RefreshCameraPreview(RoomMode mode);

    QStringList GetCameras() const { return cameras; }
    QStringList GetMicrophones() const { return microphones; }
    QStringList GetSpeakers() const { return speakers; }
    QString GetSelectedCamera() const { return selectedCamera; }
    void SetSelectedCamera(const QString &name);
    QString GetSelectedMicrophone() const { return selectedMicrophone; }
    void SetSelectedMicrophone(const QString &name);
    QString GetSelectedSpeaker() const { return selectedSpeaker; }
    void SetSelectedSpeaker(const QString &name);
    bool IsCameraPreviewRunning() const;

    // Saves the chosen devices and closes the settings (the camera preview stops).
    Q_INVOKABLE void activateSettingsAndTerminate();
    // Closes the settings without saving anything.
    Q_INVOKABLE void terminate();

signals:
    void NoiseSuppressionLevelChanged();
    void BackgroundBlurEnabledChanged();
    void PreviewVideoChanged();
    void SelectedCameraChanged();
    void SelectedMicrophoneChanged();
    void SelectedSpeakerChanged();
    void CameraPreviewRunningChanged();

private:
    void RestartCameraPreview();

    std::weak_ptr<LiveRoom> room;
    const bool modalLayout;
    const std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings;
    int noiseSuppressionLevel = -1;
    bool backgroundBlurEnabled = false;
    int previewBackgroundBlur = 0;
    QPointer<VideoFrameController> previewVideo;
    const QStringList cameras;
    const QStringList microphones;
    const QStringList speakers;
    QString selectedCamera;
    QString selectedMicrophone;
    QString selectedSpeaker;
    std::unique_ptr<Corvanta::Stream::CameraPreview> cameraPreview;
};
