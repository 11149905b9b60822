#include "Corvanta/VideoRoom.h"

#include "Corvanta/Logger.h"
#include "Corvanta/StreamTypeText.h"

namespace Corvanta {

// The stand-in publishes no stream of its own but the local camera, which is not stopped this way.
void VideoRoom::StopAllStreamsOfType(StreamType type)
{
    LOG(Logger::Debug, "VideoRoom", "Stopping all outgoing streams of type %s", StreamTypeToString(type).c_str());
}

} // namespace Corvanta
