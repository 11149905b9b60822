#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"
#include "Room/ModerationRegistry.h"

#include <mutex>

namespace Corvanta {
namespace {

// What the client asked of the room engine, kept for tests: the stand-in has no media engine to obey.
struct Requests {
    std::mutex mutex;
    std::vector<Testing::StreamConfigurationRecord> configurations;
    std::vector<std::string> moderation;
};

Requests &GetRequests()
{
    static Requests requests;
    return requests;
}

int ToRecord(const std::optional<bool> &value)
{
    return value ? (*value ? 1 : 0) : -1;
}

void RecordConfiguration(const std::string &streamId, const StreamComponentConfiguration &configuration, bool outgoing)
{
    Requests &requests = GetRequests();
    std::lock_guard lock(requests.mutex);
    requests.configurations.push_back(
        {streamId, ToRecord(configuration.video), ToRecord(configuration.audio), outgoing});
}

void RecordModeration(const std::string &request)
{
    Requests &requests = GetRequests();
    std::lock_guard lock(requests.mutex);
    requests.moderation.push_back(request);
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

namespace Corvanta::Testing {

std::vector<StreamConfigurationRecord> TakeStreamConfigurations()
{
    Requests &requests = GetRequests();
    std::lock_guard lock(requests.mutex);
    return std::exchange(requests.configurations, {});
}

std::vector<std::string> TakeModerationRequests()
{
    Requests &requests = GetRequests();
    std::lock_guard lock(requests.mutex);
    return std::exchange(requests.moderation, {});
}

} // namespace Corvanta::Testing
