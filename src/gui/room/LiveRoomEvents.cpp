/*
 * Carries changes of the room's streams into the views, the windows and the local media switches,
 * and announces the end of a session and the result of an Apple TV login. Most stream hooks
 * receive only an id and look the stream up again, so they must cope with one that is no longer
 * found. Ending a session takes two steps: the toast and the choice of who leaves happen at once,
 * the removal when a timer fires.
 */
#include "LiveRoom.h"

#include "RoomAccess.h"
#include "StreamItem.h"

#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

#include <QTimer>

#include <unordered_set>

namespace {

constexpr auto LiveRoomEventsCategory = "LiveRoom";
// The participants who must leave get a moment to see that the session ended.
constexpr int SessionEndKickDelayMs = 1500;

} // namespace

void LiveRoom::OnStreamAdded(const std::shared_ptr<StreamItem> &stream)
{
    viewHost->AddStreamToView(stream);
    if (stream->IsLocalParticipant())
        viewHost->SetPushToTalkStream(stream);
    const auto identifier = stream->GetStreamIdentifier();
    if (stream->GetStreamType() != Corvanta::StreamType::Screenshare || !IsOwnStream(identifier))
        return;
    const auto manager = GetVideoRoom()->GetOutgoingStreamManager();
    const auto id = identifier.ToString(true);
    // The manager, the outgoing stream or its screenshare settings may be missing. The stream is
    // then still in the view, only without an overlay.
    const auto outgoing = manager ? manager->GetStream(id) : nullptr;
    if (outgoing && outgoing->GetSettings().screenshare)
        windows.OpenScreenshareOverlay(id, *outgoing->GetSettings().screenshare);
}

void LiveRoom::OnStreamRemoved(const std::string &id)
{
    viewHost->RemoveStreamFromView(id);
}

void LiveRoom::OnStreamVideoCaptureEnabledChanged(const std::string &id)
{
    // Only the own stream may move the defaults. If a remote camera did, AddStream would give its
    // state to the next local stream.
    if (id != GetLocalStreamId())
        return;
    if (const auto local = GetLocalStream())
        localMedia.FollowVideoCapture(*local);
}

void LiveRoom::OnStreamAudioCaptureEnabledChanged(const std::string &id)
{
    if (id != GetLocalStreamId())
        return;
    if (const auto local = GetLocalStream())
        localMedia.FollowAudioCapture(*local);
}

void LiveRoom::OnStreamPoppedOutChanged(const std::string &id)
{
    windows.FollowPoppedOut(id, GetStream(id));
}

void LiveRoom::OnStreamPublisherChanged(const std::string &id)
{
    const auto stream = GetStream(id);
    if (!stream) {
        LOG(Corvanta::Logger::Warning, LiveRoomEventsCategory, "No stream found on publisher state changed: %s", id.c_str());
        return;
    }
    const bool publisher = stream->IsPublisher();
    LOG(Corvanta::Logger::Debug, LiveRoomEventsCategory, "Stream publisher state changed to %spublisher: %s", publisher ? "" : "!",
        id.c_str());
    // The lists are told both when publishing starts and when it stops, whereas only a start can
    // reach the lock below.
    if (stream->IsParticipant())
        emit ParticipantListChanged();
    else
        emit ContentStreamListChanged();
    // The newest content publisher takes the main viewer.
    if (publisher && stream->IsContentStream())
        LockStream(id, false);
}

void LiveRoom::LockStream(const std::string &id, bool toggle)
{
    viewHost->SetStreamLocked(id, toggle);
}

void LiveRoom::OnRoomEndSessionAccepted(const std::vector<std::string> &remainingUserIds)
{
    ShowToast(RoomToastKind::Success, {}, "Session successfully ended. All non-admin participants have been removed.");
    const std::unordered_set<std::string> staying(remainingUserIds.begin(), remainingUserIds.end());
    std::vector<std::string> leaving;
    // The ids are gathered now and not when the timer fires, so someone who joins during the wait
    // is not removed. With participants A, B and C and the remaining ids A and C, only B is
    // collected; an empty list collects every participant. Staying is judged by owner id, while
    // the later kick takes the full stream id.
    for (const auto &stream : GetStreams()) {
        const auto identifier = stream->GetStreamIdentifier();
        if (identifier.IsParticipant() && !staying.count(identifier.GetOwnerID()))
            leaving.push_back(identifier.ToString(true));
    }
    // A named child of the room, so that the wait can be seen and stepped through.
    auto *delay = new QTimer(this);
    delay->setObjectName(QStringLiteral("sessionEndKickTimer"));
    delay->setSingleShot(true);
    connect(delay, &QTimer::timeout, this, [weak = WeakFromThis(), delay, leaving] {
        // The timer is still emitting its signal here, so the event loop deletes it afterwards.
        delay->deleteLater();
        // The strong pointer lasts through the loop, so nothing a kick sets off can release the
        // room halfway.
        const auto room = weak.lock();
        if (!room)
            return;
        for (const auto &id : leaving)
            room->GetModeration().KickFromRoom(id);
    });
    delay->start(SessionEndKickDelayMs);
}

void LiveRoom::OnAppleTVLoginApproved(const std::string &, bool approved)
{
    if (approved)
        ShowToast(RoomToastKind::Success, {}, "Your Apple TV is connected");
    else
        ShowToast(RoomToastKind::Error, "Request denied", "Please check with your room admin");
}

void LiveRoom::OnRoomSessionEnded()
{
    viewHost->ShowRoomSessionEnded();
}
