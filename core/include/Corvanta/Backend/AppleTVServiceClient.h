#pragma once

#include <QObject>

#include <memory>
#include <mutex>
#include <string>

namespace Corvanta::Backend {

class ModerationService;

// The TV devices attached to the room the client is in. Process-wide. The service's notifications
// arrive on its own threads; receivers pick their thread through their connections.
class AppleTVServiceClient : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<AppleTVServiceClient> Instance();

    void ConnectRoom(const std::string &roomId, std::shared_ptr<ModerationService> moderation);
    void DisconnectRoom();
    // Empty while no room is attached.
    std::string GetConnectedRoomId() const;

signals:
    // A TV device asks to join the room; the two texts are shown to the user as the service sent them.
    void OnDeviceLoginRequested(const std::string &firstText, const std::string &secondText);
    void OnDeviceLoginApproved(const std::string &code, bool approved);

private:
    AppleTVServiceClient() = default;

    mutable std::mutex mutex;
    std::string roomId;
    // The room's moderation is the room's: the service only follows it while it lasts.
    std::weak_ptr<ModerationService> moderation;
};

} // namespace Corvanta::Backend
