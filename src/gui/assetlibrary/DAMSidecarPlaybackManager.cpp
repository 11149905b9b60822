#include "DAMSidecarPlaybackManager.h"

#include <Corvanta/Async.h>
#include <Corvanta/Logger.h>

#include <vector>

DAMSidecarPlaybackManager::DAMSidecarPlaybackManager(std::string localUserId, bool streamOnly,
                                                     std::shared_ptr<Corvanta::Backend::DAMServiceClient> client)
    : localUserId(std::move(localUserId)), streamOnly(streamOnly), client(std::move(client))
{
}

DAMSidecarPlaybackManager::~DAMSidecarPlaybackManager() = default;

std::shared_ptr<DAMSidecarPlaybackInfo> DAMSidecarPlaybackManager::GetPlaybackInfo(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    const auto it = streams.find(streamId);
    return it == streams.end() ? nullptr : it->second;
}

void DAMSidecarPlaybackManager::UpdatePlaybackInfo(const std::string &streamId, const DAMSidecarPlaybackInfo &info)
{
    std::lock_guard lock(mutex);
    streams[streamId] = std::make_shared<DAMSidecarPlaybackInfo>(info);
}

QFuture<void> DAMSidecarPlaybackManager::StartDAMSidecarStream(const std::string &streamId, int32_t privileges)
{
    LOG(Corvanta::Logger::Debug, "DAMPlayback", "Attempting to start stream: %s", streamId.c_str());
    // The stand-in's asset-library client has no sidecar start of its own: the request ends here.
    static_cast<void>(privileges);
    return Corvanta::Async::MakeReadyFuture();
}

QFuture<void> DAMSidecarPlaybackManager::StopDAMSidecarStream(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    if (streams.erase(streamId) == 0)
        return Corvanta::Async::MakeReadyFuture();
    return Corvanta::Async::Run([] {});
}

QFuture<void> DAMSidecarPlaybackManager::StopAllDAMSidecarStreams()
{
    std::vector<std::string> ids;
    {
        std::lock_guard lock(mutex);
        for (const auto &[id, info] : streams)
            ids.push_back(id);
    }
    for (const auto &id : ids)
        StopDAMSidecarStream(id);
    return Corvanta::Async::MakeReadyFuture();
}
