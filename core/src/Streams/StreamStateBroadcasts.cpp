/*
 * Hands the clearing and broadcasting of stream state over to the room backend; only clearing also
 * touches state kept here.
 */
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/OutgoingStreamManager.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"

#include <mutex>

namespace Corvanta {

void IncomingStreamManager::ClearStreamState(const std::string &streamId)
{
    // Called before the mutex is taken, so the lock is not held during the backend's work.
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
    // The flag is the only difference from BroadcastLocalState: true asks for the delayed
    // broadcast.
    Backend::GetRoomBackend().BroadcastLocalState(true);
}

void OutgoingStreamManager::BroadcastStreamsMetadata()
{
    Backend::GetRoomBackend().BroadcastStreamsMetadata();
}

} // namespace Corvanta
