#pragma once

#include <string>

namespace Corvanta {
class VideoRoom;
}

class RoomDetails;
class RoomServiceSet;

// What a host does to the room and its members: mute or remove a member, lock the room, and count who
// waits to be let in. Locking and the waiting list need the room's moderation service, so before the
// room made one, or after it let it go, they do nothing or count no one. Any thread.
class RoomModeration {
public:
    // The host's mutes and removals go to `engine`.
    RoomModeration(std::shared_ptr<Corvanta::VideoRoom> engine, const RoomServiceSet &services, RoomDetails &details);

    void MuteParticipant(const std::string &id) const;
    void KickFromRoom(const std::string &id) const;
    // Asks the service and takes the lock as the room's own flag at once.
    void SetRoomLocked(bool locked) const;
    // No one waits in a room that is not locked.
    int GetWaitingParticipantCount() const;

private:
    const std::shared_ptr<Corvanta::VideoRoom> engine;
    const RoomServiceSet &services;
    RoomDetails &details;
};
