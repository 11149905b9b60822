/*
 * Writes an access answer into the room's details and works out the mode from what they then hold.
 * Apply branches on the kind of answer: no login, a summary without entry, or the full record with
 * the user's access. DetermineMode is a separate step that reads the access object back from the
 * details, so it has to run after Apply for a new answer to count.
 */
#include "RoomAccessApplier.h"

#include "RoomAccess.h"
#include "RoomDetails.h"
#include "SavedRoom.h"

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

RoomAccessApplier::RoomAccessApplier(RoomDetails &details) : details(details) {}

bool RoomAccessApplier::Apply(const Corvanta::Backend::RoomAccessEntity &entity)
{
    switch (entity.accessKind) {
    case 0:
        // An empty access goes in before the throw, so what an earlier answer allowed does not
        // outlive it when the caller catches the exception.
        details.SetRoomAccess(MakeThreadBound<RoomAccess>());
        throw Corvanta::Backend::Exception("Room access: not logged in", "401");
    case 1:
        ApplySummary(entity.minimalRoom.value());
        // The room can be named and linked, but the user may do nothing in it yet.
        details.SetRoomAccess(MakeThreadBound<RoomAccess>());
        return false;
    case 2:
        if (!entity.room || !entity.userAccess)
            throw Corvanta::Backend::Exception("Room access: invalid response", "403");
        ApplyRecord(*entity.room);
        details.SetRoomAccess(MakeThreadBound<RoomAccess>(*entity.room, *entity.userAccess));
        return true;
    // A kind not known here changes nothing in the details and grants no entry.
    default:
        return false;
    }
}

void RoomAccessApplier::ApplyRecord(const Corvanta::Backend::RoomEntity &record)
{
    details.SetRoomIdentity(record.id);
    details.SetRoomOwner(record.ownerName);
    details.SetRoomName(record.name);
    details.SetRoomPublic(record.isPublic);
    // No list: the service does not know who is in the room (one on a video-room server), which the lobby
    // does not claim.
    details.SetLobbyParticipantCount(record.lobbyParticipants ? static_cast<int>(record.lobbyParticipants->size())
                                                              : RoomDetails::UnknownParticipantCount);
    details.SetRoomLockedFlag(record.isLocked);
    details.SetTelemetryRoomKey(record.telemetryKey);
    // The link uses the hash the details already hold; ApplySummary takes it from the answer
    // instead.
    details.SetRoomLink(RoomAccessApplierLinkOf(details.GetRoomHash()));
}

void RoomAccessApplier::ApplySummary(const Corvanta::Backend::MinimalRoomEntity &summary)
{
    details.SetRoomIdentity(summary.id);
    details.SetRoomName(summary.name);
    details.SetRoomPublic(summary.isPublic);
    details.SetLobbyParticipantCount(0);
    details.SetRoomLockedFlag(summary.isLocked);
    details.SetRoomLink(RoomAccessApplierLinkOf(summary.hash));
}

void RoomAccessApplier::DetermineMode(bool consultSavedList)
{
    const RoomOptions options = details.GetRoomOptions();
    if (KeepsStartMode(options.roomKind)) {
        details.SetRoomMode(options.mode);
        return;
    }
    // The saved list is read only if the caller asked for it, and by the room id, which Apply may
    // just have set.
    const bool saved = consultSavedList && SavedRoom::WasStreamOnly(details.GetRoomId());
    // The first match wins: recording, viewer, stream-only, conference. A viewer who asked for
    // StreamOnly gets ViewOnly, while a recording start stays Recording even for a viewer.
    RoomMode mode = RoomMode::Recording;
    if (options.mode != RoomMode::Recording) {
        if (details.GetRoomAccess()->UserIsViewerOnly())
            mode = RoomMode::ViewOnly;
        else if (options.mode == RoomMode::StreamOnly || saved)
            mode = RoomMode::StreamOnly;
        else
            mode = RoomMode::Conference;
    }
    details.SetRoomMode(mode);
}
