#pragma once

#include "components/LobbyView/RoomLobbyEvent.h"

namespace Corvanta::Mixpanel {

// Sent when the user leaves a room through the tool bar; it carries the room's id and name like the
// lobby's events.
class RoomLeftEvent : public RoomLobbyEvent {
public:
    using RoomLobbyEvent::RoomLobbyEvent;

    std::string GetName() const override { return "room_left"; }
};

} // namespace Corvanta::Mixpanel
