#include "RoomAccess.h"

#include <Corvanta/Backend/RoomAccessEntity.h>

RoomAccess::RoomAccess() = default;

RoomAccess::RoomAccess(const Corvanta::Backend::RoomEntity &room, const Corvanta::Backend::UserAccessEntity &user)
    : features(room.features.begin(), room.features.end()),
      permissions(user.permissions.begin(), user.permissions.end()), mfaRequired(room.isMfaRequired),
      viewerOnly(user.viewerOnly)
{
}

RoomAccess::RoomAccess(bool roomDrawingsEnabled, bool canDeleteAllDrawings)
{
    if (roomDrawingsEnabled)
        features.insert(Drawings);
    if (canDeleteAllDrawings)
        permissions.insert(DeleteAllDrawings);
}
