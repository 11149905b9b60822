#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Corvanta {

// The text of an object's member; empty when the member is absent or not a string, or the value is no
// object. Never throws: what it reads may come from the server or from other members of a room.
std::string JsonString(const nlohmann::json &object, const char *key);

} // namespace Corvanta
