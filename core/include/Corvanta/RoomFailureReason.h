#pragma once

#include "Corvanta/VideoRoomDelegate.h"

#include <string>

namespace Corvanta {

// A room delegate that wants to know why its connection to the room failed implements this beside
// VideoRoomDelegate. The reason is what the server or the network said of it, for the user (it names
// no secret); it comes just before RoomConnectionFailed, on the same thread.
class RoomFailureReasonReceiver {
public:
    virtual ~RoomFailureReasonReceiver() = default;
    virtual void RoomConnectionFailedBecause(const std::string &reason) = 0;
};

// How an engine tells a delegate that its connection failed, with the reason where it hears one.
inline void SayRoomConnectionFailed(VideoRoomDelegate &delegate, const std::string &reason)
{
    if (auto *receiver = dynamic_cast<RoomFailureReasonReceiver *>(&delegate))
        receiver->RoomConnectionFailedBecause(reason);
    delegate.RoomConnectionFailed();
}

} // namespace Corvanta
