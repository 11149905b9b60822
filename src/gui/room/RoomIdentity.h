#pragma once

#include "RoomOptions.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

class RoomAccess;

// Who and what the room is: its ids, names, link, kind and mode, the local user and the user's rights
// there. The core's threads read it while the room's thread writes it, so every call locks one mutex;
// the writers tell what changed and leave the announcing to the room, after the lock.
class RoomIdentity {
public:
    struct Record {
        std::string roomId, roomHash, roomName, roomLink, telemetryRoomKey, roomOwner;
        bool roomPublic = false;
        bool roomLocked = false;
        int lobbyParticipantCount = 0;
        RoomOptions options;
        std::string userId, userDisplayName, userEmail, userAuthType;
        // The text of the identifier of the local user's camera stream, derived from the user id.
        std::string localStreamId;
    };

    // Never null: an empty access gives no feature and no right.
    explicit RoomIdentity(std::shared_ptr<RoomAccess> access);

    template<typename T>
    T Get(T Record::*field) const
    {
        std::lock_guard lock(mutex);
        return record.*field;
    }
    // The previous value when the value changed; nothing when it was equal already.
    template<typename T>
    std::optional<T> Replace(T Record::*field, const T &value)
    {
        std::lock_guard lock(mutex);
        if (record.*field == value)
            return std::nullopt;
        return std::exchange(record.*field, value);
    }
    // The options' mode alone, read and written under one lock so that a writer of the other fields
    // in between is not undone; whether it changed.
    bool ReplaceMode(RoomMode mode);
    // Derives the local stream id as well: a recording client takes part as the recording agent.
    bool ReplaceUserId(const std::string &userId);

    std::shared_ptr<RoomAccess> GetAccess() const;
    enum class AccessChange { None, Access, AccessAndMfa };
    // A null access or one equal to the held one changes nothing.
    AccessChange ReplaceAccess(std::shared_ptr<RoomAccess> access);

    // The room's own record once the room is left; the user, options, lobby count and access stay.
    void ForgetRoom();

private:
    mutable std::mutex mutex;
    Record record;
    std::shared_ptr<RoomAccess> access;
};
