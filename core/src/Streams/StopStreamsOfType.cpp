/*
 * Stops the outgoing streams of one type by asking the stream manager for their ids and the room
 * backend to stop each id; without a match only the debug line is written.
 */
#include "Corvanta/VideoRoom.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamTypeText.h"

namespace Corvanta {

void VideoRoom::StopAllStreamsOfType(StreamType type)
{
    LOG(Logger::Debug, "VideoRoom", "Stopping all outgoing streams of type %s", StreamTypeToString(type).c_str());
    for (const std::string &id : GetOutgoingStreamManager()->GetStreamIdsOfType(type))
        Backend::GetRoomBackend().StopOutgoingStream(id);
}

} // namespace Corvanta
