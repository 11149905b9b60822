#pragma once

#include "RoomLobbyEvent.h"

namespace Corvanta::Mixpanel {

// Sent when the user reaches a room's lobby (once the room is ready).
class RoomLobbyEnteredEvent : public RoomLobbyEvent {
public:
    using RoomLobbyEvent::RoomLobbyEvent;
    std::string GetName() const override { return "room_lobby_entered"; }
};

} // namespace Corvanta::Mixpanel
