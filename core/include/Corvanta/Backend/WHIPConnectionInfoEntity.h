#pragma once

#include <optional>
#include <string>

namespace Corvanta::Backend {

// Where an outside encoder publishes into a room over WHIP, and the bearer token it presents there.
// The service may leave out either.
struct WHIPConnectionInfoEntity {
    std::optional<std::string> serverUrl;
    std::optional<std::string> bearerToken;
};

} // namespace Corvanta::Backend
