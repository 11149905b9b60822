#pragma once

#include <optional>

namespace Corvanta {

// Which components of a stream the room engine sends or receives. An engaged member switches its
// component on or off; a disengaged one leaves it as it is.
struct StreamComponentConfiguration {
    std::optional<bool> video;
    std::optional<bool> audio;

    friend bool operator==(const StreamComponentConfiguration &, const StreamComponentConfiguration &) = default;
};

} // namespace Corvanta
