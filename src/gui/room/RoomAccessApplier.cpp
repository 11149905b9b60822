#include "RoomAccessApplier.h"

#include "RoomAccess.h"
#include "SavedRoom.h"
#include "StreamRoom.h"

#include "utils/ThreadBoundObject.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RoomAccessEntity.h>
#include <Corvanta/Backend/RoomConnectionInfo.h>
#include <Corvanta/Exceptions.h>

namespace {

// The link that opens a room of the service by its hash.
std::string RoomAccessApplierLinkOf(const std::string &hash)
{
    return "https://" + Corvanta::Backend::BackendAPIService::Instance()->GetConnectionInfo().hostname + "/rooms/" +
           hash;
}

} // namespace

RoomAccessApplier::RoomAccessApplier(StreamRoom &room) : room(room) {}

void RoomAccessApplier::Apply(const Corvanta::Backend::RoomAccessEntity &entity)
{
    switch (entity.accessKind) {
    case 0:
        room.SetRoomAccess(MakeThreadBound<RoomAccess>());
        throw Corvanta::Backend::Exception("Room access: not logged in", "401");
    case 1:
        ApplySummary(entity.minimalRoom.value());
        room.SetRoomAccess(MakeThreadBound<RoomAccess>());
        break;
    case 2:
        if (!entity.room || !entity.userAccess)
            throw Corvanta::Backend::Exception("Room access: invalid response", "403");
        ApplyRecord(*entity.room);
        room.SetRoomAccess(MakeThreadBound<RoomAccess>(*entity.room, *entity.userAccess));
        DetermineMode(false);
        break;
    default:
        break;
    }
}

void RoomAccessApplier::ApplyRecord(const Corvanta::Backend::RoomEntity &record)
{
    room.SetRoomIdentity(record.id);
    room.SetRoomOwner(record.ownerName);
    room.SetRoomName(record.name);
    room.SetRoomPublic(record.isPublic);
    room.SetLobbyParticipantCount(record.lobbyParticipants ? static_cast<int>(record.lobbyParticipants->size()) : 0);
    room.SetRoomLockedFlag(record.isLocked);
    room.SetTelemetryRoomKey(record.telemetryKey);
    room.SetRoomLink(RoomAccessApplierLinkOf(room.GetRoomHash()));
}

void RoomAccessApplier::ApplySummary(const Corvanta::Backend::MinimalRoomEntity &summary)
{
    room.SetRoomIdentity(summary.id);
    room.SetRoomName(summary.name);
    room.SetRoomPublic(summary.isPublic);
    room.SetLobbyParticipantCount(0);
    room.SetRoomLockedFlag(summary.isLocked);
    room.SetRoomLink(RoomAccessApplierLinkOf(summary.hash));
}

void RoomAccessApplier::DetermineMode(bool consultSavedList)
{
    const RoomOptions options = room.GetRoomOptions();
    if (options.roomKind == 2 || options.roomKind == 3) {
        room.SetRoomMode(options.mode);
        return;
    }
    const bool saved = consultSavedList && SavedRoom::WasStreamOnly(room.GetRoomId());
    RoomMode mode = RoomMode::Recording;
    if (options.mode != RoomMode::Recording) {
        if (room.GetRoomAccess()->UserIsViewerOnly())
            mode = RoomMode::ViewOnly;
        else if (options.mode == RoomMode::StreamOnly || saved)
            mode = RoomMode::StreamOnly;
        else
            mode = RoomMode::Conference;
    }
    room.SetRoomMode(mode);
}
