#pragma once

#include "DeviceInfo.h"
#include "MainDeviceChoice.h"
#include "MainDeviceLists.h"
#include "MainDevicePreviewCapture.h"
#include "room/RoomMode.h"

#include <Corvanta/RoomConnectionParameters.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>
#include <optional>

class LiveRoom;
class VideoFrameController;
namespace Corvanta {
class VideoFrameBuffer;
class VideoRoom;
} // namespace Corvanta

Q_MOC_INCLUDE("components/VideoFrame/VideoFrameController.h")

// The participant's own camera, microphone and speaker with their options, shown inline in the lobby
// and in the device settings dialog. It previews the chosen camera and microphone while a view shows
// it, keeps the choices to itself until they are confirmed, then applies them to the room and saves
// them. The live room keeps the current one and hands it the preview's frames, which arrive under the
// fixed stream id of LocalDeviceSettings; the room's own camera stream takes its saved settings from
// there too. Device ids are those of MainDeviceIds: an index, or None, Default, Communication. The
// device lists are MainDeviceLists' job, the preview's capture MainDevicePreviewCapture's.
class MainDeviceSettingsController : public QObject,
                                     public std::enable_shared_from_this<MainDeviceSettingsController> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the live room")
    Q_PROPERTY(QList<DeviceInfo *> cameras READ GetCameras NOTIFY CamerasChanged)
    Q_PROPERTY(QList<DeviceInfo *> mics READ GetMics NOTIFY MicsChanged)
    Q_PROPERTY(QList<DeviceInfo *> speakers READ GetSpeakers NOTIFY SpeakersChanged)
    // A write from the views applies to the preview at once (the setters' defaults).
    Q_PROPERTY(int selectedCameraId READ GetSelectedCameraId WRITE SetSelectedCameraId NOTIFY SelectedCameraIDChanged)
    Q_PROPERTY(bool isCameraEnabled READ IsCameraEnabled WRITE SetIsCameraEnabled NOTIFY IsCameraEnabledChanged)
    Q_PROPERTY(int cameraQuality READ GetCameraQuality WRITE SetCameraQuality NOTIFY CameraResolutionChanged)
    Q_PROPERTY(int isBackgroundBlurEnabled READ IsBackgroundBlurEnabled WRITE SetIsBackgroundBlurEnabled
                   NOTIFY BackgroundBlurEnabledChanged)
    Q_PROPERTY(int selectedMicId READ GetSelectedMicId WRITE SetSelectedMicId NOTIFY SelectedMicIDChanged)
    Q_PROPERTY(bool isMicEnabled READ IsMicEnabled WRITE SetIsMicEnabled NOTIFY IsMicEnabledChanged)
    Q_PROPERTY(float micVolume READ GetMicVolume WRITE SetMicVolume NOTIFY MicVolumeChanged)
    Q_PROPERTY(int noiseSuppressionLevel READ GetNoiseSuppressionLevel WRITE SetNoiseSuppressionLevel NOTIFY
                   NoiseSuppressionLevelChanged)
    Q_PROPERTY(int selectedSpeakerId READ GetSelectedSpeakerId WRITE SetSelectedSpeakerId
                   NOTIFY SelectedSpeakerIDChanged)
    Q_PROPERTY(bool isSpeakerEnabled READ IsSpeakerEnabled WRITE SetIsSpeakerEnabled NOTIFY IsSpeakerEnabledChanged)
    Q_PROPERTY(bool downmixMultichannelEnabled READ IsDownmixMultichannelEnabled WRITE SetDownmixMultichannelEnabled
                   NOTIFY DownmixMultichannelEnabledChanged)
    Q_PROPERTY(int roomMode READ GetRoomMode NOTIFY RoomModeChanged)
    Q_PROPERTY(bool isModalLayout READ IsModalLayout WRITE SetIsModalLayout NOTIFY IsModalLayoutChanged)
    Q_PROPERTY(QString pushToTalkKey READ GetPushToTalkKey WRITE SetPushToTalkKey NOTIFY PushToTalkKeyChanged)
public:
    MainDeviceSettingsController(std::weak_ptr<LiveRoom> room, bool modalLayout,
                                 std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);
    ~MainDeviceSettingsController() override;

    // The way to make one: the live room's frame callbacks may drop the last reference on a core thread,
    // so the object is deleted on its own thread.
    static std::shared_ptr<MainDeviceSettingsController>
    Create(std::weak_ptr<LiveRoom> room, bool modalLayout,
           std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);

    QList<DeviceInfo *> GetCameras() const { return camera.GetEntries(); }
    QList<DeviceInfo *> GetMics() const { return mic.GetEntries(); }
    QList<DeviceInfo *> GetSpeakers() const { return speaker.GetEntries(); }

    int GetSelectedCameraId() const { return camera.GetId(); }
    void SetSelectedCameraId(int id, bool force = false, bool apply = true);
    bool IsCameraEnabled() const { return cameraEnabled; }
    void SetIsCameraEnabled(bool on);
    int GetCameraQuality() const { return cameraQuality; }
    void SetCameraQuality(int value, bool apply = true);
    int IsBackgroundBlurEnabled() const { return backgroundBlur ? 1 : 0; }
    // Any non-zero value is on.
    void SetIsBackgroundBlurEnabled(int on, bool apply = true);
    int GetSelectedMicId() const { return mic.GetId(); }
    void SetSelectedMicId(int id, bool force = false, bool apply = true);
    bool IsMicEnabled() const { return micEnabled; }
    void SetIsMicEnabled(bool on);
    float GetMicVolume() const { return micVolume; }
    void SetMicVolume(float volume);
    int GetNoiseSuppressionLevel() const { return noiseSuppressionLevel; }
    void SetNoiseSuppressionLevel(int level);
    int GetSelectedSpeakerId() const { return speaker.GetId(); }
    void SetSelectedSpeakerId(int id, bool force = false);
    bool IsSpeakerEnabled() const { return speakerEnabled; }
    void SetIsSpeakerEnabled(bool on);
    bool IsDownmixMultichannelEnabled() const { return downmixMultichannel; }
    void SetDownmixMultichannelEnabled(bool on);
    int GetRoomMode() const;
    bool IsModalLayout() const { return modalLayout; }
    void SetIsModalLayout(bool modal);
    QString GetPushToTalkKey() const { return pushToTalkKey; }
    void SetPushToTalkKey(const QString &key);
    MainDevicePreviewCapture &GetPreviewCapture() { return previewCapture; }

    // The preview's video item; frames of the preview stream id go there.
    VideoFrameController *GetPreviewVideo() const;
    void SetCapturerController(VideoFrameController *item);
    // Any thread: the frame reaches the preview item on the controller's thread.
    void HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);
    // The room engine of the window that shows the settings, handed in by the view that shows them: it
    // meters the preview's microphone and takes the confirmed settings of the dialog's layout; without
    // one neither happens.
    void SetVideoRoom(std::shared_ptr<Corvanta::VideoRoom> engine);
    // Starts the preview again in a conference; other modes show no preview.
    void RefreshCameraPreview(RoomMode mode);

    Q_INVOKABLE void emitSelectedCameraId() { emit SelectedCameraIDChanged(); }
    Q_INVOKABLE void emitSelectedMicId() { emit SelectedMicIDChanged(); }
    Q_INVOKABLE void emitSelectedSpeakerId() { emit SelectedSpeakerIDChanged(); }
    // The key's portable name; "None" for no key (0).
    Q_INVOKABLE QString getKeyName(int key) const;
    // Plays the test sound on the chosen output and returns its length in milliseconds; 0 when it
    // cannot be played.
    Q_INVOKABLE int playAudioTest() const;
    // Applies the choices to the room, records and saves them, then terminates.
    Q_INVOKABLE void activateSettingsAndTerminate();
    // Ends the preview and stops following device changes; runs once.
    Q_INVOKABLE void terminate();

signals:
    void CamerasChanged();
    void MicsChanged();
    void SpeakersChanged();
    void SelectedCameraIDChanged();
    void SelectedMicIDChanged();
    void SelectedSpeakerIDChanged();
    void SelectedCameraNameChanged();
    void SelectedMicNameChanged();
    void SelectedSpeakerNameChanged();
    void IsCameraEnabledChanged();
    void IsMicEnabledChanged();
    void IsSpeakerEnabledChanged();
    void CameraResolutionChanged();
    void BackgroundBlurEnabledChanged();
    void MicVolumeChanged();
    void NoiseSuppressionLevelChanged();
    void DownmixMultichannelEnabledChanged();
    // Declared for the views' bindings; the room's mode is read on demand.
    void RoomModeChanged();
    void IsModalLayoutChanged();
    void PushToTalkKeyChanged();

private:
    void LoadSettings(const std::optional<Corvanta::AudioPlaybackSettings> &playback);
    void SaveSettings();

    std::weak_ptr<LiveRoom> room;
    std::shared_ptr<Corvanta::VideoRoom> engine;
    bool modalLayout = true;
    std::mutex terminationMutex;
    bool terminated = false;
    MainDeviceChoice camera;
    bool cameraEnabled = false;
    int cameraQuality = 720;
    bool backgroundBlur = false;
    MainDeviceChoice mic;
    bool micEnabled = false;
    int noiseSuppressionLevel = 1;
    MainDeviceChoice speaker;
    bool speakerEnabled = false;
    bool downmixMultichannel = false;
    QString pushToTalkKey;
    MainDeviceLists lists{camera, mic, speaker, this};
    MainDevicePreviewCapture previewCapture;
    QPointer<VideoFrameController> capturer;
    float micVolume = 0.0f;
};

