#pragma once

#include <Corvanta/Mixpanel/Event.h>

#include <QString>

#include <string>

namespace Corvanta::Mixpanel {

// Sent when the user goes back from a room's lobby to the dashboard.
class RoomLobbyLeftEvent : public Event {
public:
    RoomLobbyLeftEvent(std::string roomId, std::string roomName) : roomId(std::move(roomId)), roomName(std::move(roomName))
    {
    }

    std::string GetName() const override { return "room_lobby_left"; }
    QJsonObject GetProperties() const override
    {
        return {{"room_id", QString::fromStdString(roomId)}, {"room_name", QString::fromStdString(roomName)}};
    }

private:
    std::string roomId;
    std::string roomName;
};

} // namespace Corvanta::Mixpanel
