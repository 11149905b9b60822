#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/VideoRoom.h"

#include "Backend/ServiceBackend.h"

namespace Corvanta {

std::shared_ptr<IncomingStreamManager> VideoRoom::GetIncomingStreamManager() const
{
    static const auto manager = std::make_shared<IncomingStreamManager>();
    return manager;
}

void VideoRoom::ConfigureOutgoingStream(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    Backend::GetServiceBackend().ConfigureStream(streamId, configuration, true);
}

void VideoRoom::ConfigureIncomingStream(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    Backend::GetServiceBackend().ConfigureStream(streamId, configuration, false);
}

void VideoRoom::MuteParticipant(const std::string &id)
{
    Backend::GetServiceBackend().MuteParticipant(id);
}

void VideoRoom::MuteAll()
{
    Backend::GetServiceBackend().MuteAll();
}

void VideoRoom::KickFromRoom(const std::string &id)
{
    Backend::GetServiceBackend().KickFromRoom(id);
}

bool VideoRoom::GetActiveSpeaker(std::string &speaker, const std::vector<std::string> &excluded) const
{
    std::string found = Backend::GetServiceBackend().GetActiveSpeaker(excluded);
    if (found.empty())
        return false;
    speaker = std::move(found);
    return true;
}

void VideoRoom::StopOutgoingStream(const std::string &streamId)
{
    Backend::GetServiceBackend().StopOutgoingStream(streamId);
}

} // namespace Corvanta
