#include "LiveRoom.h"

#include "SettingsKeys.h"
#include "StreamItem.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/VideoRoom.h>

// Until the local participant's stream exists the switches are kept as defaults that its admission
// applies; afterwards the stream item holds them.
bool LiveRoom::IsLocalVideoCaptureEnabled(bool flag) const
{
    const auto local = GetLocalStream();
    return local ? local->IsVideoCaptureEnabled(flag) : localVideoCaptureEnabled;
}

bool LiveRoom::IsLocalAudioCaptureEnabled(bool flag) const
{
    const auto local = GetLocalStream();
    return local ? local->IsAudioCaptureEnabled(flag) : localAudioCaptureEnabled;
}

bool LiveRoom::IsLocalAudioPlaybackEnabled(bool flag) const
{
    const auto local = GetLocalStream();
    return local ? local->IsAudioPlaybackEnabled(flag) : localAudioPlaybackEnabled;
}

// A switch that reaches the stream item comes back as the item's change (OnStream…Changed), which
// updates the stored default.
void LiveRoom::SetLocalVideoCaptureEnabled(bool enabled)
{
    if (const auto local = GetLocalStream())
        local->SetVideoCaptureEnabled(enabled);
    else
        localVideoCaptureEnabled = enabled;
}

void LiveRoom::SetLocalAudioCaptureEnabled(bool enabled)
{
    if (const auto local = GetLocalStream())
        local->SetAudioCaptureEnabled(enabled);
    else
        localAudioCaptureEnabled = enabled;
}

void LiveRoom::SetPushToTalkKey(const std::string &keyText)
{
    // Stored first, so that the next entry into a room starts with the key chosen now.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::DevicePushToTalkKey, keyText, {});
    if (viewHost)
        viewHost->SetPushToTalkKey(keyText);
}

void LiveRoom::SetLocalAudioPlaybackEnabled(bool enabled)
{
    if (const auto local = GetLocalStream())
        local->SetAudioPlaybackEnabled(enabled);
    else
        localAudioPlaybackEnabled = enabled;
}

void LiveRoom::StartRecording(const Corvanta::RecordingSettingsEntity &settings)
{
    if (const auto recording = GetRecordingManager())
        recording->StartRequest(settings);
}

void LiveRoom::StopRecording()
{
    if (const auto recording = GetRecordingManager())
        recording->StopRequest();
}

void LiveRoom::StopAllStreamsOfType(Corvanta::StreamType type)
{
    Corvanta::VideoRoom::Instance()->StopAllStreamsOfType(type);
}

void LiveRoom::ToggleParticipantList()
{
    if (viewHost)
        viewHost->ToggleParticipantList();
}

void LiveRoom::SetParticipantListOpened(bool opened)
{
    if (viewHost)
        viewHost->SetParticipantListOpened(opened);
}

void LiveRoom::SetMouseOverStreams(bool value)
{
    if (mouseOverStreams == value)
        return;
    mouseOverStreams = value;
    emit MouseOverStreamsChanged();
}

void LiveRoom::ClearSavedRoom()
{
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomId, "", "");
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomHash, "", "");
}
