#include "Corvanta/VideoRoom.h"

#include "Corvanta/Logger.h"
#include "Room/DataChannel.h"

namespace Corvanta {

std::shared_ptr<VideoRoom> VideoRoom::Instance()
{
    static std::shared_ptr<VideoRoom> instance(new VideoRoom);
    return instance;
}

void VideoRoom::Init(std::weak_ptr<VideoRoomDelegate> delegate)
{
    DataChannel::Instance().SetDelegate(std::move(delegate));
}

void VideoRoom::Terminate()
{
    LOG(Logger::Debug, "VideoRoom", "Room connection terminated");
    DataChannel::Instance().SetDelegate({});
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
