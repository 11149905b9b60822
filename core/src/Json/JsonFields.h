#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Corvanta {

// The text of an object's member; empty when the member is absent or not a string, or the value is no
// object. Never throws: what it reads may come from the server or from other members of a room.
std::string JsonString(const nlohmann::json &object, const char *key);
// The same, for a member whose absence means something else than an empty text: none when the member
// is absent or not a string, or the value is no object.
std::optional<std::string> JsonOptionalString(const nlohmann::json &object, const char *key);

} // namespace Corvanta
