#include "LocalFilePlayback.h"

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/VideoRoom.h>

std::shared_ptr<Corvanta::FilePlayback> LocalFilePlayback(const std::string &streamId)
{
    const auto outgoing = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    const auto stream = outgoing ? outgoing->GetStream(streamId) : nullptr;
    const auto capture = stream ? stream->GetCapture() : nullptr;
    return capture ? capture->GetFilePlayback() : nullptr;
}
