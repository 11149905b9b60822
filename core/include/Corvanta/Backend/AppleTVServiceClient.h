#pragma once

#include <QFuture>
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

    // Hands the service the code a TV shows, for the room named by id or, without one, the room the
    // client is connected to; `reusable` lets the TV come back to the room later. Done once the service
    // took the code; a refused code fails with a Backend::Exception. A room admin then approves.
    QFuture<void> AttachDevice(const std::string &code, bool reusable, const std::string &roomId);
    QFuture<void> AttachDevice(const std::string &code, bool reusable);
    // A room admin's answer to a TV's request (OnDeviceLoginRequested's first text).
    QFuture<void> ApproveDevice(const std::string &requestId, bool approved);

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
