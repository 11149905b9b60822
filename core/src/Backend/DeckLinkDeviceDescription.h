#pragma once

#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Backend {

// A capture card as the service's back end reports it.
struct DeckLinkDeviceDescription {
    uint64_t id = 0;
    std::string name;
    // What the card offers (connection types, SDI link configurations and display modes as the core
    // numbers them) and what its input receives now; empty optionals for a card that reports nothing.
    bool input = true;
    bool output = true;
    std::vector<int> connections;
    std::vector<int> sdiLinks;
    std::vector<int> displayModes;
    std::optional<int> inputConnection;
    std::optional<int> inputDisplayMode;
    std::optional<int> inputPixelFormat;
    std::optional<VideoColorCharacteristics> inputColor;
    std::optional<int> outputConnection;
    std::optional<int> outputSDILink;
    std::optional<int> outputDisplayMode;
};

} // namespace Corvanta::Backend
