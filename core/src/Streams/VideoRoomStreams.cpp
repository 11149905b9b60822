#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/VideoRoom.h"
#include "Demo/ClientTraffic.h"
#include "Room/ModerationRegistry.h"

#include <mutex>

namespace Corvanta {
namespace {

int ToRecord(const std::optional<bool> &value)
{
    return value ? (*value ? 1 : 0) : -1;
}

// The stand-in has no media engine to obey: what the client asked of the room goes to the demo's record.
void RecordConfiguration(const std::string &streamId, const StreamComponentConfiguration &configuration, bool outgoing)
{
    Demo::ClientTraffic::Instance().streamConfigurations.Add(
        {streamId, ToRecord(configuration.video), ToRecord(configuration.audio), outgoing});
}

void RecordModeration(const std::string &request)
{
    Demo::ClientTraffic::Instance().moderationRequests.Add(request);
}

} // namespace

void RecordModerationRequest(const std::string &request)
{
    RecordModeration(request);
}

std::shared_ptr<IncomingStreamManager> VideoRoom::GetIncomingStreamManager() const
{
    static const auto manager = std::make_shared<IncomingStreamManager>();
    return manager;
}

void VideoRoom::ConfigureOutgoingStream(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    RecordConfiguration(streamId, configuration, true);
}

void VideoRoom::ConfigureIncomingStream(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    RecordConfiguration(streamId, configuration, false);
}

void VideoRoom::MuteParticipant(const std::string &id)
{
    RecordModeration("mute:" + id);
}

void VideoRoom::KickFromRoom(const std::string &id)
{
    RecordModeration("kick:" + id);
}

} // namespace Corvanta
