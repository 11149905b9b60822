/*
 * Finds, checks and converts the JSON records behind the dashboard calls. A request typically
 * passes Answer and RequireAccount, then looks up its room with RequireRoom and its rights with
 * RequirePermission, and finally turns records into entities with ToDashboardRoom. The lookups
 * return pointers or references into the store itself, so they hold only while the data is neither
 * released nor restructured.
 */
#include "Demo/DemoDashboardData.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"
#include "Demo/DemoSignaling.h"

namespace Corvanta::Demo::Dashboard {
namespace {

// Null covers a missing section, a section that is no array and an unknown id alike; the two
// callers differ in whether that is an error.
const nlohmann::json *FindOrganization(const nlohmann::json &data, const std::string &organizationId)
{
    const auto organizations = data.find("organizations");
    if (organizations == data.end() || !organizations->is_array())
        return nullptr;
    for (const auto &organization : *organizations)
        if (organization.is_object() && JsonString(organization, "id") == organizationId)
            return &organization;
    return nullptr;
}

// A count the data writes as a number or as the service's text; else the people in the live room. A room
// on a Janus server has whoever joined it there, whom the demo does not know: no count.
std::string ParticipantCount(const nlohmann::json &room)
{
    // Comes first so that a count stored in the record is ignored for such rooms. The empty text
    // tells GetDashboardRooms to ask the server.
    if (IsCarriedByVideoRoomServer(room))
        return {};
    const auto count = room.find("participantCount");
    if (count != room.end() && count->is_string())
        return count->get<std::string>();
    if (count != room.end() && count->is_number_integer())
        return std::to_string(count->get<int64_t>());
    // With no stored count the live list decides: three participants give "3", and a missing list
    // gives "0".
    const auto live = room.value("live", nlohmann::json::object());
    const auto participants = live.value("participants", nlohmann::json::array());
    return std::to_string(participants.is_array() ? participants.size() : 0);
}

} // namespace

void Answer(const std::string &call)
{
    DemoService &service = DemoService::Instance();
    // The prefix makes Answer("CreateRoom") run as "BackendAPIService.CreateRoom". The outage is
    // tested after this returns, so a failure raised in here takes precedence over the 503.
    service.Answer("BackendAPIService." + call);
    if (service.IsOut())
        throw Backend::Exception("The service is unavailable", "unavailable", 503);
}

const Backend::AccountInfoEntity &RequireAccount(const OptionalAccount &account)
{
    // An account with an empty id counts as not signed in; a guest with an id passes. The result
    // refers into the argument, so the caller's optional must outlive it.
    if (!account || account->userId.empty())
        throw Backend::Exception("Not signed in", "unauthorized", 401);
    return *account;
}

nlohmann::json *FindAccount(nlohmann::json &data, const std::string &userId)
{
    auto accounts = data.find("accounts");
    if (accounts == data.end() || !accounts->is_array())
        return nullptr;
    // Iterates by reference, as the address returned must be that of the stored record and not of
    // a copy. Adding to the accounts afterwards may move it.
    for (auto &account : *accounts)
        if (account.is_object() && JsonString(account, "id") == userId)
            return &account;
    return nullptr;
}

bool IsOpen(const nlohmann::json &room)
{
    const std::string state = JsonString(room, "state");
    // Just these two words close a room; any other state leaves it open.
    return state != "suspended" && state != "deleted";
}

nlohmann::json &RequireRoom(nlohmann::json &data, const std::string &roomId)
{
    auto *room = FindStoredRoom(data, roomId);
    // A closed room gives the same 404 as an unknown one, so callers cannot tell them apart.
    if (!room || !IsOpen(*room))
        throw Backend::Exception("Room not found (40400)", "40400", 404);
    return *room;
}

void RequirePermission(nlohmann::json &data, const Backend::AccountInfoEntity &account, const std::string &roomId,
                       int permission)
{
    const auto *stored = FindAccount(data, account.userId);
    // Falls back to an empty dashboard, so an unknown account ends in the 403 below. It reads
    // copies and creates nothing in the store.
    const auto dashboard = stored ? stored->value("dashboard", nlohmann::json::object()) : nlohmann::json::object();
    // This flag outranks the per-room codes, even for a room the dashboard does not list.
    if (FlagField(dashboard, "allRoomPermissions"))
        return;
    const auto permissions = dashboard.value("permissions", nlohmann::json::object());
    const auto codes = permissions.find(roomId);
    // With codes [10, 14], asking for Invite (14) returns, while Update (17) falls through to the
    // exception. Entries that are not integers are skipped.
    if (codes != permissions.end() && codes->is_array())
        for (const auto &code : *codes)
            if (code.is_number_integer() && code.get<int>() == permission)
                return;
    throw Backend::Exception("You may not do this in this room", "forbidden", 403);
}

nlohmann::json &DashboardOf(nlohmann::json &account)
{
    // Creates the key as null when it is absent, which the next test turns into an object. Parts
    // of the wrong type are replaced by empty ones too, so callers can index "rooms", "credits"
    // and "permissions" without checking; the two flags are left as they are.
    auto &dashboard = account["dashboard"];
    if (!dashboard.is_object())
        dashboard = nlohmann::json::object();
    for (const char *list : {"rooms", "credits"})
        if (!dashboard[list].is_array())
            dashboard[list] = nlohmann::json::array();
    if (!dashboard["permissions"].is_object())
        dashboard["permissions"] = nlohmann::json::object();
    return dashboard;
}

std::string OrganizationName(const nlohmann::json &data, const std::string &organizationId)
{
    const auto *organization = FindOrganization(data, organizationId);
    return organization ? JsonString(*organization, "name") : std::string();
}

std::set<int> OrganizationFeatures(const nlohmann::json &data, const std::string &organizationId)
{
    const auto *organization = FindOrganization(data, organizationId);
    if (!organization)
        throw Backend::Exception("Organization not found", "not_found", 404);
    // A known organisation without the field has an empty set, which is not an error.
    return organization->value("features", std::set<int>());
}

Backend::DashboardRoomEntity ToDashboardRoom(const nlohmann::json &data, const nlohmann::json &room)
{
    Backend::DashboardRoomEntity entity;
    entity.id = JsonString(room, "id");
    entity.hash = JsonString(room, "hash");
    entity.name = JsonString(room, "name");
    entity.creatorDisplayName = JsonString(room, "owner");
    entity.organizationId = JsonString(room, "organizationId");
    // Needs organizationId from the line above; the room record holds the id, and the name is
    // looked up afresh.
    entity.organizationName = OrganizationName(data, entity.organizationId);
    entity.participantCount = ParticipantCount(room);
    entity.lastActivityAt = JsonString(room, "lastActivityAt");
    entity.createdAt = JsonString(room, "createdAt");
    entity.telemetryKey = JsonString(room, "telemetryKey");
    entity.isPublic = FlagField(room, "public");
    entity.isSanctum = FlagField(room, "sanctum");
    entity.isLocked = FlagField(room, "locked");
    entity.isViewOnly = FlagField(room, "viewOnly");
    entity.isMfaRequired = FlagField(room, "mfaRequired");
    return entity;
}

void EraseFromArray(nlohmann::json &list, const nlohmann::json &value)
{
    if (!list.is_array())
        return;
    // Removing "a" from ["a", "b", "a"] leaves ["b"]. `value` must not refer to an element of
    // `list`, because erasing shifts the elements under it.
    for (auto it = list.begin(); it != list.end();)
        it = *it == value ? list.erase(it) : it + 1;
}

} // namespace Corvanta::Demo::Dashboard
