#pragma once

#include "room/RoomAccess.h"

#include <Corvanta/Backend/RoomAccessEntity.h>

#include <memory>
#include <set>

// The service's numbers of the user permissions the top menu looks at.
inline constexpr int InvitePermission = 14;
inline constexpr int UpdateRoomPermission = 17;

// A room's access as the service would answer it: the room's features and the user's permissions.
inline std::shared_ptr<RoomAccess> RoomAccessOf(const std::set<int> &features, const std::set<int> &permissions,
                                                bool isPublic = false)
{
    Corvanta::Backend::RoomEntity record;
    record.features = features;
    record.isPublic = isPublic;
    Corvanta::Backend::UserAccessEntity user;
    user.permissions = permissions;
    return std::make_shared<RoomAccess>(record, user);
}
