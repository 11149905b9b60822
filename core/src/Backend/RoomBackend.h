#pragma once

#include "Corvanta/Backend/ConnectivityStats.h"
#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/VideoRoom.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta {
struct OutgoingStreamSettings;
class StreamSettings;
class VideoRoomDelegate;
}

namespace Corvanta::Backend {

// Where a connection goes: the room of the service (by its id, for a signed-in user or a device's
// stream key) or a room of a video-room server named in the join parameters.
struct RoomJoin {
    std::string roomId;
    std::string signalingUrl;
    // A generic video room's token and pin; empty for rooms of the service, whose media room the
    // service names.
    std::string signalingToken;
    std::string roomPin;
    // The secret that lets a moderator of a generic video room mute and remove its members; empty
    // where the room has none or the user holds none. Never logged.
    std::string roomSecret;
    bool publish = true;
    // A device join (with a stream key) is no participant of the room itself.
    bool asParticipant = true;
    SubscriptionOptions subscriptions;
};

// The live room of one connection as the core's classes see it: its members and streams, the media
// engine that publishes and receives them, the data channel and the moderation of members. Every
// connection has one; VideoRoom chooses it from the connection's signalling address (see
// RoomBackendFor). Notifications reach the delegate on the engine's own threads.
class RoomBackend {
public:
    virtual ~RoomBackend() = default;

    // The delegate is the process's one room object; each engine keeps it, so it is handed to all.
    virtual void SetRoomDelegate(std::weak_ptr<VideoRoomDelegate> delegate) = 0;
    virtual std::shared_ptr<VideoRoomDelegate> GetRoomDelegate() const = 0;
    // -1 when the join cannot start. The outcome reaches the delegate later.
    virtual int StartRoom(std::weak_ptr<VideoRoomDelegate> delegate, const RoomJoin &join) = 0;
    virtual void StopRoom() = 0;
    virtual std::string GetLocalUserId() const = 0;
    virtual std::string GetStreamDisplayName(const std::string &streamId) const = 0;
    virtual bool IsPublisherStream(const std::string &streamId) const = 0;
    virtual std::vector<Participant> GetParticipants() const = 0;
    virtual void PublishStream(const std::string &streamId, const OutgoingStreamSettings &settings) = 0;
    // Publishes a stream whose source the settings name; its pictures go to the room's members.
    virtual void PublishStream(const std::string &streamId, const StreamSettings &settings) = 0;
    virtual void StopOutgoingStream(const std::string &streamId) = 0;
    virtual void EndAllCaptures() = 0;
    // The stream whose participant speaks now, none of the excluded ids; "" when nobody does.
    virtual std::string GetActiveSpeaker(const std::vector<std::string> &excluded) const = 0;
    // The figures a member reports about the connection of the member who owns the stream; none
    // when the room has no such member.
    virtual std::optional<ConnectivityStats> GetParticipantStats(const std::string &streamId) const = 0;
    virtual bool SendDataChannelMessage(const std::string &text) = 0;
    // A remote application that the service runs for the local user publishes its picture into the
    // room of that id as the user's App Share (nothing when this engine does not play that room);
    // `appTitle` names the application. Throws a Backend::Exception when this engine cannot carry it.
    virtual void PublishRemoteApp(const std::string &roomId, const std::string &remoteAppId,
                                  const std::string &streamName, const std::string &appTitle) = 0;
    // Ends what the application published; false when it published nothing here.
    virtual bool EndRemoteApp(const std::string &remoteAppId) = 0;

    // The room's media engine.
    virtual void ConfigureStream(const std::string &streamId, const StreamComponentConfiguration &configuration,
                                 bool outgoing) = 0;
    virtual void RenegotiateOutboundPeerConnection(const std::string &streamId, bool iceRestart) = 0;
    virtual void RestartInboundPeerConnection(const std::string &streamId,
                                              const StreamComponentConfiguration &configuration) = 0;
    virtual bool ApplyStreamSettings(const std::string &streamId, int width, int height, int frameRate) = 0;
    virtual void ClearStreamState(const std::string &streamId) = 0;
    // Whether the pictures of a received stream are decoded: nothing decodes those nobody renders,
    // though they still arrive.
    virtual void SetVideoDecoding(const std::string &streamId, bool decoded) = 0;
    // The largest size in pixels the client shows a received stream's pictures at, 0 × 0 where that
    // is not bounded (a recorder, an output): a room that offers the video in several sizes sends the
    // smallest that shows it so.
    virtual void SetVideoShownSize(const std::string &streamId, int width, int height) = 0;
    // The local streams' state and metadata go to the room; delayed: for a member who just joined, once
    // they have subscribed, with all else of this client's state that the others keep.
    virtual void BroadcastLocalState(bool delayed) = 0;
    virtual void BroadcastStreamsMetadata() = 0;

    // Moderation of the room's members, by the id the room knows them by.
    virtual void MuteParticipant(const std::string &id) = 0;
    virtual void MuteAll() = 0;
    virtual void KickFromRoom(const std::string &id) = 0;
};

// The engine of the current connection (the demo room until a connection chooses another).
RoomBackend &GetRoomBackend();
// The engine that serves a connection through this signalling address; it becomes the current one
// once VideoRoom starts the connection with it.
RoomBackend &RoomBackendFor(const std::string &signalingUrl);
void SetCurrentRoomBackend(RoomBackend &backend);
// Every engine of the process, for what each must know (the delegate).
void ForEachRoomBackend(const std::function<void(RoomBackend &)> &visit);

} // namespace Corvanta::Backend
