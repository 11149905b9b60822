/*
 * Answers and sets the participant's capture and playback switches in one of two places: the
 * stream item when localStream returns one, otherwise the stored flags. These calls ask
 * localStream anew, so the move from one place to the other needs no extra step. The Follow
 * methods copy the item's state back into the flags, which keeps the last choice once the item is
 * gone.
 */
#include "LocalMediaSwitches.h"

#include "SettingsKeys.h"
#include "StreamItem.h"

#include <Corvanta/Configuration.h>

// The host slot is kept by reference, so a host put there later is the one used; the slot must
// outlive this object.
LocalMediaSwitches::LocalMediaSwitches(std::function<std::shared_ptr<StreamItem>()> localStream,
                                       const std::unique_ptr<RoomViewHost> &host)
    : localStream(std::move(localStream)), viewHost(host)
{
}

bool LocalMediaSwitches::IsVideoCaptureEnabled(bool flag) const
{
    // The shared pointer keeps the item alive for the length of the call.
    const auto local = localStream();
    return local ? local->IsVideoCaptureEnabled(flag) : videoCapture;
}

bool LocalMediaSwitches::IsAudioCaptureEnabled(bool flag) const
{
    const auto local = localStream();
    return local ? local->IsAudioCaptureEnabled(flag) : audioCapture;
}

bool LocalMediaSwitches::IsAudioPlaybackEnabled(bool flag) const
{
    const auto local = localStream();
    return local ? local->IsAudioPlaybackEnabled(flag) : audioPlayback;
}

// A switch that reaches the stream item comes back as the item's change (Follow…), which updates the
// stored default.
void LocalMediaSwitches::SetVideoCaptureEnabled(bool enabled)
{
    if (const auto local = localStream())
        local->SetVideoCaptureEnabled(enabled);
    else
        videoCapture = enabled;
}

void LocalMediaSwitches::SetAudioCaptureEnabled(bool enabled)
{
    if (const auto local = localStream())
        local->SetAudioCaptureEnabled(enabled);
    else
        audioCapture = enabled;
}

void LocalMediaSwitches::SetAudioPlaybackEnabled(bool enabled)
{
    if (const auto local = localStream())
        local->SetAudioPlaybackEnabled(enabled);
    else
        audioPlayback = enabled;
}

void LocalMediaSwitches::SetPushToTalkKey(const std::string &keyText)
{
    // Stored first, so that the next entry into a room starts with the key chosen now.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::DevicePushToTalkKey, keyText, {});
    viewHost->SetPushToTalkKey(keyText);
}

void LocalMediaSwitches::FollowVideoCapture(const StreamItem &local)
{
    // Read from the item instead of taken from the request, so the default matches what the item
    // reports.
    videoCapture = local.IsVideoCaptureEnabled(false);
}

void LocalMediaSwitches::FollowAudioCapture(const StreamItem &local)
{
    audioCapture = local.IsAudioCaptureEnabled(false);
}

void LocalMediaSwitches::FollowAudioPlayback(const StreamItem &local)
{
    audioPlayback = local.IsAudioPlaybackEnabled(false);
}
