/*
 * Turns the core's notifications into view host calls, toasts and engine requests, and chooses who
 * receives the decoded frames of a preview. Most handlers finish within the call, but the frame
 * callbacks and the answer about remote control run later and therefore carry their own copies of
 * what they need. The stream list, the room details and the media switches are only read here;
 * changes go through the engine, the previews or the host.
 */
#include "LiveRoomCoreEvents.h"

#include "LocalDeviceSettings.h"
#include "LocalMediaSwitches.h"
#include "RoomDetails.h"
#include "RoomStreamLookup.h"
#include "RoomStreamQueries.h"
#include "SourcePreviewRegistry.h"
#include "StreamItem.h"

#include <Corvanta/Logger.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/StreamComponentConfiguration.h>
#include <Corvanta/VideoRoom.h>

#include <algorithm>

// viewHost is bound to the room's slot and not to the host in it, so a host put there later is the
// one called. The slot and the other referenced objects must outlive this one.
LiveRoomCoreEvents::LiveRoomCoreEvents(std::shared_ptr<Corvanta::VideoRoom> engine,
                                       const std::unique_ptr<RoomViewHost> &viewHost, SourcePreviewRegistry &previews,
                                       const LocalMediaSwitches &localMedia, const RoomStreamLookup &streams,
                                       const RoomDetails &details, std::function<std::weak_ptr<void>()> lifetime)
    : engine(std::move(engine)), viewHost(viewHost), previews(previews), localMedia(localMedia), streams(streams),
      details(details), lifetime(std::move(lifetime))
{
}

void LiveRoomCoreEvents::ShowToast(RoomToastKind kind, const std::string &heading, const std::string &message) const
{
    viewHost->ShowToast(kind, heading, message);
}

// Where a stream's frames go is decided once, when the core asks for its callback, not per frame:
// previews of the open dialogs first, then the room's stream items through their feeds.
Corvanta::VideoFrameCallback LiveRoomCoreEvents::RouteVideoFrames(const std::string &id)
{
    // Taken once and copied into whichever callback is returned. A strong pointer would let a
    // callback held by the core keep the room alive.
    const auto life = lifetime();
    if (id == LocalDeviceSettings::PreviewStreamId()) {
        // Without a device-settings controller at that moment its preview frames are dropped.
        return [this, life](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            // A successful lock keeps the room, and this object within it, alive until the frame
            // is handed over. After the room is gone the lock fails and the frame is dropped
            // before any member is touched.
            const auto held = life.lock();
            if (held)
                viewHost->HandleDeviceSettingsPreviewFrame(frame);
        };
    }
    switch (previews.RouteOf(id)) {
    case SourcePreviewRegistry::Route::Source:
        return [this, life, id](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            if (const auto held = life.lock())
                previews.DeliverToSources(id, frame);
        };
    case SourcePreviewRegistry::Route::ScreenCapture:
        return [this, life, id](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            if (const auto held = life.lock())
                previews.DeliverToScreenCapture(id, frame);
        };
    case SourcePreviewRegistry::Route::None:
        break;
    }
    // No preview wants this id, which the caller sees from the empty callback.
    return {};
}

void LiveRoomCoreEvents::OnRoomConnected()
{
    viewHost->LoadLiveRoomView();
}

void LiveRoomCoreEvents::OnConnectionFailed(const std::string &reason)
{
    viewHost->ReportConnectionFailed(static_cast<int>(details.GetRoomKind()), reason);
}

// The local participant's own stream stays for as long as the user is in the room.
bool LiveRoomCoreEvents::KeepsStream(const std::string &id) const
{
    return id == details.GetLocalStreamId();
}

void LiveRoomCoreEvents::OnStreamRemovalFailed()
{
    ShowToast(RoomToastKind::Error, {}, "Error removing stream from room");
}

void LiveRoomCoreEvents::OnStreamConnectionIssues(const std::string &id, bool hasIssues)
{
    // One notice for a burst of troubled streams: the first that gets into trouble brings it.
    const auto all = streams.GetStreams();
    // This counts on the troubled stream not carrying its own flag yet, or none_of would fail on
    // it. With A and B healthy, trouble on A finds no troubled stream and shows the toast; trouble
    // on B then finds A and stays quiet.
    if (hasIssues && std::none_of(all.begin(), all.end(), [](const auto &stream) {
            return stream->HasConnectionIssues();
        }))
        ShowToast(RoomToastKind::Warning, "Reconnecting", "The connection to the room's streams is being restored");
    if (!hasIssues)
        return;
    // The defaults serve only when no stream with this id is found. Otherwise the stream's own
    // switches win, so that a stream watched with its video off is not restarted with video on.
    bool video = localMedia.DefaultVideoCapture();
    bool audio = localMedia.DefaultAudioCapture();
    if (const auto stream = streams.GetStream(id)) {
        video = stream->IsVideoCaptureEnabled(false);
        audio = stream->IsAudioCaptureEnabled(false);
    }
    if (!engine)
        return;
    // The own stream is sent, so its outbound connection is renegotiated. Any other id is
    // received, and its connection restarts with just the components chosen above.
    if (id == details.GetLocalStreamId())
        engine->RenegotiateOutboundPeerConnection(id, false);
    else
        engine->RestartInboundPeerConnection(id, Corvanta::StreamComponentConfiguration{video, audio});
}

void LiveRoomCoreEvents::OnKicked()
{
    viewHost->ShowKickedFromRoom(details.GetRoomName());
}

void LiveRoomCoreEvents::OnMutedByAdmin()
{
    ShowToast(RoomToastKind::Warning, "Info", "The room admin muted you");
}

void LiveRoomCoreEvents::OnModerationRefused(const std::string &reason)
{
    ShowToast(RoomToastKind::Error, "Moderation refused", reason);
}

void LiveRoomCoreEvents::OnControlPermissionRequested(const std::string &userId)
{
    std::string name = "Unknown";
    // A user without a participant stream is still asked about, under the name set above, so the
    // request does not vanish.
    if (const auto stream = streams.GetStreamQueries().FindParticipantStream(userId))
        name = stream->GetName().toStdString();
    else
        LOG(Corvanta::Logger::Error, "RemoteApp", "No name found for user %s", userId.c_str());
    // The answer may come after this call has returned, so the callback holds its own copy of the
    // id. A refusal is an explicit revoke and not merely the absence of a grant.
    viewHost->AskControlPermission(name, [userId](bool granted) {
        const auto handler = Corvanta::RemoteInputHandler::Instance();
        if (granted)
            handler->GrantControlPermission(userId);
        else
            handler->RevokeControlPermission(userId);
    });
}
