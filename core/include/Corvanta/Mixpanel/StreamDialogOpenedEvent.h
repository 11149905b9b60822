#pragma once

#include "Corvanta/Mixpanel/Event.h"
#include "Corvanta/StreamType.h"

#include <string>

namespace Corvanta::Mixpanel {

// Sent when the live room opens a dialog that publishes a stream of the given kind.
class StreamDialogOpenedEvent : public Event {
public:
    StreamDialogOpenedEvent(std::string roomId, StreamType streamType)
        : roomId(std::move(roomId)), streamType(streamType)
    {
    }

    std::string GetName() const override { return "stream_dialog_opened"; }
    QJsonObject GetProperties() const override;

private:
    std::string roomId;
    StreamType streamType;
};

} // namespace Corvanta::Mixpanel
