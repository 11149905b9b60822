/*
 * Lists, creates, edits and removes the rooms of a signed-in user, and reports the rights, credits
 * and features that go with them. Each request runs Answer and then RequireAccount, and does its
 * work on the JSON store inside DemoService::Modify. A room's link to an account is kept in three
 * places that have to agree: the id in the dashboard's "rooms", the codes in its "permissions",
 * and the account's entry in the room's own "members". CreateRoom writes all three beside the room
 * record, ForgetRoom takes them back for one account, and DeleteRoom does so for all accounts
 * before it drops the record.
 */
#include "Demo/DemoDashboardBackend.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoDashboardData.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoRoomMembers.h"
#include "Demo/DemoService.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

// The signed-in user's dashboard and the management of its rooms, on the demo data.
namespace Corvanta::Demo {
namespace {

using namespace Dashboard;

// The user's dashboard as stored; empty for a guest or an account the data does not hold.
nlohmann::json StoredDashboard(nlohmann::json &data, const Backend::AccountInfoEntity &account)
{
    // Works on a copy in a throwaway holder, because DashboardOf fills in missing parts: reading a
    // dashboard this way never writes to the stored account. Changes to the result are lost, so
    // code that edits must call DashboardOf on the stored account itself, as CreateRoom does.
    const auto *stored = FindAccount(data, account.userId);
    nlohmann::json holder = nlohmann::json::object();
    if (!account.isGuest && stored && stored->contains("dashboard"))
        holder["dashboard"] = stored->at("dashboard");
    return DashboardOf(holder);
}

std::string NewRoomId()
{
    // The padding applies to the hexadecimal number alone, since the member calls bind before the
    // plus. A random value of 42 gives "2a" and so "room-0000002a"; the id always has eight
    // digits.
    return "room-" + QString::number(QRandomGenerator::global()->generate(), 16)
                         .rightJustified(8, QLatin1Char('0'))
                         .toStdString();
}

std::string Now()
{
    // ISO text in UTC with whole seconds and a closing "Z".
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

// Spends one of the user's unused credits; its organisation, or the service's "invalid_credit" (400).
std::string SpendCredit(nlohmann::json &dashboard, const std::string &creditId)
{
    auto &credits = dashboard["credits"];
    // An empty id is refused before the search: a credit record without an "id" also reads as an
    // empty string and would otherwise match.
    for (auto it = credits.begin(); !creditId.empty() && it != credits.end(); ++it)
        if (it->is_object() && it->value("id", std::string()) == creditId) {
            // Copied out before the erase, which invalidates the iterator and the record behind
            // it.
            const std::string organizationId = it->value("organizationId", std::string());
            credits.erase(it);
            return organizationId;
        }
    throw Backend::Exception("This credit cannot be used", "invalid_credit", 400);
}

void RequireName(const std::string &name)
{
    // Trimmed for the test only, so a name of nothing but spaces is refused while "  Studio "
    // passes and is stored with its spaces.
    if (QString::fromStdString(name).trimmed().isEmpty())
        throw Backend::Exception("A room needs a name", "invalid_name", 400);
}

// Builds the complete record but stores nothing; CreateRoom places it in the data. The keys must
// match those ToDashboardRoom and the other readers look up.
nlohmann::json NewRoom(const std::string &name, bool isPublic, const std::string &organizationId,
                       const std::set<int> &features, const Backend::AccountInfoEntity &creator)
{
    const std::string id = NewRoomId();
    const std::string now = Now();
    // A braced list whose items are all pairs starting with a string becomes a JSON object, any
    // other list an array. So this is an object with two empty arrays, while ownerRights below is
    // the array [10, 14, 16, 17, 18].
    const nlohmann::json noInvites = {{"emails", nlohmann::json::array()}, {"users", nlohmann::json::array()}};
    nlohmann::json ownerRights = {SeeRecordings, Invite, AttachDevice, Update, Delete};
    return {{"id", id},
            {"hash", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()},
            {"name", name},
            {"owner", creator.displayName},
            {"organizationId", organizationId},
            {"telemetryKey", "tk-" + id},
            {"public", isPublic},
            {"locked", false},
            {"features", features},
            {"participantCount", "0"},
            {"lastActivityAt", now},
            {"createdAt", now},
            {"sanctum", false},
            {"invites", {{"contributors", noInvites}, {"viewers", noInvites}}},
            {"lobby", nlohmann::json::array()},
            {"signalingUrl", "wss://signal.corvanta.example/" + id},
            {"members", {{creator.userId, {{"permissions", ownerRights}}}}},
            {"live", {{"participants", nlohmann::json::array()}}}};
}

// Takes the room off the account's dashboard, with the rights and the membership it gave.
void ForgetRoom(nlohmann::json &data, nlohmann::json &account, const std::string &roomId)
{
    // Without this test DashboardOf would give an empty dashboard to an account that had none.
    if (!account.contains("dashboard"))
        return;
    auto &dashboard = DashboardOf(account);
    EraseFromArray(dashboard["rooms"], roomId);
    // Erasing by key does nothing when the key is absent, so an account that never had the room
    // passes through unchanged.
    dashboard["permissions"].erase(roomId);
    if (auto *room = FindStoredRoom(data, roomId); room && room->contains("members"))
        (*room)["members"].erase(account.value("id", std::string()));
}

} // namespace

DemoDashboardBackend &DemoDashboardBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits.
    static auto *backend = new DemoDashboardBackend;
    // The first call creates the object, and the language makes that initialisation safe for
    // several threads at once.
    return *backend;
}

std::vector<Backend::DashboardRoomEntity> DemoDashboardBackend::GetDashboardRooms(const OptionalAccount &account)
{
    Answer("GetDashboardRooms");
    // Refers into the caller's `account`, which outlives this call, so the lambda may capture it
    // by reference.
    const auto &user = RequireAccount(account);
    auto rooms = DemoService::Instance().Modify([&](nlohmann::json &data) {
        std::vector<Backend::DashboardRoomEntity> rooms;
        // The const operator[] used below does not create missing keys; it relies on DashboardOf
        // having put "rooms" there.
        const auto dashboard = StoredDashboard(data, user);
        for (const auto &roomId : dashboard["rooms"]) {
            // An id that is no string, has no record, or belongs to a suspended or deleted room is
            // left out of the list without an error.
            const auto *room = roomId.is_string() ? FindStoredRoom(data, roomId.get<std::string>()) : nullptr;
            if (room && IsOpen(*room))
                rooms.push_back(ToDashboardRoom(data, *room));
        }
        return rooms;
    });
    // Who is in a room on a Janus server only that server knows; asked without the data held.
    for (auto &room : rooms)
        if (room.participantCount.empty())
            if (const auto names = VideoRoomServerParticipantNames(room.id))
                room.participantCount = std::to_string(names->size());
    // A count stays empty when the server gave no names, which keeps "unknown" apart from "0".
    return rooms;
}

Backend::PermissionsEntity DemoDashboardBackend::GetPermissions(const OptionalAccount &account)
{
    Answer("GetPermissions");
    const auto &user = RequireAccount(account);
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        const auto dashboard = StoredDashboard(data, user);
        Backend::PermissionsEntity permissions;
        // Both flags default to false, so a guest or an unknown account gets neither and an empty
        // room map.
        permissions.hasAllRoomPermissions = dashboard.value("allRoomPermissions", false);
        permissions.canViewAdminPortal = dashboard.value("adminPortal", false);
        // Going through a set sorts the codes and drops repeats: [17, 10, 17] becomes {10, 17}.
        for (const auto &[roomId, codes] : dashboard["permissions"].items())
            permissions.roomPermissions[roomId] = codes.get<std::set<int>>();
        return permissions;
    });
}

std::vector<Backend::CreditEntity> DemoDashboardBackend::GetUnusedCredits(const OptionalAccount &account)
{
    Answer("GetUnusedCredits");
    const auto &user = RequireAccount(account);
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        std::vector<Backend::CreditEntity> credits;
        const auto dashboard = StoredDashboard(data, user);
        // Spent credits are erased by SpendCredit, so whatever is still in the list is unused. An
        // organisation the data does not hold gives an empty name, not an error.
        for (const auto &credit : dashboard["credits"]) {
            const std::string organizationId = credit.value("organizationId", std::string());
            credits.push_back(
                {credit.value("id", std::string()), organizationId, OrganizationName(data, organizationId)});
        }
        return credits;
    });
}

Backend::DashboardRoomEntity DemoDashboardBackend::CreateRoom(const OptionalAccount &account, const std::string &creditId,
                                                     const std::string &name, bool isPublic)
{
    Answer("CreateRoom");
    const auto &user = RequireAccount(account);
    // Checked before the store is touched, so a bad name does not cost the user a credit.
    RequireName(name);
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        auto *stored = FindAccount(data, user.userId);
        // Guests and accounts the data does not hold can own no credit, so they get the same error
        // as a wrong credit id.
        if (!stored || user.isGuest)
            throw Backend::Exception("This credit cannot be used", "invalid_credit", 400);
        // A reference into the stored account: the spent credit and the new room are written
        // straight into the data.
        auto &dashboard = DashboardOf(*stored);
        const std::string organizationId = SpendCredit(dashboard, creditId);
        auto room = NewRoom(name, isPublic, organizationId, OrganizationFeatures(data, organizationId), user);
        const std::string roomId = room["id"];
        dashboard["rooms"].push_back(roomId);
        // The creator's codes are copied from the room's member entry so that both places start
        // equal. RequirePermission reads this dashboard copy, not the one in the room.
        dashboard["permissions"][roomId] = room["members"][user.userId]["permissions"];
        data["rooms"].push_back(room);
        return ToDashboardRoom(data, room);
    });
}

void DemoDashboardBackend::EditRoom(const OptionalAccount &account, const std::string &roomId, const std::string &name,
                           bool isPublic)
{
    Answer("EditRoom");
    const auto &user = RequireAccount(account);
    DemoService::Instance().Modify([&](nlohmann::json &data) {
        // All three checks come before the first write, so a refused edit changes nothing. Their
        // order decides the error: a closed room answers 404 even to a user without the right, and
        // a blank name is reported last.
        auto &room = RequireRoom(data, roomId);
        RequirePermission(data, user, roomId, Update);
        RequireName(name);
        room["name"] = name;
        room["public"] = isPublic;
    });
}

void DemoDashboardBackend::DeleteRoom(const OptionalAccount &account, const std::string &roomId)
{
    Answer("DeleteRoom");
    const auto &user = RequireAccount(account);
    DemoService::Instance().Modify([&](nlohmann::json &data) {
        RequireRoom(data, roomId);
        RequirePermission(data, user, roomId, Delete);
        // Everyone's dashboard is cleared, not just the caller's, or other accounts would keep an
        // id that leads nowhere. It runs while the record still exists, because ForgetRoom also
        // edits the room's members.
        for (auto &stored : data["accounts"])
            ForgetRoom(data, stored, roomId);
        const auto eraseWhere = [&](const char *section, const char *key) {
            auto &records = data[section];
            // erase returns the position after the removed record, so the loop steps forward only
            // when it keeps one; two matching neighbours are both removed.
            for (auto it = records.begin(); it != records.end();)
                it = it->value(key, std::string()) == roomId ? records.erase(it) : it + 1;
        };
        eraseWhere("rooms", "id");
        // Its single-use links go with it.
        eraseWhere("invites", "roomId");
    });
}

// Leaves the room for the caller alone and asks for no permission; the record, its invites and the
// other members stay. An account the data does not hold is passed over silently.
void DemoDashboardBackend::RemoveRoomFromDashboard(const OptionalAccount &account, const std::string &roomId)
{
    Answer("RemoveRoomFromDashboard");
    const auto &user = RequireAccount(account);
    DemoService::Instance().Modify([&](nlohmann::json &data) {
        RequireRoom(data, roomId);
        if (auto *stored = FindAccount(data, user.userId))
            ForgetRoom(data, *stored, roomId);
    });
}

std::set<int> DemoDashboardBackend::GetFeaturesByRoomID(const OptionalAccount &account, const std::string &roomId)
{
    Answer("GetFeaturesByRoomID");
    RequireAccount(account);
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        // Reads the set stored with the room, which CreateRoom copied from the organisation, and
        // not the organisation's current one. A room without the field has no features.
        return RequireRoom(data, roomId).value("features", std::set<int>());
    });
}

std::set<int> DemoDashboardBackend::GetFeaturesByOrganizationID(const OptionalAccount &account,
                                                       const std::string &organizationId)
{
    Answer("GetFeaturesByOrganizationID");
    RequireAccount(account);
    // An unknown organisation throws 404 here, whereas its name would merely come back empty.
    return DemoService::Instance().Modify(
        [&](nlohmann::json &data) { return OrganizationFeatures(data, organizationId); });
}

} // namespace Corvanta::Demo
