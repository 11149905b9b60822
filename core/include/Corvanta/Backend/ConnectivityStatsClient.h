#pragma once

#include "Corvanta/VideoRoomDelegate.h"

#include <mutex>
#include <string>

namespace Corvanta::Backend {

// Reports the local connection's quality of one member of a room to the service.
class ConnectivityStatsClient {
public:
    ConnectivityStatsClient(std::string roomId, std::string userId);

    std::string GetRoomId() const { return roomId; }
    std::string GetUserId() const { return userId; }
    // Called from the engine's threads.
    void SetLocalStats(const ConnectivityStats &stats);
    ConnectivityStats GetLocalStats() const;

private:
    const std::string roomId;
    const std::string userId;
    mutable std::mutex mutex;
    ConnectivityStats latest;
};

} // namespace Corvanta::Backend
