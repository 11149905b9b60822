#include "Demo/DemoRecords.h"

#include "Corvanta/Exceptions.h"

namespace Corvanta::Demo {

nlohmann::json FindRoomBy(const nlohmann::json &rooms, const std::string &field, const std::string &value)
{
    if (rooms.is_array())
        for (const auto &room : rooms)
            if (room.is_object() && !value.empty() && room.value(field, std::string()) == value)
                return room;
    throw Backend::Exception("Room not found", "404", 404);
}

Backend::RoomAccessEntity AccessFor(const nlohmann::json &room,
                                   const std::optional<Backend::AccountInfoEntity> &account)
{
    Backend::RoomAccessEntity entity;
    if (!account)
        return entity;
    Backend::RoomEntity record;
    record.id = room.value("id", std::string());
    record.hash = room.value("hash", std::string());
    record.name = room.value("name", std::string());
    record.isPublic = room.value("public", false);
    record.isLocked = room.value("locked", false);
    record.isMfaRequired = room.value("mfaRequired", false);
    record.ownerName = room.value("owner", std::string());
    record.telemetryKey = room.value("telemetryKey", std::string());
    if (room.contains("lobby"))
        record.lobbyParticipants = room.at("lobby").get<std::vector<std::string>>();
    record.isViewOnly = room.value("viewOnly", false);
    record.features = room.value("features", std::set<int>());
    const auto members = room.value("members", nlohmann::json::object());
    const auto member = members.find(account->userId);
    if (member == members.end() && !record.isPublic) {
        // A stranger to a private room sees only what the room's link tells.
        entity.accessKind = 1;
        entity.minimalRoom = static_cast<Backend::MinimalRoomEntity>(record);
        return entity;
    }
    Backend::UserAccessEntity access;
    access.canJoin = access.hasAccess = true;
    if (member != members.end()) {
        access.permissions = member->value("permissions", std::set<int>());
        access.viewOnlyExempt = member->value("viewOnlyExempt", false);
    }
    entity.accessKind = 2;
    entity.room = record;
    entity.userAccess = access;
    return entity;
}

Backend::StreamKeyInfoEntity FindStreamKey(const nlohmann::json &rooms, const std::string &streamKey)
{
    if (rooms.is_array())
        for (const auto &room : rooms) {
            const auto keys = room.value("streamKeys", nlohmann::json::object());
            if (const auto key = keys.find(streamKey); key != keys.end())
                return {key->value("userId", std::string()), key->value("deviceId", std::string())};
        }
    throw Backend::Exception("Unknown stream key", "404", 404);
}

std::vector<Backend::DeckLinkDeviceDescription> DeckLinkDevices(const nlohmann::json &deckLink)
{
    std::vector<Backend::DeckLinkDeviceDescription> devices;
    if (!deckLink.is_object() || !deckLink.contains("devices") || !deckLink["devices"].is_array())
        return devices;
    for (const auto &entry : deckLink["devices"])
        if (entry.is_object() && entry.contains("id") && entry["id"].is_number_unsigned())
            devices.push_back({entry["id"].get<uint64_t>(), entry.value("name", std::string("DeckLink"))});
    return devices;
}

} // namespace Corvanta::Demo
