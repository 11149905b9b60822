#include "Demo/DemoInvites.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoService.h"

namespace Corvanta::Demo::Invites {
namespace {

// The stored invite for the room, in the data itself; null when none.
nlohmann::json *Find(nlohmann::json &data, const std::string &roomId, const std::string &inviteId)
{
    auto invites = data.find("invites");
    if (invites == data.end() || !invites->is_array())
        return nullptr;
    for (auto &invite : *invites)
        if (invite.is_object() && !inviteId.empty() && invite.value("id", std::string()) == inviteId &&
            invite.value("roomId", std::string()) == roomId)
            return &invite;
    return nullptr;
}

nlohmann::json *FindRoom(nlohmann::json &data, const std::string &roomId)
{
    auto rooms = data.find("rooms");
    if (rooms == data.end() || !rooms->is_array())
        return nullptr;
    for (auto &room : *rooms)
        if (room.is_object() && room.value("id", std::string()) == roomId)
            return &room;
    return nullptr;
}

void AdmitMember(nlohmann::json &room, const std::string &userId)
{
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
        auto *room = FindRoom(data, roomId);
        if (!invite || !room)
            return accepted;
        accepted.expiration = invite->value("expiration", std::string());
        if (invite->value("state", std::string()) != "valid")
            return accepted;
        (*invite)["state"] = "used";
        AdmitMember(*room, account->userId);
        accepted.isAccepted = true;
        accepted.roomHash = room->value("hash", std::string());
        return accepted;
    });
}

} // namespace Corvanta::Demo::Invites
