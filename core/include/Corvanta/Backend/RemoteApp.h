#pragma once

#include <QObject>

#include <atomic>
#include <string>

namespace Corvanta::Backend {

// A remote application that a participant shares into the room. Its owner always may control it and
// alone decides whether the other members may; one member at a time drives it. Read and changed on
// any thread; the signals are emitted on the thread that made the change.
class RemoteApp : public QObject {
    Q_OBJECT
public:
    RemoteApp(std::string id, std::string ownerId, bool allowNonOwnerControl = false);

    const std::string &GetId() const { return id; }
    const std::string &GetOwnerId() const { return ownerId; }
    bool MayControl() const;
    bool HasControl() const { return control; }
    bool CanSetPermissions() const;
    bool GetAllowNonOwnerControl() const { return allowNonOwnerControl; }

    // Taking control needs the right to it; without it nothing changes.
    void TakeControl();
    void RelinquishControl();
    // Only the owner changes who may control the application.
    void SetAllowNonOwnerControl(bool allow);

signals:
    void PermissionsChanged();
    void RemoteControlStateChanged();
    void CanSetPermissionsChanged();

private:
    bool IsLocalUserOwner() const;

    const std::string id;
    const std::string ownerId;
    std::atomic<bool> allowNonOwnerControl;
    std::atomic<bool> control = false;
};

} // namespace Corvanta::Backend
