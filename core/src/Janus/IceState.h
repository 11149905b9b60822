#pragma once

namespace Corvanta::Janus {

// What ICE says of a media connection's path to the server (connected or completed, disconnected,
// failed).
enum class IceState { Connected, Disconnected, Failed };

} // namespace Corvanta::Janus
