/*
 * Passes the room's stream and participant commands on to the room backend. The one object held
 * here is the incoming stream manager, which all VideoRoom objects share.
 */
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/VideoRoom.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"

namespace Corvanta {

std::shared_ptr<IncomingStreamManager> VideoRoom::GetIncomingStreamManager() const
{
    // Made on the first call, which C++ keeps to one thread, and held until static objects are
    // destroyed.
    static const auto manager = std::make_shared<IncomingStreamManager>();
    return manager;
}

void VideoRoom::ConfigureOutgoingStream(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    // The last argument tells the directions apart: true for a stream sent, false in
    // ConfigureIncomingStream for one received.
    Backend::GetRoomBackend().ConfigureStream(streamId, configuration, true);
}

void VideoRoom::ConfigureIncomingStream(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    Backend::GetRoomBackend().ConfigureStream(streamId, configuration, false);
}

void VideoRoom::MuteParticipant(const std::string &id)
{
    Backend::GetRoomBackend().MuteParticipant(id);
}

void VideoRoom::MuteAll()
{
    Backend::GetRoomBackend().MuteAll();
}

void VideoRoom::KickFromRoom(const std::string &id)
{
    Backend::GetRoomBackend().KickFromRoom(id);
}

// When nobody is found, `speaker` keeps its former value, so look at the result before using it.
bool VideoRoom::GetActiveSpeaker(std::string &speaker, const std::vector<std::string> &excluded) const
{
    std::string found = Backend::GetRoomBackend().GetActiveSpeaker(excluded);
    // The backend answers with an empty id when it has no speaker to name.
    if (found.empty())
        return false;
    speaker = std::move(found);
    return true;
}

void VideoRoom::StopOutgoingStream(const std::string &streamId)
{
    Backend::GetRoomBackend().StopOutgoingStream(streamId);
}

} // namespace Corvanta
