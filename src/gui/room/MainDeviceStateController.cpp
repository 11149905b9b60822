/*
 * Answers and switches the local participant's device state for QML, computing it on each read
 * from the current stream, the room or the configuration, without a copy of its own. SetRoom and
 * SetMainDeviceStream connect the sources, and signals from the stream item are passed on as this
 * object's own, so bindings read again. Microphone, camera and speaker setters act on the stream
 * and rely on its signals; the noise and blur setters write the configuration and emit their
 * signals themselves.
 */
#include "MainDeviceStateController.h"

#include "MainDeviceRoom.h"
#include "RoomDialogs.h"
#include "StreamItem.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>

MainDeviceStateController::MainDeviceStateController(QObject *parent) : QObject(parent) {}

MainDeviceStateController::~MainDeviceStateController() = default;

void MainDeviceStateController::SetRoom(std::weak_ptr<MainDeviceRoom> newRoom)
{
    room = std::move(newRoom);
    if (const auto locked = room.lock())
        connect(&locked->GetDialogs(), &RoomDialogs::MainDeviceSettingsOpenedChanged, this,
                &MainDeviceStateController::OnMainDeviceSettingsOpenedChanged);
    emit NoiseSuppressionEnabledChanged();
    emit BackgroundBlurEnabledChanged();
}

void MainDeviceStateController::SetMainDeviceStream(const std::shared_ptr<StreamItem> &stream)
{
    // Setting the same stream again must not connect its signals twice.
    if (stream == mainDeviceStream)
        return;
    // Cuts the old item's connections to this object, since it may live on elsewhere and would
    // still trigger updates here.
    if (mainDeviceStream)
        disconnect(mainDeviceStream.get(), nullptr, this, nullptr);
    mainDeviceStream = stream;
    if (auto *item = stream.get()) {
        connect(item, &StreamItem::HasAudioSourceChanged, this, &MainDeviceStateController::IsMicNoneChanged);
        // The enabled state depends on the source as well as the switch, so both signals lead to
        // it: losing the microphone turns isMicEnabled false with the switch still on.
        connect(item, &StreamItem::HasAudioSourceChanged, this, &MainDeviceStateController::IsMicEnabledChanged);
        connect(item, &StreamItem::IsAudioCaptureEnabledChanged, this, &MainDeviceStateController::IsMicEnabledChanged);
        connect(item, &StreamItem::HasVideoSourceChanged, this, &MainDeviceStateController::IsCamNoneChanged);
        connect(item, &StreamItem::HasVideoSourceChanged, this, &MainDeviceStateController::IsCamEnabledChanged);
        connect(item, &StreamItem::IsVideoCaptureEnabledChanged, this, &MainDeviceStateController::IsCamEnabledChanged);
        connect(item, &StreamItem::HasAudioPlaybackDeviceChanged, this,
                &MainDeviceStateController::IsSpeakerNoneChanged);
        connect(item, &StreamItem::HasAudioPlaybackDeviceChanged, this,
                &MainDeviceStateController::IsSpeakerEnabledChanged);
        connect(item, &StreamItem::IsAudioPlaybackEnabledChanged, this,
                &MainDeviceStateController::IsSpeakerEnabledChanged);
    }
    // Sent after the new stream is stored, so bindings read from it; a null stream sends them too,
    // and the devices then read as none and not enabled.
    emit IsMicNoneChanged();
    emit IsMicEnabledChanged();
    emit IsCamNoneChanged();
    emit IsCamEnabledChanged();
    emit IsSpeakerNoneChanged();
    emit IsSpeakerEnabledChanged();
}

bool MainDeviceStateController::IsViewOnlyMode() const
{
    const auto locked = room.lock();
    return locked && locked->GetRoomMode() == RoomMode::ViewOnly;
}

bool MainDeviceStateController::IsMicNone() const
{
    return !mainDeviceStream || !mainDeviceStream->HasAudioSource();
}

bool MainDeviceStateController::IsMicEnabled() const
{
    // The IsMicNone test comes first because it also covers a null stream, which the second half
    // would dereference.
    return !IsMicNone() && mainDeviceStream->IsAudioCaptureEnabled(false);
}

// The user's own switch, kept for the next room's entry: the lobby starts with it, so a microphone
// muted here is not live again in the next room before the user says so. Push-to-talk and a moderator's
// mute switch the stream directly and are not the user's choice.
void MainDeviceStateController::SetMicEnabled(bool enabled)
{
    // Without a stream the saved choice stays as it is too.
    if (!mainDeviceStream)
        return;
    mainDeviceStream->SetAudioCaptureEnabled(enabled);
    Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::DeviceMicIsEnabled, enabled);
}

bool MainDeviceStateController::IsNoiseSuppressionEnabled() const
{
    // A stored -1 means off; the fallback of 0 counts as on.
    return Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::DeviceMicNoiseSuppression, 0) != -1;
}

void MainDeviceStateController::SetNoiseSuppressionEnabled(bool enabled)
{
    // The last level has its own key, which turning off leaves alone: with 2 stored there, off
    // writes -1 and on writes 2 again; the fallback for on is 1.
    const int level =
        enabled ? Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::MicLastNoiseSuppressionLevel, 1) : -1;
    Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::DeviceMicNoiseSuppression, level);
    emit NoiseSuppressionEnabledChanged();
}

bool MainDeviceStateController::IsCamNone() const
{
    return !mainDeviceStream || !mainDeviceStream->HasVideoSource();
}

bool MainDeviceStateController::IsCamEnabled() const
{
    return !IsCamNone() && mainDeviceStream->IsVideoCaptureEnabled(false);
}

// Kept for the next entry like the microphone's switch.
void MainDeviceStateController::SetCamEnabled(bool enabled)
{
    if (!mainDeviceStream)
        return;
    mainDeviceStream->SetVideoCaptureEnabled(enabled);
    Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::DeviceCameraIsEnabled, enabled);
}

bool MainDeviceStateController::IsBackgroundBlurEnabled() const
{
    return Corvanta::Configuration::GetPropertyBool(Corvanta::Settings::CameraBackgroundBlur, false);
}

void MainDeviceStateController::SetBackgroundBlurEnabled(bool enabled)
{
    Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::CameraBackgroundBlur, enabled);
    if (const auto locked = room.lock()) {
        // Before a main device stream is set, the room's local stream takes the change. With the
        // room gone, just the saved setting changes.
        const auto camera = mainDeviceStream ? mainDeviceStream : locked->GetLocalStream();
        if (camera)
            camera->SetBackgroundBlur(enabled);
    }
    emit BackgroundBlurEnabledChanged();
}

bool MainDeviceStateController::IsSpeakerNone() const
{
    return !mainDeviceStream || !mainDeviceStream->HasAudioPlaybackDevice();
}

bool MainDeviceStateController::IsSpeakerEnabled() const
{
    return !IsSpeakerNone() && mainDeviceStream->IsAudioPlaybackEnabled(false);
}

void MainDeviceStateController::SetSpeakerEnabled(bool enabled)
{
    // Unlike the microphone and camera switches, this one is not written to the configuration
    // here.
    if (mainDeviceStream)
        mainDeviceStream->SetAudioPlaybackEnabled(enabled);
}

void MainDeviceStateController::showDeviceSettingsModal()
{
    if (const auto locked = room.lock())
        locked->GetDialogs().ShowMainDeviceSettingsModal();
}

void MainDeviceStateController::OnMainDeviceSettingsOpenedChanged()
{
    // With the dialog closed the bindings fall back to the stored settings.
    emit NoiseSuppressionEnabledChanged();
    emit BackgroundBlurEnabledChanged();
    emit IsDeviceSettingsOpenedChanged();
}

bool MainDeviceStateController::IsDeviceSettingsOpened() const
{
    const auto locked = room.lock();
    // The answer is false once the room is gone.
    return locked && locked->GetDialogs().IsMainDeviceSettingsOpened();
}
