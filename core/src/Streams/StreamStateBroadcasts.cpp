#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/OutgoingStreamManager.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"

#include <mutex>

namespace Corvanta {

void IncomingStreamManager::ClearStreamState(const std::string &streamId)
{
    Backend::GetRoomBackend().ClearStreamState(streamId);
    std::lock_guard lock(mutex);
    states.erase(streamId);
}

void IncomingStreamManager::BroadcastLocalState()
{
    Backend::GetRoomBackend().BroadcastLocalState(false);
}

void IncomingStreamManager::BroadcastLocalStateDelayed()
{
    Backend::GetRoomBackend().BroadcastLocalState(true);
}

bool OutgoingStreamManager::ApplyStreamSettings(const std::string &streamId, const DeviceStreamSettings &settings)
{
    const auto &parameters = settings.GetParameters();
    return Backend::GetRoomBackend().ApplyStreamSettings(streamId, parameters.width, parameters.height,
                                                            parameters.frameRate);
}

void OutgoingStreamManager::BroadcastStreamsMetadata()
{
    Backend::GetRoomBackend().BroadcastStreamsMetadata();
}

} // namespace Corvanta
