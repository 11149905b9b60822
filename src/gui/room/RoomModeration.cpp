/*
 * Mutes and removals go straight to the engine, while the lock and the waiting count go through
 * the moderation service, looked up anew on each call.
 */
#include "RoomModeration.h"

#include "RoomDetails.h"
#include "RoomServiceSet.h"

#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/VideoRoom.h>

RoomModeration::RoomModeration(std::shared_ptr<Corvanta::VideoRoom> engine, const RoomServiceSet &services,
                               RoomDetails &details)
    : engine(std::move(engine)), services(services), details(details)
{
}

void RoomModeration::MuteParticipant(const std::string &id) const
{
    engine->MuteParticipant(id);
}

void RoomModeration::KickFromRoom(const std::string &id) const
{
    engine->KickFromRoom(id);
}

void RoomModeration::SetRoomLocked(bool locked) const
{
    // The copied pointer keeps the service alive through the request even if a leave empties the
    // slot meanwhile.
    const auto moderation = services.GetModerationService();
    if (!moderation)
        return;
    moderation->DnDRequestLockdownChange(locked);
    // Written without waiting for the service, whose DnDLockdownStatusChanged signal later sets
    // the same flag.
    details.SetRoomLockedFlag(locked);
}

int RoomModeration::GetWaitingParticipantCount() const
{
    const auto moderation = services.GetModerationService();
    return moderation && details.IsRoomLocked() ? moderation->DnDGetAccessParticipantListCount() : 0;
}
