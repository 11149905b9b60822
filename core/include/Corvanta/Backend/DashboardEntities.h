#pragma once

#include <map>
#include <set>
#include <string>

namespace Corvanta::Backend {

// One room on the signed-in user's dashboard.
struct DashboardRoomEntity {
    std::string id;
    std::string hash;
    std::string name;
    std::string description;
    std::string creatorId;
    std::string creatorDisplayName;
    std::string organizationId;
    std::string organizationName;
    // A count as the service writes it ("3"); shown as it is.
    std::string participantCount;
    // The dashboard's order: the last activity, or the creation time for a room never used (ISO 8601).
    std::string lastActivityAt;
    std::string createdAt;
    std::string thumbnailUrl;
    std::string telemetryKey;
    bool isPublic = false;
    bool isSanctum = false;
    bool isLocked = false;
    bool isViewOnly = false;
    bool isMfaRequired = false;
    bool isRecording = false;

    bool operator==(const DashboardRoomEntity &) const = default;
};

// What the signed-in user may do: in every room, or room by room (room id to the permission numbers).
struct PermissionsEntity {
    bool hasAllRoomPermissions = false;
    bool canViewAdminPortal = false;
    std::map<std::string, std::set<int>> roomPermissions;

    bool operator==(const PermissionsEntity &) const = default;
};

// One unused room credit of an organisation the user belongs to; creating a room spends it.
struct CreditEntity {
    std::string id;
    std::string organizationId;
    std::string organizationName;

    bool operator==(const CreditEntity &) const = default;
};

} // namespace Corvanta::Backend
