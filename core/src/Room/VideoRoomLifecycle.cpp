/*
 * Provides the outgoing stream manager and ends local captures through the current room backend.
 */
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/VideoRoom.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"

namespace Corvanta {

std::shared_ptr<OutgoingStreamManager> VideoRoom::GetOutgoingStreamManager() const
{
    // Created on first use and shared by all callers for the life of the process.
    static const auto manager = std::make_shared<OutgoingStreamManager>();
    return manager;
}

void OutgoingStreamManager::EndAllCaptures()
{
    Backend::GetRoomBackend().EndAllCaptures();
    LOG(Logger::Debug, "VideoRoom", "All local captures ended");
}

} // namespace Corvanta
