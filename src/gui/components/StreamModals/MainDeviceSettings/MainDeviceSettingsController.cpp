/*
 * Holds a pending set of camera, microphone and speaker choices, shows them in a preview capture,
 * and hands them on when they are confirmed. Construction fills the device lists, loads the
 * settings and only then connects to list changes. The setters ignore an unchanged value, edit the
 * preview's parameters where an option affects capture, and emit their signal; their apply flag
 * decides whether the preview is started as well. activateSettingsAndTerminate pushes the choices
 * to the room and the playback manager, saves them and ends the preview, while terminate alone
 * ends it without saving.
 */
#include "MainDeviceSettingsController.h"

#include "AudioPlaybackConfiguredEvent.h"
#include "ParticipantStreamConfiguredEvent.h"
#include "SettingsKeys.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/LiveRoom.h"
#include "room/LocalDeviceSettings.h"
#include "room/MainDeviceIds.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/AudioResource.h>
#include <Corvanta/AudioUtils.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QKeySequence>

namespace {

constexpr const char *MainDeviceSettingsControllerCategory = "MainDeviceSettings";

// The name a confirmed choice is saved under: the Default and Communication choices by their role,
// so that they follow the system's device; anything else by its display name.
QString MainDeviceSettingsControllerSavedName(const QString &name, bool speaker)
{
    // Only the comparison uses lower case: "Default: USB Mic" is saved as "default", while "USB
    // Mic" keeps its own spelling.
    const QString lower = name.toLower();
    if (lower.startsWith(QLatin1String("default")))
        return QStringLiteral("default");
    // Camera and microphone callers pass false, so a device of theirs whose name begins this way
    // is saved under its full name.
    if (speaker && lower.startsWith(QLatin1String("communication")))
        return QStringLiteral("communication");
    return name;
}

// The name the analytics events carry: the device behind Default, without the prefix.
std::string MainDeviceSettingsControllerEventName(const QString &name, int id)
{
    // With the Default id, "Default: USB Mic" becomes "USB Mic"; under any other id the same text
    // is sent unchanged. The match is case-sensitive, unlike the one for saved names.
    const QString prefix = QStringLiteral("Default: ");
    if (id == MainDeviceIds::Default && name.startsWith(prefix))
        return name.mid(prefix.size()).toStdString();
    return name.toStdString();
}

// A speaker without a name of its own is named "None".
QString MainDeviceSettingsControllerSpeakerName(int id)
{
    const QString name = MainDeviceIds::SpeakerNameForId(id);
    return name.isEmpty() ? QStringLiteral("None") : name;
}

} // namespace

// Each choice gets its two lookup functions, name to id and id to name, and the special ids it
// accepts besides list indexes; Communication is given to the speaker only.
MainDeviceSettingsController::MainDeviceSettingsController(
    std::weak_ptr<LiveRoom> liveRoom, bool modal, std::optional<Corvanta::AudioPlaybackSettings> playback)
    : room(std::move(liveRoom)),
      camera({&MainDeviceIds::CameraIdForName, &MainDeviceIds::CameraNameForId,
              {MainDeviceIds::None, MainDeviceIds::Default}}),
      mic({&MainDeviceIds::MicIdForName, &MainDeviceIds::MicNameForId, {MainDeviceIds::None, MainDeviceIds::Default}}),
      speaker({&MainDeviceIds::SpeakerIdForName, &MainDeviceSettingsControllerSpeakerName,
               {MainDeviceIds::None, MainDeviceIds::Default, MainDeviceIds::Communication}}),
      previewCapture(LocalDeviceSettings::PreviewStreamId())
{
    // Without a room the object keeps its member defaults: no list is read, no setting loaded and
    // no device change followed.
    if (room.expired())
        return;
    // Must come before LoadSettings, which uses the layout to decide whether the on/off switches
    // come from the room or from the saved configuration.
    SetIsModalLayout(modal);
    lists.ReadCameras();
    lists.ReadMics();
    lists.ReadSpeakers();
    // A first choice from the list just read; LoadSettings then puts the given or saved speaker in
    // its place.
    SetSelectedSpeakerId(speaker.FindInList(), false);
    LoadSettings(playback);
    lists.Follow();
    // A device that comes or goes: the list was read again and the choice finds its device there.
    connect(&lists, &MainDeviceLists::CamerasChanged, this, [this] {
        emit CamerasChanged();
        const int id = camera.FindInList();
        // Logged before the setter runs, while GetId still returns the previous id.
        LOG(Corvanta::Logger::Info, MainDeviceSettingsControllerCategory, "Updating video input: %d (was %d)", id,
            camera.GetId());
        // Forced because an unchanged index may now stand for another device; apply then starts
        // the preview with the newly resolved one.
        SetSelectedCameraId(id, true, true);
    });
    connect(&lists, &MainDeviceLists::MicsChanged, this, [this] {
        emit MicsChanged();
        const int id = mic.FindInList();
        LOG(Corvanta::Logger::Info, MainDeviceSettingsControllerCategory, "Updating audio input: %d (was %d)", id,
            mic.GetId());
        SetSelectedMicId(id, true, true);
    });
    connect(&lists, &MainDeviceLists::SpeakersChanged, this, [this] {
        emit SpeakersChanged();
        SetSelectedSpeakerId(speaker.FindInList(), false);
        const int id = speaker.FindInList();
        LOG(Corvanta::Logger::Info, MainDeviceSettingsControllerCategory, "Updating audio output: %d (was %d)", id,
            speaker.GetId());
        SetSelectedSpeakerId(id, true);
    });
}

MainDeviceSettingsController::~MainDeviceSettingsController()
{
    // Does nothing if terminate has already run; otherwise the preview and the list following end
    // here.
    terminate();
}

std::shared_ptr<MainDeviceSettingsController>
MainDeviceSettingsController::Create(std::weak_ptr<LiveRoom> room, bool modalLayout,
                                     std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings)
{
    // Constructing the shared_ptr also fills the weak self reference that RefreshCameraPreview
    // takes. An object made directly with new would hand the meter an empty reference, and every
    // level would be dropped. deleteLater needs a running event loop on the object's thread.
    return std::shared_ptr<MainDeviceSettingsController>(
        new MainDeviceSettingsController(std::move(room), modalLayout, audioPlaybackSettings),
        [](MainDeviceSettingsController *controller) { controller->deleteLater(); });
}

void MainDeviceSettingsController::SetSelectedCameraId(int id, bool force, bool apply)
{
    // A refused choice ends here, so neither the preview nor the views hear of it.
    if (!camera.Choose(id, force))
        return;
    // The special ids are turned into a device index for the capture. applyToStream stays false
    // until activateSettingsAndTerminate sets it, which marks the edit as meant for the preview
    // alone.
    previewCapture.Edit([id](auto &parameters) {
        parameters.applyToStream = false;
        parameters.videoDeviceIndex = MainDeviceIds::ResolveCameraDeviceId(id);
    });
    if (apply) {
        previewCapture.Start();
        // The switch is passed on again after the start, so that changing the device does not turn
        // on a camera the participant has switched off.
        previewCapture.SetVideoOn(cameraEnabled);
    }
    emit SelectedCameraIDChanged();
    // Id and name have separate signals because either can change alone: after a device is
    // unplugged, the same index may carry another name.
    if (camera.UpdateName())
        emit SelectedCameraNameChanged();
}

void MainDeviceSettingsController::SetSelectedMicId(int id, bool force, bool apply)
{
    if (!mic.Choose(id, force))
        return;
    previewCapture.Edit([id](auto &parameters) {
        parameters.applyToStream = false;
        parameters.audioDeviceIndex = MainDeviceIds::ResolveMicDeviceId(id);
    });
    // With apply false, as in LoadSettings, the device index is only noted and no capture is
    // started.
    if (apply) {
        previewCapture.Start();
        previewCapture.SetAudioOn(micEnabled);
    }
    emit SelectedMicIDChanged();
    if (mic.UpdateName())
        emit SelectedMicNameChanged();
}

void MainDeviceSettingsController::SetSelectedSpeakerId(int id, bool force)
{
    // No preview is involved: the playback manager gets the speaker in LoadSettings and on
    // confirmation, and playAudioTest reads the pending id directly.
    if (!speaker.Choose(id, force))
        return;
    emit SelectedSpeakerIDChanged();
    if (speaker.UpdateName())
        emit SelectedSpeakerNameChanged();
}

void MainDeviceSettingsController::SetIsCameraEnabled(bool on)
{
    // The preview item and the capture are told before the equality check, so repeating the
    // current value still brings them into line; only the signal is held back.
    if (capturer)
        capturer->SetVideoEnabled(on);
    previewCapture.SetVideoOn(on);
    if (on == cameraEnabled)
        return;
    cameraEnabled = on;
    emit IsCameraEnabledChanged();
}

void MainDeviceSettingsController::SetIsMicEnabled(bool on)
{
    // Passed on even when the value is unchanged, for the same reason as with the camera switch.
    previewCapture.SetAudioOn(on);
    if (on == micEnabled)
        return;
    micEnabled = on;
    emit IsMicEnabledChanged();
}

void MainDeviceSettingsController::SetCameraQuality(int value, bool apply)
{
    if (value == cameraQuality)
        return;
    // In the dialog layout the value just waits here until activateSettingsAndTerminate gives it
    // to the preview's settings.
    cameraQuality = value;
    // The dialog in the room changes the published camera only when confirmed; the lobby previews it.
    if (!modalLayout) {
        previewCapture.SetQuality(value);
        previewCapture.Edit([](auto &parameters) { parameters.applyToStream = false; });
        if (apply)
            previewCapture.Start();
    }
    emit CameraResolutionChanged();
}

void MainDeviceSettingsController::SetIsBackgroundBlurEnabled(int enabled, bool apply)
{
    // Reduced to a bool before comparing, so writing 2 when blur is already on changes nothing and
    // the getter still returns 1.
    const bool on = enabled != 0;
    if (on == backgroundBlur)
        return;
    backgroundBlur = on;
    previewCapture.Edit([on](auto &parameters) {
        parameters.backgroundBlurLevel =
            static_cast<int>(on ? Corvanta::BackgroundBlurLevel::On : Corvanta::BackgroundBlurLevel::Off);
    });
    if (apply)
        previewCapture.Start();
    emit BackgroundBlurEnabledChanged();
}

void MainDeviceSettingsController::SetNoiseSuppressionLevel(int level)
{
    // The last real level is stored at once, without waiting for confirmation. Going from 2 to -1
    // leaves 2 stored as the last level, while the current level becomes -1.
    if (level == noiseSuppressionLevel)
        return;
    noiseSuppressionLevel = level;
    // Off (-1) is not remembered: switching suppression on again restores the last real level.
    if (level != -1)
        Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::MicLastNoiseSuppressionLevel, level, {});
    emit NoiseSuppressionLevelChanged();
}

void MainDeviceSettingsController::SetIsSpeakerEnabled(bool on)
{
    if (on == speakerEnabled)
        return;
    speakerEnabled = on;
    emit IsSpeakerEnabledChanged();
}

void MainDeviceSettingsController::SetDownmixMultichannelEnabled(bool on)
{
    if (on == downmixMultichannel)
        return;
    downmixMultichannel = on;
    emit DownmixMultichannelEnabledChanged();
}

void MainDeviceSettingsController::SetIsModalLayout(bool modal)
{
    if (modal == modalLayout)
        return;
    modalLayout = modal;
    emit IsModalLayoutChanged();
}

void MainDeviceSettingsController::SetMicVolume(float volume)
{
    // An exact comparison is enough here: it keeps a run of equal levels, such as 0 from a muted
    // microphone, from signalling the views each time.
    if (volume == micVolume)
        return;
    micVolume = volume;
    emit MicVolumeChanged();
}

void MainDeviceSettingsController::SetPushToTalkKey(const QString &key)
{
    if (key == pushToTalkKey)
        return;
    pushToTalkKey = key;
    emit PushToTalkKeyChanged();
}

int MainDeviceSettingsController::GetRoomMode() const
{
    // Falls back to Conference once the room is gone, so the property always has a valid mode to
    // show.
    const auto locked = room.lock();
    return static_cast<int>(locked ? locked->GetDetails().GetRoomMode() : RoomMode::Conference);
}

QString MainDeviceSettingsController::getKeyName(int key) const
{
    // The portable form does not depend on platform or language. A key of 0 makes an empty
    // sequence, which gives "None".
    const QString name = QKeySequence(key).toString(QKeySequence::PortableText);
    return name.isEmpty() ? QStringLiteral("None") : name;
}

int MainDeviceSettingsController::playAudioTest() const
{
    // Made once for the whole program, on first use; it outlives every controller.
    static Corvanta::AudioResource *const sound =
        new Corvanta::AudioResource("qrc:/corvanta/gui/resources/media/playback-test.wav");
    if (!sound->IsLoaded())
        return 0;
    // Uses the pending choice, so a speaker can be heard before it is confirmed. An empty id means
    // there is no output to play on.
    const auto output = Corvanta::Stream::AudioPlaybackDeviceManager::Instance()->GetActualDevice(speaker.GetId());
    if (output.id.empty())
        return 0;
    return static_cast<int>(sound->Play(output.id));
}

void MainDeviceSettingsController::LoadSettings(const std::optional<Corvanta::AudioPlaybackSettings> &playback)
{
    using Corvanta::Configuration::GetPropertyBool;
    using Corvanta::Configuration::GetPropertyInt;
    namespace Settings = Corvanta::Settings;
    // Replaces the whole parameter set, so it has to precede the setters below, which edit single
    // fields of it; run later, it would overwrite the device indexes they wrote.
    previewCapture.Edit([](auto &parameters) {
        parameters = LocalDeviceSettings::CameraStreamSettings().GetParameters();
        parameters.applyToStream = false;
    });
    // Emitted here because the parameters were replaced without going through the setters.
    // cameraQuality itself is taken from their height later, in RefreshCameraPreview.
    emit CameraResolutionChanged();
    emit BackgroundBlurEnabledChanged();
    SetSelectedCameraId(MainDeviceIds::ReadSavedCameraId(), false, false);
    SetSelectedMicId(MainDeviceIds::ReadSavedMicId(), false, false);
    SetIsBackgroundBlurEnabled(MainDeviceIds::ReadBackgroundBlurSetting(), false);
    SetNoiseSuppressionLevel(GetPropertyInt(Settings::DeviceMicNoiseSuppression, 1, {}));
    // Playback settings handed in by the caller win over the saved ones, for the speaker and for
    // surround sound alike.
    const int savedSpeaker = playback ? playback->speakerId : MainDeviceIds::ReadSavedSpeakerId();
    const bool surround = playback ? playback->surroundSound
                                   : GetPropertyBool(Settings::IsSpeakerSurroundSoundEnabled, false, {});
    SetSelectedSpeakerId(savedSpeaker, false);
    // Configuration and playback manager speak of surround sound, this class of downmixing, its
    // opposite: surround false becomes downmix true.
    SetDownmixMultichannelEnabled(!surround);
    // Takes the id from the choice after it was set, not the raw saved one, so the manager and the
    // views agree on the speaker.
    Corvanta::Stream::AudioPlaybackDeviceManager::Instance()->SelectDevice({speaker.GetId(), surround}, false);
    if (modalLayout) {
        const auto locked = room.lock();
        const LocalMediaSwitches *media = locked ? &locked->GetLocalMedia() : nullptr;
        // With None chosen the switch shows as on: confirming turns capture off for None whatever
        // the switch says, so the room's state cannot tell how the switch stood. The microphone
        // follows the same rule.
        SetIsCameraEnabled(camera.GetId() == MainDeviceIds::None || (media && media->IsVideoCaptureEnabled(false)));
        SetIsMicEnabled(mic.GetId() == MainDeviceIds::None || (media && media->IsAudioCaptureEnabled(false)));
        SetIsSpeakerEnabled(media && media->IsAudioPlaybackEnabled(false));
    } else {
        // The lobby starts from the saved switches, each on when nothing has been saved yet.
        SetIsCameraEnabled(GetPropertyBool(Settings::DeviceCameraIsEnabled, true, {}));
        SetIsMicEnabled(GetPropertyBool(Settings::DeviceMicIsEnabled, true, {}));
        SetIsSpeakerEnabled(GetPropertyBool(Settings::DeviceSpeakerIsEnabled, true, {}));
    }
    const QString key =
        QString::fromStdString(Corvanta::Configuration::GetPropertyString(Settings::DevicePushToTalkKey, {}, {}));
    if (!key.isEmpty())
        SetPushToTalkKey(key);
}

void MainDeviceSettingsController::SaveSettings()
{
    using namespace Corvanta::Configuration;
    namespace Settings = Corvanta::Settings;
    // The height is cast straight to the resolution type, so the quality must already be in the
    // preview's settings. The lobby puts it there in SetCameraQuality, the dialog just before
    // saving.
    const auto resolution = static_cast<Corvanta::StreamVideoResolution>(previewCapture.GetSettings().GetParameters().height);
    // Devices are saved by name because an index can point to another device once the list
    // changes.
    SetPropertyString(Settings::DeviceCameraName,
                      MainDeviceSettingsControllerSavedName(camera.GetName(), false).toStdString(), {});
    SetPropertyBool(Settings::DeviceCameraIsEnabled, cameraEnabled, {});
    SetPropertyInt(Settings::DeviceCameraQualityPreset,
                   static_cast<int>(Corvanta::StreamUtils::GetCameraQualityPreset(resolution)), {});
    SetPropertyBool(Settings::CameraBackgroundBlur, backgroundBlur, {});
    SetPropertyString(Settings::DeviceMicName, MainDeviceSettingsControllerSavedName(mic.GetName(), false).toStdString(), {});
    SetPropertyBool(Settings::DeviceMicIsEnabled, micEnabled, {});
    SetPropertyInt(Settings::DeviceMicNoiseSuppression, noiseSuppressionLevel, {});
    SetPropertyString(Settings::DeviceSpeakerName,
                      MainDeviceSettingsControllerSavedName(speaker.GetName(), true).toStdString(), {});
    SetPropertyBool(Settings::DeviceSpeakerIsEnabled, speakerEnabled, {});
    SetPropertyBool(Settings::IsSpeakerSurroundSoundEnabled, !downmixMultichannel, {});
    SetPropertyString(Settings::DevicePushToTalkKey, pushToTalkKey.toStdString(), {});
}

void MainDeviceSettingsController::activateSettingsAndTerminate()
{
    // With the room gone nothing is applied or saved, and the preview is left for another call of
    // terminate or the destructor to end.
    const auto locked = room.lock();
    if (!locked)
        return;
    if (modalLayout) {
        previewCapture.SetQuality(cameraQuality);
        // Set after the quality and before the settings are read, so that the engine receives
        // both. They are applied under the room's own stream id, not the preview's.
        previewCapture.Edit([](auto &parameters) { parameters.applyToStream = true; });
        if (const auto outgoing = engine ? engine->GetOutgoingStreamManager() : nullptr)
            outgoing->ApplyStreamSettings(locked->GetLocalStreamId(), previewCapture.GetSettings());
    }
    const std::string roomId = locked->GetRoomId();
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ParticipantStreamConfiguredEvent(
        {roomId, MainDeviceSettingsControllerEventName(MainDeviceIds::CameraNameForId(camera.GetId()), camera.GetId()),
         MainDeviceSettingsControllerEventName(MainDeviceIds::MicNameForId(mic.GetId()), mic.GetId()), noiseSuppressionLevel,
         backgroundBlur}));
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::AudioPlaybackConfiguredEvent(
        {roomId, MainDeviceSettingsControllerEventName(MainDeviceIds::SpeakerNameForId(speaker.GetId()), speaker.GetId()),
         !downmixMultichannel}));
    Corvanta::Stream::AudioPlaybackDeviceManager::Instance()->SelectDevice({speaker.GetId(), !downmixMultichannel}, false);
    auto &media = locked->GetLocalMedia();
    media.SetAudioPlaybackEnabled(speakerEnabled);
    // None overrides the switch for the room only; SaveSettings still stores the switch as the
    // participant left it.
    media.SetVideoCaptureEnabled(cameraEnabled && camera.GetId() != MainDeviceIds::None);
    media.SetAudioCaptureEnabled(micEnabled && mic.GetId() != MainDeviceIds::None);
    locked->SetNoiseSuppressionLevel(noiseSuppressionLevel);
    media.SetPushToTalkKey(pushToTalkKey.toStdString());
    // Saving comes before terminate because it reads the frame height from the preview's settings.
    SaveSettings();
    terminate();
}

void MainDeviceSettingsController::terminate()
{
    // Lets the views, the confirmation and the destructor all call this, with the first one doing
    // the work. The mutex is not recursive and stays held while MicVolumeChanged is emitted, so a
    // directly connected handler must not call terminate.
    std::lock_guard lock(terminationMutex);
    if (terminated)
        return;
    terminated = true;
    previewCapture.Stop();
    // A stopped preview has no level to show.
    SetMicVolume(0.0f);
    lists.Stop();
}

VideoFrameController *MainDeviceSettingsController::GetPreviewVideo() const
{
    return capturer;
}

void MainDeviceSettingsController::SetCapturerController(VideoFrameController *item)
{
    // Null is accepted and detaches the preview. The QPointer also clears itself when the item is
    // destroyed, and a new item at once takes over the current camera switch.
    capturer = item;
    if (capturer)
        capturer->SetVideoEnabled(cameraEnabled);
}

void MainDeviceSettingsController::HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    // The capturer pointer belongs to the GUI thread; the frame is handed over there.
    RunOnThreadOf(this, [this, frame] {
        // Checked when the frame arrives on this thread, since the item may have gone after the
        // hand-over was queued. The captured shared_ptr keeps the frame alive until then.
        if (capturer)
            capturer->SetFrame(frame);
    });
}

void MainDeviceSettingsController::SetVideoRoom(std::shared_ptr<Corvanta::VideoRoom> shownIn)
{
    // Has to be set before RefreshCameraPreview, which reads the engine when it sets up the meter.
    engine = std::move(shownIn);
}

void MainDeviceSettingsController::RefreshCameraPreview(RoomMode mode)
{
    // Named so that it lives until the method returns, across the stop, the edits and the restart.
    const auto hold = previewCapture.Hold();
    previewCapture.Stop();
    SetMicVolume(0.0f);
    // Stream-only, view-only and recording rooms send no camera: nothing to preview.
    if (mode != RoomMode::Conference)
        return;
    // Takes the quality from the height in the parameters, for example 720, and does not start the
    // preview, so that the single start below covers both edits.
    SetCameraQuality(previewCapture.GetSettings().GetParameters().height, false);
    // Forced because the id is the current one; unforced, the choice could be turned down as
    // unchanged and the device would not be resolved again.
    SetSelectedCameraId(camera.GetId(), true, false);
    previewCapture.Start();
    // The meter calls from a core thread and may outlive this object: it holds a weak reference only.
    const std::weak_ptr<MainDeviceSettingsController> self = weak_from_this();
    previewCapture.Meter(engine ? engine->GetOutgoingStreamManager() : nullptr, [self](const std::vector<double> &levels,
                                                                                       double floor, double top) {
        const auto controller = self.lock();
        if (!controller)
            return;
        // A switched-off microphone reports 0 instead of its measured level, so the meter falls to
        // empty.
        const bool audible = controller->previewCapture.IsAudioOn();
        const float volume = audible ? Corvanta::AudioUtils::CalculateAverageVolume(levels, floor, top) : 0.0f;
        // The task captures the weak reference, as the strong one ends with this callback and the
        // controller may be gone before the task runs.
        RunOnThreadOf(controller.get(), [weak = self, volume] {
            const auto alive = weak.lock();
            // A level that was under way when the preview stopped must not light the meter again.
            if (alive && alive->previewCapture.IsMetering())
                alive->SetMicVolume(volume);
        });
    });
    // Both switches are passed on after the start, in the same order as in the device setters.
    previewCapture.SetVideoOn(cameraEnabled);
    previewCapture.SetAudioOn(micEnabled);
}
