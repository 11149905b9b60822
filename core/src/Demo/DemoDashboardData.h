#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"
#include "Corvanta/Backend/DashboardEntities.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>

// The dashboards of the demo data. An account's is
// "dashboard": {"rooms": [room ids], "permissions": {"<room id>": [codes]}, "allRoomPermissions",
//               "adminPortal", "credits": [{"id", "organizationId"}]};
// the organisations are "organizations": [{"id", "name", "features": [n]}], and a room adds to its
// record (DemoRecords.h) "organizationId", "lastActivityAt", "createdAt", "participantCount" (else the
// number of its live participants), "sanctum" and "invites" (see InvitesOf in DemoRoomInvites.cpp).
// The helpers that take `data` work inside DemoService::Modify.
namespace Corvanta::Demo::Dashboard {

using OptionalAccount = std::optional<Backend::AccountInfoEntity>;

// Rights a room's creator holds, by the service's permission codes.
enum Permission : int {
    SeeRecordings = 10,
    Invite = 14,
    AttachDevice = 16,
    Update = 17,
    Delete = 18,
};

// One request of the dashboard or the room management: the service's latency and a failure a test
// armed for "BackendAPIService.<call>"; fails as unavailable (503) during an outage.
void Answer(const std::string &call);
// Throws the service's "unauthorized" (401) when nobody is signed in.
const Backend::AccountInfoEntity &RequireAccount(const OptionalAccount &account);
// The stored account with this id; null when none.
nlohmann::json *FindAccount(nlohmann::json &data, const std::string &userId);
// The stored room that is neither suspended nor deleted; throws "Room not found" (404) otherwise.
nlohmann::json &RequireRoom(nlohmann::json &data, const std::string &roomId);
// The user's rights in the room; throws "forbidden" (403) without `permission`.
void RequirePermission(nlohmann::json &data, const Backend::AccountInfoEntity &account,
                       const std::string &roomId, int permission);
// The account's dashboard, created empty when it has none.
nlohmann::json &DashboardOf(nlohmann::json &account);
// Empty for an organisation the data does not hold.
std::string OrganizationName(const nlohmann::json &data, const std::string &organizationId);
// Throws "not_found" (404) for an organisation the data does not hold.
std::set<int> OrganizationFeatures(const nlohmann::json &data, const std::string &organizationId);
Backend::DashboardRoomEntity ToDashboardRoom(const nlohmann::json &data, const nlohmann::json &room);
bool IsOpen(const nlohmann::json &room);
// Removes every entry equal to `value` from the array `list` (nothing when it is no array).
void EraseFromArray(nlohmann::json &list, const nlohmann::json &value);

} // namespace Corvanta::Demo::Dashboard
