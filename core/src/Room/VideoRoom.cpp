#include "Corvanta/VideoRoom.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/VideoRoomDelegate.h"

namespace Corvanta {

std::shared_ptr<VideoRoom> VideoRoom::Instance()
{
    static std::shared_ptr<VideoRoom> instance(new VideoRoom);
    return instance;
}

void VideoRoom::Init(std::weak_ptr<VideoRoomDelegate> delegate)
{
    Backend::GetServiceBackend().SetRoomDelegate(std::move(delegate));
}

void VideoRoom::Terminate()
{
    LOG(Logger::Debug, "VideoRoom", "Room connection terminated");
    Backend::GetServiceBackend().SetRoomDelegate({});
    Backend::GetServiceBackend().StopRoom();
    GetOutgoingStreamManager()->RemoveAllStreams();
}

int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &,
                               const TokenConnectionParameters &token, bool publish, const SubscriptionOptions &)
{
    if (token.token.empty())
        return -1;
    const auto locked = delegate.lock();
    return locked ? Backend::GetServiceBackend().StartRoom(delegate, locked->GetRoomId(), publish) : -1;
}

int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &,
                               const StreamKeyConnectionParameters &streamKey, bool publish,
                               const SubscriptionOptions &)
{
    const auto locked = delegate.lock();
    if (!locked || streamKey.streamKey.empty())
        return -1;
    return Backend::GetServiceBackend().StartRoom(delegate, locked->GetRoomId(), publish, false);
}

int VideoRoom::StartConnection(std::weak_ptr<VideoRoomDelegate> delegate, const ServerConnectionParameters &,
                               const GenericJanusVideoRoomParameters &videoRoom, bool publish,
                               const SubscriptionOptions &)
{
    return Backend::GetServiceBackend().StartRoom(std::move(delegate), videoRoom.roomId, publish);
}

std::string VideoRoom::GetUserID() const
{
    // Before the connection the engine knows the user only through the room it was given.
    const std::string joined = Backend::GetServiceBackend().GetLocalUserId();
    if (!joined.empty())
        return joined;
    const auto delegate = Backend::GetServiceBackend().GetRoomDelegate();
    return delegate ? delegate->GetUserId() : std::string();
}

std::string VideoRoom::GetIncomingStreamDisplayName(const std::string &streamId) const
{
    return Backend::GetServiceBackend().GetStreamDisplayName(streamId);
}

bool VideoRoom::IsPublisherStream(const std::string &streamId) const
{
    return Backend::GetServiceBackend().IsPublisherStream(streamId);
}

bool VideoRoom::SendDataChannelMessage(const std::string &text)
{
    return Backend::GetServiceBackend().SendDataChannelMessage(text);
}

std::vector<Participant> VideoRoom::GetParticipants() const
{
    return Backend::GetServiceBackend().GetParticipants();
}

std::optional<Participant> VideoRoom::GetParticipant(const std::string &userId) const
{
    for (auto &participant : Backend::GetServiceBackend().GetParticipants())
        if (participant.userId == userId)
            return participant;
    return std::nullopt;
}

} // namespace Corvanta
