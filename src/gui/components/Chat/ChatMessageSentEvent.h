#pragma once

#include <Corvanta/Mixpanel/Event.h>

#include <QJsonObject>

#include <string>

namespace Corvanta::Mixpanel {

// Sent once for every chat message the user sends, when it is sent; the length is in UTF-16 code units.
class ChatMessageSentEvent : public Event {
public:
    ChatMessageSentEvent(std::string roomId, int charLength) : roomId(std::move(roomId)), charLength(charLength) {}

    std::string GetName() const override { return "chat_message_sent"; }
    QJsonObject GetProperties() const override
    {
        return {{"room_id", QString::fromStdString(roomId)}, {"char_length", charLength}};
    }

private:
    std::string roomId;
    int charLength = 0;
};

} // namespace Corvanta::Mixpanel
