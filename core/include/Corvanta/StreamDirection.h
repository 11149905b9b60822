#pragma once

namespace Corvanta {

// Whether this client publishes a stream or receives it from the room.
enum class StreamDirection : int {
    Outgoing = 0,
    Incoming = 1,
};

} // namespace Corvanta
