#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Passwords of the demo accounts are kept as salted PBKDF2-SHA256 hashes, written in the demo data as
// {"salt": base64, "iterations": n, "hash": base64}; the password itself is never stored.
namespace Corvanta::Demo::PasswordHash {

nlohmann::json Make(const std::string &password);
// False for a record that is missing or malformed.
bool Matches(const nlohmann::json &record, const std::string &password);

} // namespace Corvanta::Demo::PasswordHash
