#pragma once

#include "Backend/ServiceBackend.h"
#include "Json/JsonFields.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// The service's records as the demo data writes them. A room there is
// {"id", "hash", "name", "owner", "telemetryKey", "public", "locked", "mfaRequired", "viewOnly", "features": [n],
//  "state" ("suspended", "deleted"; open when absent), "lobby": [names], "signalingUrl",
//  "members": {"<user id>": {"canJoin" (true when absent), "hasAccess" (true when absent), "mfaWaiverA",
//  "mfaWaiverB", "permissions": [n], "viewOnlyExempt"}}, "streamKeys": {"<key>": {"userId", "deviceId"}},
//  "hostAnswer": {"admit", "afterMs"}, "live": {…}} (the live part is the room engine's).
namespace Corvanta::Demo {

// A record's flag; false when the field is absent or of another type (its texts: JsonString).
bool FlagField(const nlohmann::json &record, const char *field);

// The room whose field has the value; throws the service's "Room not found" (40400).
nlohmann::json FindRoomBy(const nlohmann::json &rooms, const std::string &field, const std::string &value);
// The stored room with this id, inside the data that DemoService::Modify hands over; null when none.
nlohmann::json *FindStoredRoom(nlohmann::json &data, const std::string &roomId);
// The answer to a room query by the user (none: nobody is signed in); throws the service's failures of
// a suspended (40402) or deleted (40401) room.
Backend::RoomAccessEntity AccessFor(const nlohmann::json &room,
                                   const std::optional<Backend::AccountInfoEntity> &account);
Backend::StreamKeyInfoEntity FindStreamKey(const nlohmann::json &rooms, const std::string &streamKey);
std::vector<Backend::DeckLinkDeviceDescription> DeckLinkDevices(const nlohmann::json &deckLink);

} // namespace Corvanta::Demo
