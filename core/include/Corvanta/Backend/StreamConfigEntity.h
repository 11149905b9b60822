#pragma once

#include <optional>
#include <string>

namespace Corvanta::Backend {

// Where the broadcast software publishes into a room: the ingest server and the user's stream key.
// The key is a secret: it is shown to its owner and never logged.
struct StreamConfigEntity {
    // Absent until a key has been created.
    std::optional<std::string> streamKey;
    std::string serverName;
};

} // namespace Corvanta::Backend
