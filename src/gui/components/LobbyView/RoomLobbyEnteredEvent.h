#pragma once

#include <Corvanta/Mixpanel/Event.h>

#include <QString>

#include <string>

namespace Corvanta::Mixpanel {

// Sent when the user reaches a room's lobby (once the room is ready).
class RoomLobbyEnteredEvent : public Event {
public:
    RoomLobbyEnteredEvent(std::string roomId, std::string roomName) : roomId(std::move(roomId)), roomName(std::move(roomName))
    {
    }

    std::string GetName() const override { return "room_lobby_entered"; }
    QJsonObject GetProperties() const override
    {
        return {{"room_id", QString::fromStdString(roomId)}, {"room_name", QString::fromStdString(roomName)}};
    }

private:
    std::string roomId;
    std::string roomName;
};

} // namespace Corvanta::Mixpanel
