#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Demo {

// The names of the people in a room of the demo data that a Janus server carries, as that server lists
// them now (devices such as a recorder or a console client left out); none for a room of the simulation
// and when the server cannot tell. Blocks for a short session with the server: call it on the thread
// of a service call, never while holding the demo service's data.
std::optional<std::vector<std::string>> VideoRoomServerParticipantNames(const std::string &roomId);

} // namespace Corvanta::Demo
