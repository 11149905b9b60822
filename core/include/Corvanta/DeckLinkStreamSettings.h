#pragma once

#include "Corvanta/DeckLinkTypes.h"
#include "Corvanta/StreamMediaParameters.h"
#include "Corvanta/StreamSettings.h"

#include <cstdint>
#include <string>

namespace Corvanta {

// What a capture-card stream captures: the card's input, its connector and the signal format.
struct DeckLinkStreamParameters {
    int64_t deviceId = -1;
    DeckLinkConnectionType connectionType = DeckLinkConnectionType::SDI;
    DeckLinkDisplayMode displayMode = DeckLinkDisplayMode::HD1080p2398;
    StreamMediaParameters media;
};

class DeckLinkStreamSettings : public StreamSettings {
public:
    explicit DeckLinkStreamSettings(const DeckLinkStreamParameters &parameters) : parameters(parameters) {}
    const DeckLinkStreamParameters &GetParameters() const { return parameters; }
    // The name of the card the stream captures; empty when no such card is present.
    std::string GetDeviceName() const;

    StreamType GetStreamType() const override { return StreamType::DeckLink; }
    const StreamMediaParameters &GetMediaParameters() const override { return parameters.media; }
    std::shared_ptr<StreamSettings> Clone() const override { return std::make_shared<DeckLinkStreamSettings>(*this); }

private:
    DeckLinkStreamParameters parameters;
};

} // namespace Corvanta
