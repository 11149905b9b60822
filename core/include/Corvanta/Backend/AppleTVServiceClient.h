#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace Corvanta::Backend {

class ModerationService;

// The TV devices attached to the room the client is in. Process-wide.
class AppleTVServiceClient {
public:
    static std::shared_ptr<AppleTVServiceClient> Instance();

    void ConnectRoom(const std::string &roomId, std::shared_ptr<ModerationService> moderation);
    void DisconnectRoom();
    // Empty while no room is attached.
    std::string GetConnectedRoomId() const;

private:
    AppleTVServiceClient() = default;

    mutable std::mutex mutex;
    std::string roomId;
    // The room's moderation is the room's: the service only follows it while it lasts.
    std::weak_ptr<ModerationService> moderation;
};

} // namespace Corvanta::Backend
