/*
 * Copies a room's id and name and a stream-only flag at construction, then builds a fresh JSON
 * object from them on each GetProperties call.
 */
#pragma once

#include <Corvanta/Mixpanel/Event.h>

#include <string>

namespace Corvanta::Mixpanel {

// Sent each time the user enters a room's live view.
class RoomEnteredEvent : public Event {
public:
    RoomEnteredEvent(std::string roomId, std::string roomName, bool streamOnly)
        : roomId(std::move(roomId)), roomName(std::move(roomName)), streamOnly(streamOnly)
    {
    }

    std::string GetName() const override { return "room_entered"; }
    QJsonObject GetProperties() const override
    {
        // QJsonValue has no constructor for std::string, so both texts are converted from UTF-8 to
        // QString; the flag stays a JSON boolean.
        return {{"room_id", QString::fromStdString(roomId)},
                {"room_name", QString::fromStdString(roomName)},
                {"stream_only", streamOnly}};
    }

private:
    std::string roomId;
    std::string roomName;
    bool streamOnly = false;
};

} // namespace Corvanta::Mixpanel
