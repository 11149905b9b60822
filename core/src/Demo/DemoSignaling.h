#pragma once

#include "Backend/ServiceBackend.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Corvanta::Demo {

// Whether a signalling address is one of the demo's own: no WebSocket address, or a host under a name
// reserved for documentation and tests (".example", ".test", ".invalid"), which no real server answers.
// The demo's data names its rooms' servers that way, so those rooms keep the simulation.
bool IsDemoSignalingAddress(const std::string &url);

// The Janus server that carries every room of the demo data: CORVANTA_SIGNALING_URL, else the setting
// Demo.SignalingURL; empty keeps the simulation.
std::string DemoSignalingURL();

// The signalling address of a room of the demo data: the Janus server above when one is named, else
// the room's own ("signalingUrl"), else the demo's.
std::string RoomSignalingURL(const std::string &roomId);

// Whether the room of that record is joined on a Janus server instead of the simulation: its simulated
// people (their chat, their count, the lobby's names) stay out of it. Reads no data of the service, so
// that a caller that holds it may ask.
bool IsCarriedByVideoRoomServer(const nlohmann::json &room);

// The secret of the demo data's rooms on that server: CORVANTA_ROOM_SECRET, else the setting
// Demo.RoomSecret; empty when the deployment gives none.
std::string DemoRoomSecret();

// A room's room on that server, as the demo data numbers it: {"videoRoomServer": {"room", "pin",
// "videoCodec"}}, with the deployment's secret.
std::optional<Backend::VideoRoomServerRoom> VideoRoomServerRoomOf(const std::string &roomId);

} // namespace Corvanta::Demo
