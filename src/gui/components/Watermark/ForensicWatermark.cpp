/*
 * Holds a room id behind a mutex and announces its changes.
 */
#include "ForensicWatermark.h"

namespace Corvanta {

ForensicWatermark::ForensicWatermark(std::string roomId) : roomId(std::move(roomId)) {}

ForensicWatermark::~ForensicWatermark() = default;

void ForensicWatermark::SetRoomId(const std::string &id)
{
    {
        std::lock_guard lock(mutex);
        if (roomId == id)
            return;
        roomId = id;
    }
    // Emitted after the lock is released: a directly connected slot calling GetRoomId would
    // otherwise deadlock on the non-recursive mutex.
    emit RoomIdChanged();
}

std::string ForensicWatermark::GetRoomId() const
{
    std::lock_guard lock(mutex);
    return roomId;
}

} // namespace Corvanta
