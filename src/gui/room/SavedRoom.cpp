/*
 * Stores the last room in the settings as an id and a hash, beside a list of the room ids last
 * entered stream-only. The two are kept apart, so WasStreamOnly can answer for a room that is no
 * longer the saved one.
 */
#include "SavedRoom.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>

namespace SavedRoom {

void Remember(const std::string &roomId, const std::string &roomHash, bool streamOnly)
{
    const std::string &key = Corvanta::Settings::RoomsStreamOnlyMode;
    if (streamOnly) {
        // A list the settings cannot extend is started again.
        if (!Corvanta::Configuration::FindStringInArrayProperty(key, roomId) &&
            !Corvanta::Configuration::AddStringToArrayProperty(key, roomId)) {
            // This drops the whole list: rooms recorded earlier are lost and this room becomes its
            // first entry.
            Corvanta::Configuration::RemoveProperty(key, {});
            Corvanta::Configuration::AddStringToArrayProperty(key, roomId);
        }
    } else {
        // Entering a room normally takes it off the list, so the list reflects the latest entry
        // only.
        Corvanta::Configuration::RemoveStringFromArrayProperty(key, roomId);
    }
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomId, roomId, {});
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomHash, roomHash, {});
}

void Forget()
{
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomId, "", "");
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomHash, "", "");
}

bool WasStreamOnly(const std::string &roomId)
{
    // An empty id is answered with false before the settings are asked.
    return !roomId.empty() &&
           Corvanta::Configuration::FindStringInArrayProperty(Corvanta::Settings::RoomsStreamOnlyMode, roomId);
}

} // namespace SavedRoom
