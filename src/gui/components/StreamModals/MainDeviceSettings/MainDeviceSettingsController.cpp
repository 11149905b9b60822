#include "MainDeviceSettingsController.h"

#include "SettingsKeys.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/LocalDeviceSettings.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Stream/CameraPreview.h>

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

namespace {

QStringList Descriptions(const QList<QAudioDevice> &devices)
{
    QStringList names;
    for (const auto &device : devices)
        names << device.description();
    return names;
}

QStringList CameraNames()
{
    QStringList names;
    for (const auto &name : Corvanta::Stream::ListCameras())
        names << QString::fromStdString(name);
    return names;
}

// The saved device while the machine still has it, else the system's default, else the first one.
QString InitialChoice(const QStringList &names, const std::string &savedKey, const QString &systemDefault)
{
    const QString saved = QString::fromStdString(Corvanta::Configuration::GetPropertyString(savedKey, {}, {}));
    if (names.contains(saved))
        return saved;
    if (names.contains(systemDefault))
        return systemDefault;
    return names.value(0);
}

} // namespace

MainDeviceSettingsController::MainDeviceSettingsController(
    std::weak_ptr<LiveRoom> liveRoom, bool modal, std::optional<Corvanta::AudioPlaybackSettings> playbackSettings)
    : room(std::move(liveRoom)), modalLayout(modal), audioPlaybackSettings(playbackSettings), cameras(CameraNames()),
      microphones(Descriptions(QMediaDevices::audioInputs())), speakers(Descriptions(QMediaDevices::audioOutputs())),
      selectedCamera(InitialChoice(cameras, Corvanta::Settings::DeviceCameraName,
                                   QMediaDevices::defaultVideoInput().description())),
      selectedMicrophone(InitialChoice(microphones, Corvanta::Settings::DeviceMicName,
                                       QMediaDevices::defaultAudioInput().description())),
      selectedSpeaker(InitialChoice(speakers, Corvanta::Settings::DeviceSpeakerName,
                                    QMediaDevices::defaultAudioOutput().description())),
      cameraPreview(std::make_unique<Corvanta::Stream::CameraPreview>(LocalDeviceSettings::PreviewStreamId()))
{
}

MainDeviceSettingsController::~MainDeviceSettingsController() = default;

std::shared_ptr<MainDeviceSettingsController>
MainDeviceSettingsController::Create(std::weak_ptr<LiveRoom> room, bool modalLayout,
                                     std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings)
{
    return std::shared_ptr<MainDeviceSettingsController>(
        new MainDeviceSettingsController(std::move(room), modalLayout, audioPlaybackSettings),
        [](MainDeviceSettingsController *controller) { controller->deleteLater(); });
}

std::string MainDeviceSettingsController::GetPreviewStreamId()
{
    return LocalDeviceSettings::PreviewStreamId();
}

void MainDeviceSettingsController::SetNoiseSuppressionLevel(int level)
{
    if (level == noiseSuppressionLevel)
        return;
    noiseSuppressionLevel = level;
    // -1 is "off": the last real level is what switching it on again restores.
    if (level != -1)
        Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::MicLastNoiseSuppressionLevel, level, {});
    emit NoiseSuppressionLevelChanged();
}

void MainDeviceSettingsController::SetIsBackgroundBlurEnabled(bool enabled, bool)
{
    if (enabled == backgroundBlurEnabled)
        return;
    backgroundBlurEnabled = enabled;
    // The preview capture of this build is the engine's test picture; it has
    // nothing to restart.
    previewBackgroundBlur = enabled ? 20 : 0;
    emit BackgroundBlurEnabledChanged();
}

VideoFrameController *MainDeviceSettingsController::GetPreviewVideo() const
{
    return previewVideo;
}

void MainDeviceSettingsController::SetPreviewVideo(VideoFrameController *item)
{
    if (item == previewVideo)
        return;
    previewVideo = item;
    emit PreviewVideoChanged();
}

void MainDeviceSettingsController::HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    RunOnThreadOf(this, [this, frame] {
        if (previewVideo)
            previewVideo->SetFrame(frame);
    });
}

void MainDeviceSettingsController::SetCapturerController(VideoFrameController *item)
{
    SetPreviewVideo(item);
    RestartCameraPreview();
}

void MainDeviceSettingsController::RefreshCameraPreview(RoomMode mode)
{
    if (mode == RoomMode::Conference)
        RestartCameraPreview();
}

void MainDeviceSettingsController::SetSelectedCamera(const QString &name)
{
    if (name == selectedCamera)
        return;
    selectedCamera = name;
    emit SelectedCameraChanged();
    if (previewVideo)
        RestartCameraPreview();
}

void MainDeviceSettingsController::SetSelectedMicrophone(const QString &name)
{
    if (name == selectedMicrophone)
        return;
    selectedMicrophone = name;
    emit SelectedMicrophoneChanged();
}

void MainDeviceSettingsController::SetSelectedSpeaker(const QString &name)
{
    if (name == selectedSpeaker)
        return;
    selectedSpeaker = name;
    emit SelectedSpeakerChanged();
}

bool MainDeviceSettingsController::IsCameraPreviewRunning() const
{
    return cameraPreview->IsRunning();
}

void MainDeviceSettingsController::activateSettingsAndTerminate()
{
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::DeviceCameraName, selectedCamera.toStdString(), {});
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::DeviceMicName, selectedMicrophone.toStdString(),
                                               {});
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::DeviceSpeakerName, selectedSpeaker.toStdString(),
                                               {});
    terminate();
}

void MainDeviceSettingsController::terminate()
{
    const bool wasRunning = cameraPreview->IsRunning();
    cameraPreview->Stop();
    if (wasRunning)
        emit CameraPreviewRunningChanged();
}

void MainDeviceSettingsController::RestartCameraPreview()
{
    const bool wasRunning = cameraPreview->IsRunning();
    // Without a preview item nobody would see the pictures.
    const bool running = previewVideo && cameraPreview->Start(selectedCamera.toStdString());
    if (!running)
        cameraPreview->Stop();
    if (running != wasRunning)
        emit CameraPreviewRunningChanged();
}
