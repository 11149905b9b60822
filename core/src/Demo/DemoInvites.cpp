/*
 * Carries a room's single-use invite through its states in the JSON store. AddPending creates it
 * as "pending", Activate makes it "valid" with an expiration, and Accept turns it to "used" and
 * admits the user; Validate only reports. Each step tests and changes the state within one Modify
 * call, and invites are found by id and room together.
 */
#include "Demo/DemoInvites.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace Corvanta::Demo::Invites {
namespace {

// The stored invite for the room, in the data itself; null when none.
nlohmann::json *Find(nlohmann::json &data, const std::string &roomId, const std::string &inviteId)
{
    auto invites = data.find("invites");
    if (invites == data.end() || !invites->is_array())
        return nullptr;
    // An empty id never matches, although a record lacking one reads as empty. An invite id
    // presented with another room's id is not found either.
    for (auto &invite : *invites)
        if (invite.is_object() && !inviteId.empty() && invite.value("id", std::string()) == inviteId &&
            invite.value("roomId", std::string()) == roomId)
            return &invite;
    return nullptr;
}

void AdmitMember(nlohmann::json &room, const std::string &userId)
{
    // Creates the member, and "members" itself, when absent; a member already there keeps its
    // other fields, such as "permissions".
    auto &member = room["members"][userId];
    member["canJoin"] = true;
    member["hasAccess"] = true;
}

} // namespace

Backend::ValidatedSpecialInviteEntity Validate(const std::string &roomId, const std::string &inviteId)
{
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        const auto *invite = Find(data, roomId, inviteId);
        if (!invite)
            return Backend::ValidatedSpecialInviteEntity{};
        // "used" gives {true, false}, "valid" and "expired" give {false, true}, and "pending"
        // gives {false, false}.
        const std::string state = invite->value("state", std::string());
        // The expiry is the acceptance's to judge: the link itself still names an unused invite.
        return Backend::ValidatedSpecialInviteEntity{state == "used", state == "valid" || state == "expired"};
    });
}

Backend::AcceptedSpecialInviteEntity Accept(const std::string &roomId, const std::string &inviteId,
                                            const std::optional<Backend::AccountInfoEntity> &account)
{
    if (!account)
        throw Backend::Exception("Room access: not logged in", "401", 401);
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        Backend::AcceptedSpecialInviteEntity accepted;
        auto *invite = Find(data, roomId, inviteId);
        auto *room = FindStoredRoom(data, roomId);
        if (!invite || !room)
            return accepted;
        // Filled in before the state is tested, so a refused invite still reports its expiration.
        accepted.expiration = invite->value("expiration", std::string());
        if (invite->value("state", std::string()) != "valid")
            return accepted;
        (*invite)["state"] = "used";
        // Follows the change to "used" in the same Modify, so a second acceptance finds the invite
        // spent and admits nobody.
        AdmitMember(*room, account->userId);
        accepted.isAccepted = true;
        accepted.roomHash = room->value("hash", std::string());
        return accepted;
    });
}

std::string AddPending(const std::string &roomId)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string token = "inv-";
    // sizeof counts the closing null character, hence the minus one: 62 characters, with indexes 0
    // to 61, as bounded excludes its limit. The token is "inv-" plus ten of them.
    for (int i = 0; i < 10; ++i)
        token += Alphabet[QRandomGenerator::global()->bounded(static_cast<int>(sizeof(Alphabet) - 1))];
    DemoService::Instance().Modify([&](nlohmann::json &data) {
        // The array is created on first use, since push_back turns a null value into one.
        data["invites"].push_back({{"id", token}, {"roomId", roomId}, {"state", "pending"}});
    });
    return token;
}

bool Activate(const std::string &roomId, const std::string &inviteId, int seconds)
{
    return DemoService::Instance().Modify([&](nlohmann::json &data) {
        auto *invite = Find(data, roomId, inviteId);
        // A repeated activation returns false and leaves the first expiration in place; time runs
        // from activation, so 3600 seconds means one hour from now.
        if (!invite || invite->value("state", std::string()) != "pending")
            return false;
        (*invite)["state"] = "valid";
        (*invite)["expiration"] =
            QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate).toStdString();
        return true;
    });
}

} // namespace Corvanta::Demo::Invites
