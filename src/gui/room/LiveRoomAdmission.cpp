/*
 * Decides whether a new stream enters the room and with which capture and playback switches, and
 * takes back the window side of a stream about to go. AddStream first turns away what does not
 * belong, then sets the switches, and last hands the stream to StreamRoom, so that it arrives
 * there already configured. A local stream gets its switches from localMedia and reports later
 * speaker changes back to it.
 */
#include "LiveRoom.h"

#include "StreamItem.h"

#include <Corvanta/Logger.h>
#include <Corvanta/StreamIdentifier.h>

#include <exception>

namespace {

// What the publishing client hears of its own streams: not the sources it hears anyway (its own
// microphone, capture cards, screens), but the media it plays out (files, URLs, libraries).
bool PlaysOwnAudio(Corvanta::StreamType type)
{
    using Corvanta::StreamType;
    switch (type) {
    case StreamType::Content:
    case StreamType::DeckLink:
    case StreamType::Device:
    case StreamType::Tideline:
    case StreamType::Lodestar:
    case StreamType::Elgato:
    case StreamType::NDI:
    case StreamType::Screenshare:
    case StreamType::WHIP:
        return false;
    default:
        return true;
    }
}

} // namespace

void LiveRoom::AddStream(const std::shared_ptr<StreamItem> &stream)
{
    if (!stream)
        return;
    const auto identifier = stream->GetStreamIdentifier();
    // A stream whose identifier is already in the room is dropped silently, and the one held stays
    // as it is.
    if (GetStream(identifier.ToString(true)))
        return;
    const RoomMode mode = GetDetails().GetRoomMode();
    const bool local = stream->IsLocalParticipant();
    if (local && mode == RoomMode::StreamOnly)
        return;
    // In these two modes a local stream captures nothing, while a remote one passes with its
    // switches as it brought them.
    if (mode == RoomMode::ViewOnly || mode == RoomMode::Recording) {
        if (local) {
            stream->SetVideoCaptureEnabled(false);
            stream->SetAudioCaptureEnabled(false);
        }
    } else if (local) {
        CreateVideoQualityAdapter();
        stream->SetVideoCaptureEnabled(localMedia.DefaultVideoCapture());
        stream->SetAudioCaptureEnabled(localMedia.DefaultAudioCapture());
        stream->SetAudioPlaybackEnabled(localMedia.DefaultAudioPlayback());
    } else {
        stream->SetVideoCaptureEnabled(true);
        stream->SetAudioCaptureEnabled(true);
        // An own NDI stream gives !true || false and stays silent here, an own URL stream gives
        // !true || true and is heard. For someone else's stream the type is not even asked.
        stream->SetAudioPlaybackEnabled(!IsOwnStream(identifier) || PlaysOwnAudio(identifier.GetStreamType()));
    }
    // The speaker switch made on the own stream becomes the default, as the camera and microphone
    // switches do through their change hooks.
    if (local)
        connect(
            stream.get(), &StreamItem::IsAudioPlaybackEnabledChanged, this,
            [this, weak = std::weak_ptr<StreamItem>(stream)] {
                // The call is queued, so the stream may be gone by now. A strong capture would let
                // the stream's own connection keep it alive.
                if (const auto own = weak.lock())
                    localMedia.FollowAudioPlayback(*own);
            },
            Qt::QueuedConnection);
    try {
        // A standard exception ends here in a log entry and a toast, so AddStream returns to its
        // caller normally either way.
        StreamRoom::AddStream(stream);
    } catch (const std::exception &exception) {
        LOG(Corvanta::Logger::Error, "LiveRoom", "Error adding stream: %s", exception.what());
        ShowToast(RoomToastKind::Error, {}, "Error adding stream to room");
    }
}

void LiveRoom::OnStreamRemoving(const std::string &id, int value)
{
    const auto stream = GetStream(id);
    if (!stream)
        return;
    if (stream->IsLocalParticipant())
        viewHost->SetPushToTalkStream(nullptr);
    if (stream->IsPoppedOut())
        stream->SetPoppedOut(false);
    const auto identifier = stream->GetStreamIdentifier();
    // OnStreamAdded opens an overlay under the same two conditions, so other streams have none to
    // close.
    if (IsOwnStream(identifier) && identifier.GetStreamType() == Corvanta::StreamType::Screenshare)
        windows.CloseScreenshareOverlay(id);
}
