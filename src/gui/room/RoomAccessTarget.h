#pragma once

#include <string>
#include <utility>
#include <variant>

// What the room-access view opens: a room hash, or a special invite (invite token, room id).
using RoomAccessTarget = std::variant<std::string, std::pair<std::string, std::string>>;
