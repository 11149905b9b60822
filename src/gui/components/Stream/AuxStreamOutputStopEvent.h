#pragma once

#include <Corvanta/Mixpanel/Event.h>

namespace Corvanta::Mixpanel {

// A stream's play-out on an output device (a capture card's output) was stopped from its tile.
class AuxStreamOutputStopEvent : public Event {
public:
    AuxStreamOutputStopEvent(std::string streamId, std::string destinationType)
        : streamId(std::move(streamId)), destinationType(std::move(destinationType))
    {
    }

    std::string GetName() const override { return "aux_stream_output_stop"; }
    QJsonObject GetProperties() const override
    {
        return {{"stream_id", QString::fromStdString(streamId)},
                {"destination_type", QString::fromStdString(destinationType)}};
    }

private:
    std::string streamId;
    std::string destinationType;
};

} // namespace Corvanta::Mixpanel
