#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/OutgoingStreamManager.h"

#include "Backend/ServiceBackend.h"

#include <mutex>

namespace Corvanta {

void IncomingStreamManager::ClearStreamState(const std::string &streamId)
{
    Backend::GetServiceBackend().ClearStreamState(streamId);
    std::lock_guard lock(mutex);
    states.erase(streamId);
}

void IncomingStreamManager::BroadcastLocalState()
{
    Backend::GetServiceBackend().BroadcastLocalState(false);
}

void IncomingStreamManager::BroadcastLocalStateDelayed()
{
    Backend::GetServiceBackend().BroadcastLocalState(true);
}

bool OutgoingStreamManager::ApplyStreamSettings(const std::string &streamId, const DeviceStreamSettings &settings)
{
    const auto &parameters = settings.GetParameters();
    return Backend::GetServiceBackend().ApplyStreamSettings(streamId, parameters.width, parameters.height,
                                                            parameters.frameRate);
}

void OutgoingStreamManager::BroadcastStreamsMetadata()
{
    Backend::GetServiceBackend().BroadcastStreamsMetadata();
}

} // namespace Corvanta
