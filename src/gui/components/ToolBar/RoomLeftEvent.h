#pragma once

#include <Corvanta/Mixpanel/Event.h>

#include <QJsonObject>

#include <string>

namespace Corvanta::Mixpanel {

// Sent when the user leaves a room through the tool bar.
class RoomLeftEvent : public Event {
public:
    RoomLeftEvent(std::string roomId, std::string roomName) : roomId(std::move(roomId)), roomName(std::move(roomName))
    {
    }

    std::string GetName() const override { return "room_left"; }
    QJsonObject GetProperties() const override
    {
        return {{"room_id", QString::fromStdString(roomId)}, {"room_name", QString::fromStdString(roomName)}};
    }

private:
    std::string roomId;
    std::string roomName;
};

} // namespace Corvanta::Mixpanel
