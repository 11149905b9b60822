#include "Corvanta/VideoRoom.h"

#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Room/DataChannel.h"
#include "Room/RoomEngine.h"

namespace Corvanta {

std::shared_ptr<VideoRoom> VideoRoom::Instance()
{
    static std::shared_ptr<VideoRoom> instance(new VideoRoom);
    return instance;
}

void VideoRoom::Init(std::weak_ptr<VideoRoomDelegate> delegate)
{
    // The engine's threads start here, on the delegate's thread, rather than inside whichever
    // back-end continuation first reaches the engine.
    RoomEngine::Instance();
    DataChannel::Instance().SetDelegate(std::move(delegate));
}

void VideoRoom::Terminate()
{
    LOG(Logger::Debug, "VideoRoom", "Room connection terminated");
    DataChannel::Instance().SetDelegate({});
    RoomEngine::Instance().Stop();
    GetOutgoingStreamManager()->RemoveAllStreams();
}

int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &,
                               const TokenConnectionParameters &token, bool publish, const SubscriptionOptions &)
{
    if (token.token.empty())
        return -1;
    const auto locked = delegate.lock();
    return locked ? RoomEngine::Instance().Start(delegate, locked->GetRoomId(), publish) : -1;
}

int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &,
                               const StreamKeyConnectionParameters &streamKey, bool publish,
                               const SubscriptionOptions &)
{
    const auto locked = delegate.lock();
    if (!locked || streamKey.streamKey.empty())
        return -1;
    return RoomEngine::Instance().Start(delegate, locked->GetRoomId(), publish);
}

int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &,
                               const GenericJanusVideoRoomParameters &videoRoom, bool publish,
                               const SubscriptionOptions &)
{
    return RoomEngine::Instance().Start(std::move(delegate), videoRoom.roomId, publish);
}

std::string VideoRoom::GetUserID() const
{
    // Before the connection the engine knows the user only through the room it was given.
    const std::string joined = RoomEngine::Instance().GetLocalUserId();
    if (!joined.empty())
        return joined;
    const auto delegate = DataChannel::Instance().GetDelegate();
    return delegate ? delegate->GetUserId() : std::string();
}

std::string VideoRoom::GetIncomingStreamDisplayName(const std::string &streamId) const
{
    return RoomEngine::Instance().GetStreamDisplayName(streamId);
}

bool VideoRoom::IsPublisherStream(const std::string &streamId) const
{
    return RoomEngine::Instance().IsPublisherStream(streamId);
}

bool VideoRoom::SendDataChannelMessage(const std::string &text)
{
    return DataChannel::Instance().Send(text);
}

std::vector<Participant> VideoRoom::GetParticipants() const
{
    return DataChannel::Instance().Participants();
}

std::optional<Participant> VideoRoom::GetParticipant(const std::string &userId) const
{
    for (auto &participant : DataChannel::Instance().Participants())
        if (participant.userId == userId)
            return participant;
    return std::nullopt;
}

} // namespace Corvanta
