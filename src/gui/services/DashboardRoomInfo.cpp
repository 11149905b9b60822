/*
 * Copies a room's values into the record's fields and back out, so that records can be compared as
 * plain values.
 */
#include "DashboardRoomInfo.h"

DashboardRoomInfo::DashboardRoomInfo(const Values &values)
    : id(values.id), hash(values.hash), displayName(values.displayName),
      creatorDisplayName(values.creatorDisplayName), participantCount(values.participantCount),
      isPublic(values.isPublic), isSanctum(values.isSanctum), canInvite(values.canInvite),
      canDelete(values.canDelete), canUpdate(values.canUpdate), canSeeRecordings(values.canSeeRecordings),
      canAttachDevice(values.canAttachDevice)
{
}

DashboardRoomInfo::Values DashboardRoomInfo::GetValues() const
{
    // Filled by position: the order must match the declaration of Values, since swapped flags
    // would still compile.
    return {id, hash, displayName, creatorDisplayName, participantCount, isPublic, isSanctum,
            canInvite, canDelete, canUpdate, canSeeRecordings, canAttachDevice};
}
