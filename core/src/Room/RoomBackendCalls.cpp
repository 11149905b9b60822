#include "Corvanta/Backend/BackendAPIService.h"

#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/RoomAccessEntity.h"
#include "Corvanta/Backend/RoomConnectionInfo.h"
#include "Corvanta/Exceptions.h"
#include "Demo/DemoService.h"

#include <nlohmann/json.hpp>

// The back end's room calls, answered from the rooms of the demo data. A room there is
// {"id", "hash", "name", "owner", "telemetryKey", "public", "locked", "mfaRequired", "features": [n],
//  "lobby": [names], "signalingUrl", "members": {"<user id>": {"permissions": [n], "viewerOnly"}},
//  "streamKeys": {"<key>": {"userId", "deviceId"}}, "live": {…}} (the live part is the room engine's).
namespace Corvanta::Backend {
namespace {

nlohmann::json FindRoomBy(const std::string &field, const std::string &value)
{
    const auto rooms = Demo::DemoService::Instance().Section("rooms");
    if (rooms.is_array())
        for (const auto &room : rooms)
            if (room.is_object() && !value.empty() && room.value(field, std::string()) == value)
                return room;
    throw Exception("Room not found", "404", 404);
}

RoomAccessEntity AccessFor(const nlohmann::json &room, const std::optional<AccountInfoEntity> &account)
{
    RoomAccessEntity entity;
    if (!account)
        return entity;
    RoomEntity record;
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
    record.features = room.value("features", std::vector<int>());
    const auto members = room.value("members", nlohmann::json::object());
    const auto member = members.find(account->userId);
    if (member == members.end() && !record.isPublic) {
        // A stranger to a private room sees only what the room's link tells.
        entity.accessKind = 1;
        entity.minimalRoom = static_cast<MinimalRoomEntity>(record);
        return entity;
    }
    UserAccessEntity access;
    access.canJoin = access.hasAccess = true;
    if (member != members.end()) {
        access.permissions = member->value("permissions", std::vector<int>());
        access.viewerOnly = member->value("viewerOnly", false);
    }
    entity.accessKind = 2;
    entity.room = record;
    entity.userAccess = access;
    return entity;
}

} // namespace

QFuture<RoomAccessEntity> BackendAPIService::GetRoomAccessByHash(const std::string &roomHash) const
{
    return Async::Run([roomHash] {
        Demo::DemoService::Instance().ThrowIfArmed("BackendAPIService.GetRoomAccessByHash");
        return AccessFor(FindRoomBy("hash", roomHash), AccountService::Instance()->GetAccountInfo());
    });
}

QFuture<RoomConnectionInfo> BackendAPIService::GetRoomConnectionInfo(const std::string &roomId) const
{
    return Async::Run([roomId] {
        Demo::DemoService::Instance().ThrowIfArmed("BackendAPIService.GetRoomConnectionInfo");
        const auto room = FindRoomBy("id", roomId);
        return RoomConnectionInfo{false, room.value("signalingUrl", "wss://signal.corvanta.example/" + roomId)};
    });
}

QFuture<StreamKeyInfoEntity> BackendAPIService::GetStreamKeyInfo(const std::string &streamKey) const
{
    return Async::Run([streamKey] {
        Demo::DemoService::Instance().ThrowIfArmed("BackendAPIService.GetStreamKeyInfo");
        const auto rooms = Demo::DemoService::Instance().Section("rooms");
        if (rooms.is_array())
            for (const auto &room : rooms) {
                const auto keys = room.value("streamKeys", nlohmann::json::object());
                if (const auto key = keys.find(streamKey); key != keys.end())
                    return StreamKeyInfoEntity{key->value("userId", std::string()), key->value("deviceId", std::string())};
            }
        throw Exception("Unknown stream key", "404", 404);
    });
}

} // namespace Corvanta::Backend
