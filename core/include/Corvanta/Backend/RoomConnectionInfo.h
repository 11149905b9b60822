#pragma once

#include <string>

namespace Corvanta::Backend {

// Where a room's signalling server is.
struct RoomConnectionInfo {
    bool isRelayed = false;
    std::string signalingUrl;
};

// Who an unattended client's stream key belongs to.
struct StreamKeyInfoEntity {
    std::string userId;
    std::string deviceId;
};

} // namespace Corvanta::Backend
