/*
 * Starts and ends the room connection and answers questions about it by forwarding to a room
 * backend. The StartConnection overloads each translate their own kind of parameters into a
 * RoomJoin, and StartRoom then picks the engine by signalling address and makes it current. The
 * queries afterwards go to that current engine, so their answers depend on which connection was
 * started last. The room object is a single shared instance.
 */
#include "Corvanta/VideoRoom.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/RoomConnectionParameters.h"
#include "Corvanta/VideoRoomDelegate.h"

namespace Corvanta {

std::shared_ptr<VideoRoom> VideoRoom::Instance()
{
    static std::shared_ptr<VideoRoom> instance(new VideoRoom);
    return instance;
}

void VideoRoom::Init(std::weak_ptr<VideoRoomDelegate> delegate)
{
    // Every engine gets the delegate, since which one will serve the room is not known until a
    // signalling address is given.
    Backend::ForEachRoomBackend([&](Backend::RoomBackend &backend) { backend.SetRoomDelegate(delegate); });
}

void VideoRoom::Terminate()
{
    LOG(Logger::Debug, "VideoRoom", "Room connection terminated");
    // Delegates are cleared on all engines before the room is stopped, so none is registered any
    // more while the stop runs. The outgoing streams go last.
    Backend::ForEachRoomBackend([](Backend::RoomBackend &backend) { backend.SetRoomDelegate({}); });
    Backend::GetRoomBackend().StopRoom();
    GetOutgoingStreamManager()->RemoveAllStreams();
}

namespace {

// The engine that serves the signalling address becomes the connection's.
int StartRoom(std::weak_ptr<VideoRoomDelegate> delegate, const Backend::RoomJoin &join)
{
    auto &backend = Backend::RoomBackendFor(join.signalingUrl);
    // Compares addresses, that is, whether it is the same engine object. The old engine has to be
    // stopped before the switch, because GetRoomBackend is how it is reached; afterwards that call
    // is meant to name the new one.
    if (&backend != &Backend::GetRoomBackend()) {
        Backend::GetRoomBackend().StopRoom();
        Backend::SetCurrentRoomBackend(backend);
    }
    return backend.StartRoom(std::move(delegate), join);
}

} // namespace

int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &server,
                               const TokenConnectionParameters &token, bool publish,
                               const SubscriptionOptions &subscriptions)
{
    // An empty token or an expired delegate gives -1 before any engine is touched, so a running
    // connection stays as it was.
    if (token.token.empty())
        return -1;
    // The locked pointer also keeps the delegate alive until StartRoom has returned.
    const auto locked = delegate.lock();
    if (!locked)
        return -1;
    Backend::RoomJoin join;
    join.roomId = locked->GetRoomId();
    join.signalingUrl = server.signalingUrl;
    join.publish = publish;
    join.subscriptions = subscriptions;
    return StartRoom(delegate, join);
}

int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &server,
                               const StreamKeyConnectionParameters &streamKey, bool publish,
                               const SubscriptionOptions &subscriptions)
{
    const auto locked = delegate.lock();
    if (!locked || streamKey.streamKey.empty())
        return -1;
    Backend::RoomJoin join;
    join.roomId = locked->GetRoomId();
    join.signalingUrl = server.signalingUrl;
    join.publish = publish;
    // What sets a stream key connection apart from a token one in the join: it does not enter as a
    // participant.
    join.asParticipant = false;
    join.subscriptions = subscriptions;
    return StartRoom(delegate, join);
}

// Takes the room id from the parameters instead of the delegate, so the delegate is not locked and
// an expired one is not refused here.
int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &server,
                               const GenericJanusVideoRoomParameters &videoRoom, bool publish,
                               const SubscriptionOptions &subscriptions)
{
    Backend::RoomJoin join;
    join.roomId = videoRoom.roomId;
    // The room's own address wins; the server's is the fallback when that one is empty. The choice
    // also decides which engine StartRoom selects.
    join.signalingUrl = videoRoom.signalingUrl.empty() ? server.signalingUrl : videoRoom.signalingUrl;
    join.signalingToken = videoRoom.signalingToken;
    join.roomPin = videoRoom.roomPin;
    join.roomSecret = videoRoom.roomSecret;
    join.publish = publish;
    join.subscriptions = subscriptions;
    return StartRoom(std::move(delegate), join);
}

std::string VideoRoom::GetUserID() const
{
    // Before the connection the engine knows the user only through the room it was given.
    const std::string joined = Backend::GetRoomBackend().GetLocalUserId();
    if (!joined.empty())
        return joined;
    const auto delegate = Backend::GetRoomBackend().GetRoomDelegate();
    return delegate ? delegate->GetUserId() : std::string();
}

std::string VideoRoom::GetIncomingStreamDisplayName(const std::string &streamId) const
{
    return Backend::GetRoomBackend().GetStreamDisplayName(streamId);
}

bool VideoRoom::IsPublisherStream(const std::string &streamId) const
{
    return Backend::GetRoomBackend().IsPublisherStream(streamId);
}

bool VideoRoom::SendDataChannelMessage(const std::string &text)
{
    return Backend::GetRoomBackend().SendDataChannelMessage(text);
}

std::vector<Participant> VideoRoom::GetParticipants() const
{
    return Backend::GetRoomBackend().GetParticipants();
}

std::optional<Participant> VideoRoom::GetParticipant(const std::string &userId) const
{
    // Searches the engine's list in order and returns the first match as a copy, so later changes
    // in the room don't show in it.
    for (auto &participant : Backend::GetRoomBackend().GetParticipants())
        if (participant.userId == userId)
            return participant;
    return std::nullopt;
}

} // namespace Corvanta
