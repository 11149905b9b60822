#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvanta::Backend {

// The room as the back end shows it to somebody who may not see all of it.
struct MinimalRoomEntity {
    std::string id;
    std::string hash;
    std::string name;
    bool isPublic = false;
    bool isMfaRequired = false;
    bool isLocked = false;
    bool isViewOnly = false;
    bool isSanctum = false;

    bool operator==(const MinimalRoomEntity &) const = default;
};

// The room in full, for a user who has access to it.
struct RoomEntity : MinimalRoomEntity {
    std::string ownerName;
    // The room's key in the telemetry records.
    std::string telemetryKey;
    std::optional<std::vector<std::string>> lobbyParticipants;
    // The room's features by the service's numbers (7 legacy recording, 8 recording, 16 asset library …).
    std::set<int> features;

    bool operator==(const RoomEntity &) const = default;
};

// What the signed-in user may do in the room.
struct MinimalUserAccessEntity {
    bool canJoin = false;
    bool hasAccess = false;
    bool hasMfa = false;
    bool mfaWaiverA = false;
    bool mfaWaiverB = false;

    bool operator==(const MinimalUserAccessEntity &) const = default;
};

struct UserAccessEntity : MinimalUserAccessEntity {
    bool viewOnlyExempt = false;
    // The user's permissions by the service's numbers (11 may record …).
    std::set<int> permissions;

    bool operator==(const UserAccessEntity &) const = default;
};

// The answer to a room query. `accessKind` 0: nobody is signed in; 1: the minimal records; 2: the
// full records.
struct RoomAccessEntity {
    // The features of one room or of an organisation's rooms, by the service's numbers.
    struct FeaturesResponse {
        std::set<int> features;
    };

    int accessKind = 0;
    std::optional<MinimalRoomEntity> minimalRoom;
    std::optional<MinimalUserAccessEntity> minimalUserAccess;
    std::optional<RoomEntity> room;
    std::optional<UserAccessEntity> userAccess;
};

} // namespace Corvanta::Backend
