/*
 * Builds the object from the records or from two switches, and holds its range lookup and
 * comparison.
 */
#include "RoomAccess.h"

RoomAccess::RoomAccess() = default;

RoomAccess::RoomAccess(const Corvanta::Backend::RoomEntity &roomRecord,
                       const Corvanta::Backend::UserAccessEntity &userRecord)
    : room(roomRecord), user(userRecord)
{
}

RoomAccess::RoomAccess(bool roomDrawingsEnabled, bool canDeleteAllDrawings)
{
    if (roomDrawingsEnabled)
        room.features.insert(Drawings);
    if (canDeleteAllDrawings)
        user.permissions.insert(DeleteAllDrawings);
}

bool RoomAccess::HasAnyFeature(int first, int last) const
{
    // The lowest feature from `first` up decides: with 15 and 24 held, asking for 17 to 23 finds
    // 24, past `last`, so no.
    const auto from = room.features.lower_bound(first);
    return from != room.features.end() && *from <= last;
}

bool RoomAccess::Equals(const RoomAccess &other) const
{
    return room == other.room && user == other.user;
}
