#include "LiveRoom.h"

#include "RoomAccess.h"
#include "StreamItem.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/StreamComponentConfiguration.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

#include <QTimer>

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace {

constexpr auto LiveRoomEventsCategory = "LiveRoom";
// The participants who must leave get a moment to see that the session ended.
constexpr int SessionEndKickDelayMs = 1500;

} // namespace

void LiveRoom::RoomConnected()
{
    RunOnThreadOf(this, [weak = WeakFromThis()] {
        if (const auto room = weak.lock())
            room->HandleRoomConnected();
    });
}

void LiveRoom::HandleRoomConnected()
{
    StreamRoom::RoomConnected();
    if (viewHost)
        viewHost->LoadLiveRoomView();
}

// The engine gives no reason; a start that could not go on gives the service's.
void LiveRoom::RoomConnectionFailed()
{
    ReportConnectionFailure({});
}

void LiveRoom::ReportConnectionFailure(const std::string &reason)
{
    RunOnThreadOf(this, [weak = WeakFromThis(), reason] {
        const auto room = weak.lock();
        if (room && room->viewHost)
            room->viewHost->ReportConnectionFailed(static_cast<int>(room->GetDetails().GetRoomKind()), reason);
    });
}

void LiveRoom::KickedFromRoom()
{
    RunOnThreadOf(this, [weak = WeakFromThis()] {
        const auto room = weak.lock();
        if (room && room->viewHost)
            room->viewHost->ShowKickedFromRoom(room->GetDetails().GetRoomName());
    });
}

void LiveRoom::MutedByAdmin()
{
    RunOnThreadOf(this, [weak = WeakFromThis()] {
        if (const auto room = weak.lock())
            room->ShowToast(RoomToastKind::Warning, "Info", "The room admin muted you");
    });
}

void LiveRoom::ModerationRefused(const std::string &reason)
{
    RunOnThreadOf(this, [weak = WeakFromThis(), reason] {
        if (const auto room = weak.lock())
            room->ShowToast(RoomToastKind::Error, "Moderation refused", reason);
    });
}

void LiveRoom::StreamRemoved(const std::string &id, int value)
{
    // The local participant's own stream keeps its feed as it keeps its item.
    if (id != GetLocalStreamId())
        ReleaseFeed(id);
    RunOnThreadOf(this, [weak = WeakFromThis(), id, value] {
        if (const auto room = weak.lock())
            room->HandleStreamRemoved(id, value);
    });
}

void LiveRoom::HandleStreamRemoved(const std::string &id, int value)
{
    // The local participant's own stream stays for as long as the user is in the room.
    if (id == GetLocalStreamId())
        return;
    try {
        RemoveStreamItem(id, value);
    } catch (const std::exception &exception) {
        LOG(Corvanta::Logger::Error, LiveRoomEventsCategory, "Error removing stream: %s", exception.what());
        ShowToast(RoomToastKind::Error, {}, "Error removing stream from room");
    }
}

void LiveRoom::StreamConnectionIssuesChanged(const std::string &id, bool hasIssues)
{
    RunOnThreadOf(this, [weak = WeakFromThis(), id, hasIssues] {
        if (const auto room = weak.lock())
            room->HandleStreamConnectionIssues(id, hasIssues);
    });
}

void LiveRoom::HandleStreamConnectionIssues(const std::string &id, bool hasIssues)
{
    const bool local = id == GetLocalStreamId();
    bool video = localMedia.DefaultVideoCapture();
    bool audio = localMedia.DefaultAudioCapture();
    // One notice for a burst of troubled streams: the first that gets into trouble brings it.
    const auto streams = GetStreams();
    if (hasIssues && std::none_of(streams.begin(), streams.end(), [](const auto &stream) {
            return stream->HasConnectionIssues();
        }))
        ShowToast(RoomToastKind::Warning, "Reconnecting", "The connection to the room's streams is being restored");
    if (const auto stream = GetStream(id)) {
        stream->SetHasConnectionIssues(hasIssues);
        video = stream->IsVideoCaptureEnabled(false);
        audio = stream->IsAudioCaptureEnabled(false);
    }
    if (!hasIssues)
        return;
    const auto engine = Corvanta::VideoRoom::Instance();
    if (local)
        engine->RenegotiateOutboundPeerConnection(id, false);
    else
        engine->RestartInboundPeerConnection(id, Corvanta::StreamComponentConfiguration{video, audio});
}

void LiveRoom::OnStreamAdded(const std::shared_ptr<StreamItem> &stream)
{
    if (viewHost) {
        viewHost->AddStreamToView(stream);
        if (stream->IsLocalParticipant())
            viewHost->SetPushToTalkStream(stream);
    }
    const auto identifier = stream->GetStreamIdentifier();
    if (stream->GetStreamType() != Corvanta::StreamType::Screenshare || !IsOwnStream(identifier))
        return;
    const auto manager = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    const auto id = identifier.ToString(true);
    const auto outgoing = manager ? manager->GetStream(id) : nullptr;
    if (outgoing && outgoing->GetSettings().screenshare)
        windows.OpenScreenshareOverlay(id, *outgoing->GetSettings().screenshare);
}

void LiveRoom::OnStreamRemoved(const std::string &id)
{
    if (viewHost)
        viewHost->RemoveStreamFromView(id);
}

void LiveRoom::OnStreamVideoCaptureEnabledChanged(const std::string &id)
{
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
    if (viewHost)
        viewHost->SetStreamLocked(id, toggle);
}

void LiveRoom::RequestControlPermission(const std::string &, const std::string &userId)
{
    RunOnThreadOf(this, [weak = WeakFromThis(), userId] {
        if (const auto room = weak.lock())
            room->HandleControlPermissionRequest(userId);
    });
}

void LiveRoom::HandleControlPermissionRequest(const std::string &userId)
{
    std::string name = "Unknown";
    if (const auto stream = GetStreamQueries().FindParticipantStream(userId))
        name = stream->GetName().toStdString();
    else
        LOG(Corvanta::Logger::Error, "RemoteApp", "No name found for user %s", userId.c_str());
    if (!viewHost)
        return;
    viewHost->AskControlPermission(name, [userId](bool granted) {
        const auto handler = Corvanta::RemoteInputHandler::Instance();
        if (granted)
            handler->GrantControlPermission(userId);
        else
            handler->RevokeControlPermission(userId);
    });
}

void LiveRoom::OnRoomEndSessionAccepted(const std::vector<std::string> &remainingUserIds)
{
    ShowToast(RoomToastKind::Success, {}, "Session successfully ended. All non-admin participants have been removed.");
    const std::unordered_set<std::string> staying(remainingUserIds.begin(), remainingUserIds.end());
    std::vector<std::string> leaving;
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
        delay->deleteLater();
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
    if (viewHost)
        viewHost->ShowRoomSessionEnded();
}
