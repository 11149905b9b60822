#pragma once

#include <Corvanta/Mixpanel/Event.h>

#include <QString>

#include <string>

namespace Corvanta::Mixpanel {

// What the lobby's analytics events carry: the room's id and name.
class RoomLobbyEvent : public Event {
public:
    RoomLobbyEvent(std::string roomId, std::string roomName) : roomId(std::move(roomId)), roomName(std::move(roomName))
    {
    }

    QJsonObject GetProperties() const override
    {
        return {{"room_id", QString::fromStdString(roomId)}, {"room_name", QString::fromStdString(roomName)}};
    }

private:
    std::string roomId;
    std::string roomName;
};

} // namespace Corvanta::Mixpanel
