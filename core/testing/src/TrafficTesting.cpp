/*
 * Gives tests what the client traffic recorder holds, one function for each kind of traffic. Each
 * calls Take on a list of its own, so reading one kind leaves the others alone.
 */
#include "Corvanta/Testing.h"

#include "Demo/ClientTraffic.h"

namespace Corvanta::Testing {

std::vector<std::string> TakeSentDataChannelMessages()
{
    return Demo::ClientTraffic::Instance().sentDataChannelMessages.Take();
}

std::vector<std::string> TakeRemoteInputMessages()
{
    return Demo::ClientTraffic::Instance().remoteInputMessages.Take();
}

std::vector<StreamConfigurationRecord> TakeStreamConfigurations()
{
    std::vector<StreamConfigurationRecord> records;
    // Entries are turned into the public record type one by one, in the order taken, so callers
    // need not know the demo type. The id is moved out of the entry, which is not used again.
    for (auto &entry : Demo::ClientTraffic::Instance().streamConfigurations.Take())
        records.push_back({std::move(entry.streamId), entry.video, entry.audio, entry.outgoing});
    return records;
}

std::vector<std::string> TakeModerationRequests()
{
    return Demo::ClientTraffic::Instance().moderationRequests.Take();
}

std::vector<std::string> TakeRecordingRequests()
{
    return Demo::ClientTraffic::Instance().recordingRequests.Take();
}

std::vector<std::string> TakePeerConnectionRestarts()
{
    return Demo::ClientTraffic::Instance().peerConnectionRestarts.Take();
}

std::vector<std::string> TakeStreamManagerCalls()
{
    return Demo::ClientTraffic::Instance().streamManagerCalls.Take();
}

std::vector<std::string> TakePublishedStreams()
{
    return Demo::ClientTraffic::Instance().publishedStreams.Take();
}

} // namespace Corvanta::Testing
