#pragma once

#include "RoomLobbyEvent.h"

namespace Corvanta::Mixpanel {

// Sent when the user goes back from a room's lobby to the dashboard.
class RoomLobbyLeftEvent : public RoomLobbyEvent {
public:
    using RoomLobbyEvent::RoomLobbyEvent;
    std::string GetName() const override { return "room_lobby_left"; }
};

} // namespace Corvanta::Mixpanel
