/*
 * Turns the JSON records of the demo data into the entities the backend returns, and finds rooms
 * and stream keys in them. AccessFor is the centre: it refuses closed rooms, builds the room's
 * record and then decides by account, membership and publicity how much of it to hand out.
 * Optional fields mostly fall back to defaults, so a short demo record is enough. Nothing here
 * keeps state; FindStoredRoom alone gives access to the data itself, the other functions return
 * copies.
 */
#include "Demo/DemoRecords.h"

#include "Backend/DeckLinkDeviceDescription.h"
#include "Corvanta/Exceptions.h"
#include "Demo/DemoAccounts.h"
#include "Demo/DemoSignaling.h"

namespace Corvanta::Demo {

// Only a JSON `true` counts. A missing field, the number 1 or the text "true" gives false, where
// `value` would throw on the wrong type.
bool FlagField(const nlohmann::json &record, const char *field)
{
    const auto it = record.find(field);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

// An empty value matches nothing; otherwise it would find the first room that lacks the field, as
// that reads as empty too. Throws the 404 when no room matches, also when `rooms` is no array.
nlohmann::json FindRoomBy(const nlohmann::json &rooms, const std::string &field, const std::string &value)
{
    if (rooms.is_array())
        for (const auto &room : rooms)
            if (room.is_object() && !value.empty() && room.value(field, std::string()) == value)
                return room;
    throw Backend::Exception("Room not found (40400)", "40400", 404);
}

// Returns a pointer into `data`, so that the caller can change the room in place. It holds only
// until the list of rooms is changed or replaced. Uses `find` because indexing would add an empty
// "rooms" to the data.
nlohmann::json *FindStoredRoom(nlohmann::json &data, const std::string &roomId)
{
    auto rooms = data.find("rooms");
    if (rooms == data.end() || !rooms->is_array())
        return nullptr;
    for (auto &room : *rooms)
        if (room.is_object() && room.value("id", std::string()) == roomId)
            return &room;
    return nullptr;
}

namespace {

void ThrowUnlessOpen(const nlohmann::json &room)
{
    // Any other state, or none, counts as open.
    const std::string state = room.value("state", std::string());
    if (state == "suspended")
        throw Backend::Exception("Room is suspended (40402)", "40402", 403);
    if (state == "deleted")
        throw Backend::Exception("Room was deleted (40401)", "40401", 404);
}

Backend::RoomEntity RoomRecord(const nlohmann::json &room)
{
    Backend::RoomEntity record;
    record.id = room.value("id", std::string());
    record.hash = room.value("hash", std::string());
    record.name = room.value("name", std::string());
    record.isPublic = room.value("public", false);
    record.isLocked = room.value("locked", false);
    record.isMfaRequired = room.value("mfaRequired", false);
    record.ownerName = room.value("owner", std::string());
    record.telemetryKey = room.value("telemetryKey", std::string());
    // A room that a Janus server carries holds whoever joined it there, whom the demo does not know.
    if (room.contains("lobby") && !IsCarriedByVideoRoomServer(room))
        record.lobbyParticipants = room.at("lobby").get<std::vector<std::string>>();
    record.isViewOnly = room.value("viewOnly", false);
    record.isSanctum = room.value("sanctum", false);
    // A room without the list has an empty set of features.
    record.features = room.value("features", std::set<int>());
    return record;
}

// What a member (or, in a public room, anybody) may do. A member who passed two-factor authentication
// since the sign-in may join a room that asks for it.
Backend::UserAccessEntity UserAccess(const nlohmann::json &member, const Backend::RoomEntity &room,
                                     const Backend::AccountInfoEntity &account)
{
    // The stored account is read again for every call, so a change of its two-factor state shows
    // at once.
    const auto stored = Accounts::FindByEmail(account.email);
    const bool hasMfa = stored && Accounts::HasMfa(*stored);
    // Needs both: a verified mark counts only while the account still has two-factor
    // authentication.
    const bool mfaPassed = hasMfa && stored->value("isMfaVerified", false);
    Backend::UserAccessEntity access;
    // The second part overrides a stored refusal. With "canJoin" false in a room that asks for
    // two-factor authentication, a user who passed it may join and one who did not may not. In
    // other rooms the stored value decides, and joining is allowed when there is none.
    access.canJoin = member.value("canJoin", true) || (room.isMfaRequired && mfaPassed);
    access.hasAccess = member.value("hasAccess", true);
    access.hasMfa = hasMfa;
    access.mfaWaiverA = member.value("mfaWaiverA", false);
    access.mfaWaiverB = member.value("mfaWaiverB", false);
    access.viewOnlyExempt = member.value("viewOnlyExempt", false);
    access.permissions = member.value("permissions", std::set<int>());
    return access;
}

} // namespace

Backend::RoomAccessEntity AccessFor(const nlohmann::json &room,
                                   const std::optional<Backend::AccountInfoEntity> &account)
{
    // Comes before any look at the account, so a suspended or deleted room throws for everybody,
    // its members included.
    ThrowUnlessOpen(room);
    const Backend::RoomEntity record = RoomRecord(room);
    Backend::RoomAccessEntity entity;
    if (!account) {
        // Whoever opens a link sees whether the room is public, so that the client offers the right sign-in.
        entity.minimalRoom = static_cast<Backend::MinimalRoomEntity>(record);
        return entity;
    }
    // The members are an object keyed by user id. This copy has to outlive `member`, which points
    // into it and is read again at the end.
    const auto members = room.value("members", nlohmann::json::object());
    const auto member = members.find(account->userId);
    if (member == members.end() && !record.isPublic) {
        // A stranger to a private room sees only what the room's link tells.
        entity.accessKind = 1;
        entity.minimalRoom = static_cast<Backend::MinimalRoomEntity>(record);
        entity.minimalUserAccess = Backend::MinimalUserAccessEntity{};
        return entity;
    }
    entity.accessKind = 2;
    entity.room = record;
    // A visitor of a public room who is not a member gets an empty record, hence the defaults of
    // UserAccess: has access, holds no permissions and may join.
    entity.userAccess = UserAccess(member == members.end() ? nlohmann::json::object() : *member, record, *account);
    return entity;
}

// The key itself is the field name under a room's "streamKeys", and the value names its user and
// device. The first room that has the key answers; an unknown key throws, which callers use as a
// check.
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

// {"id", "name", "input", "output", "connections", "sdiLinks", "displayModes", "inputConnection",
// "inputDisplayMode", "inputPixelFormat", "outputConnection", "outputSDILink", "outputDisplayMode"};
// a card without lists offers SDI and HDMI, single and dual link, and the 1080p, 720p and 2160p modes.
Backend::DeckLinkDeviceDescription DeckLinkDeviceOfEntry(const nlohmann::json &entry)
{
    // The fallback stands in for a missing list only. An empty list stays empty, so "connections":
    // [] means a card with no connections, and entries that are not whole numbers are dropped.
    const auto numbers = [&](const char *key, std::vector<int> fallback) {
        std::vector<int> values;
        if (!entry.contains(key) || !entry[key].is_array())
            return fallback;
        for (const auto &value : entry[key])
            if (value.is_number_integer())
                values.push_back(value.get<int>());
        return values;
    };
    // No value, rather than 0, tells that the entry sets none.
    const auto number = [&](const char *key) {
        return entry.contains(key) && entry[key].is_number_integer() ? std::optional<int>(entry[key].get<int>())
                                                                     : std::nullopt;
    };
    Backend::DeckLinkDeviceDescription device;
    // Read without a check: the entry must have an unsigned "id", which DeckLinkDevices makes sure
    // of before it calls this.
    device.id = entry["id"].get<uint64_t>();
    device.name = entry.value("name", std::string("DeckLink"));
    device.input = entry.value("input", true);
    device.output = entry.value("output", true);
    device.connections = numbers("connections", {1, 2});
    device.sdiLinks = numbers("sdiLinks", {1, 2});
    device.displayModes = numbers("displayModes", {5, 6, 7, 8, 9, 12, 13, 14, 23, 24, 25, 44, 45, 46, 47, 48});
    device.inputConnection = number("inputConnection");
    device.inputDisplayMode = number("inputDisplayMode");
    device.inputPixelFormat = number("inputPixelFormat");
    // A card's signal is the test pattern, which is Rec. 709.
    if (device.input)
        device.inputColor = VideoColorCharacteristics::BT709();
    device.outputConnection = number("outputConnection");
    device.outputSDILink = number("outputSDILink");
    device.outputDisplayMode = number("outputDisplayMode");
    return device;
}

std::vector<Backend::DeckLinkDeviceDescription> DeckLinkDevices(const nlohmann::json &deckLink)
{
    std::vector<Backend::DeckLinkDeviceDescription> devices;
    if (!deckLink.is_object() || !deckLink.contains("devices") || !deckLink["devices"].is_array())
        return devices;
    // Entries without a usable id are skipped and the rest still listed: an "id" of -1 or "3"
    // drops that card alone.
    for (const auto &entry : deckLink["devices"])
        if (entry.is_object() && entry.contains("id") && entry["id"].is_number_unsigned())
            devices.push_back(DeckLinkDeviceOfEntry(entry));
    return devices;
}

} // namespace Corvanta::Demo
