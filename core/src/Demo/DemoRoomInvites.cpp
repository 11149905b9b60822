/*
 * Answers the dashboard's requests about room access: it lists, adds and removes e-mail invites
 * and creates and activates single-use links. Each method first calls Answer for the simulated
 * delay and any armed failure, then passes through WithInviteRight, which checks the room and the
 * permission and runs a change on the stored room under the service's lock. E-mail invites live in
 * the room's record and are handled inside that change. Links are handled by the Invites functions
 * after the check has returned and the lock is free.
 */
#include "Demo/DemoDashboardBackend.h"

#include "Corvanta/Exceptions.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DemoDashboardData.h"
#include "Demo/DemoInvites.h"
#include "Demo/DemoService.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

// Who may enter a room: the invites by e-mail of the room's "invites" record
// ({"contributors": {"emails": [...], "users": [{"id", "name"}]}, "viewers": {...}}) and single-use links.
namespace Corvanta::Demo {
namespace {

using namespace Dashboard;

// One hour. The same value is reported to the client and used at activation, so the two agree.
constexpr int SpecialInviteLifetimeSeconds = 3600;

// Any role other than Viewer counts as a contributor.
const char *RoleKey(Backend::RoomInviteEntity::InviteRole role)
{
    return role == Backend::RoomInviteEntity::Viewer ? "viewers" : "contributors";
}

// The room's invites of one role, made complete when the data leaves parts out.
nlohmann::json &RoleInvites(nlohmann::json &room, const char *roleKey)
{
    // Indexing creates missing keys as null, so a room without invites gains them here. Even a
    // mere listing may therefore add empty lists to the data in memory. The returned reference
    // points into that data and must not outlive the Modify call.
    auto &invites = room["invites"][roleKey];
    if (!invites.is_object())
        invites = nlohmann::json::object();
    for (const char *list : {"emails", "users"})
        if (!invites[list].is_array())
            invites[list] = nlohmann::json::array();
    return invites;
}

// Expects the result of RoleInvites: indexing constant JSON creates nothing, so both lists must
// already exist. E-mail entries that are not texts are skipped, and a user without an id or name
// gets an empty text for it.
Backend::RoomInviteEntity::RoleInvites ToRoleInvites(const nlohmann::json &invites)
{
    Backend::RoomInviteEntity::RoleInvites role;
    for (const auto &email : invites["emails"])
        if (email.is_string())
            role.emails.push_back(email.get<std::string>());
    for (const auto &user : invites["users"])
        role.users.push_back({user.value("id", std::string()), user.value("name", std::string())});
    return role;
}

// Trimmed and lower-cased; the service's "invalid_email" (400) unless it looks like an address.
std::string NormalisedEmail(const std::string &email)
{
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString normalised = QString::fromStdString(email).trimmed().toLower();
    if (!address.match(normalised).hasMatch())
        throw Backend::Exception("Not an e-mail address: " + email, "invalid_email", 400);
    return normalised.toStdString();
}

// Runs `change` on the room once the user is known to hold the invite right in it.
template<typename Change>
auto WithInviteRight(const OptionalAccount &account, const std::string &roomId, Change change)
{
    const auto &user = RequireAccount(account);
    // Check and change share one lock, so the room cannot change between them. The lock is not
    // recursive: `change` must not call a DemoService method that takes it, or the thread would
    // block itself.
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        auto &room = RequireRoom(data, roomId);
        RequirePermission(data, user, roomId, Invite);
        return change(room);
    });
}

} // namespace

Backend::RoomInviteEntity DemoDashboardBackend::InvitesByRoomId(const OptionalAccount &account, const std::string &roomId)
{
    Answer("InvitesByRoomId");
    return WithInviteRight(account, roomId, [](nlohmann::json &room) {
        Backend::RoomInviteEntity invites;
        invites.contributors = ToRoleInvites(RoleInvites(room, "contributors"));
        invites.viewers = ToRoleInvites(RoleInvites(room, "viewers"));
        return invites;
    });
}

void DemoDashboardBackend::CreateRoomInvite(const OptionalAccount &account, const std::string &roomId,
                                   const std::vector<std::string> &emails, Backend::RoomInviteEntity::InviteRole role)
{
    Answer("CreateRoomInvite");
    // All addresses are checked before any is stored, so one bad address throws and leaves the
    // invites as they were.
    std::vector<std::string> normalised;
    for (const auto &email : emails)
        normalised.push_back(NormalisedEmail(email));
    WithInviteRight(account, roomId, [&](nlohmann::json &room) {
        auto &pending = RoleInvites(room, RoleKey(role))["emails"];
        for (const auto &email : normalised)
            if (std::find(pending.begin(), pending.end(), email) == pending.end())
                pending.push_back(email);
    });
}

void DemoDashboardBackend::DeleteRoomInvite(const OptionalAccount &account, const std::string &roomId,
                                   const std::string &email, Backend::RoomInviteEntity::InviteRole role)
{
    Answer("DeleteRoomInvite");
    // Brought to the stored spelling but not tested as an address, so an odd entry from the data
    // file can still be removed.
    const std::string normalised = QString::fromStdString(email).trimmed().toLower().toStdString();
    WithInviteRight(account, roomId, [&](nlohmann::json &room) {
        EraseFromArray(RoleInvites(room, RoleKey(role))["emails"], normalised);
    });
}

Backend::GeneratedSpecialInviteEntity DemoDashboardBackend::GenerateSpecialInvite(const OptionalAccount &account,
                                                                         const std::string &roomId)
{
    Answer("GenerateSpecialInvite");
    // The empty change leaves the room alone; the call is made for its checks, which throw before
    // a link is created.
    WithInviteRight(account, roomId, [](nlohmann::json &) {});
    return {Invites::AddPending(roomId)};
}

Backend::SpecialInviteExpirationTimeEntity DemoDashboardBackend::GetSpecialInviteExpiration(const OptionalAccount &account,
                                                                                   const std::string &roomId)
{
    Answer("GetSpecialInviteExpiration");
    WithInviteRight(account, roomId, [](nlohmann::json &) {});
    // The full lifetime of a link, not the time that one already activated has left.
    return {SpecialInviteLifetimeSeconds};
}

void DemoDashboardBackend::ActivateSpecialInvite(const OptionalAccount &account, const std::string &roomId,
                                        const std::string &token)
{
    Answer("ActivateSpecialInvite");
    WithInviteRight(account, roomId, [](nlohmann::json &) {});
    // A refused activation throws here, so the traffic record below holds successful ones only.
    if (!Invites::Activate(roomId, token, SpecialInviteLifetimeSeconds))
        throw Backend::Exception("No such single-use link", "invite_not_found", 404);
    ClientTraffic::Instance().activatedSpecialInvites.Add(roomId + ":" + token);
}

} // namespace Corvanta::Demo
