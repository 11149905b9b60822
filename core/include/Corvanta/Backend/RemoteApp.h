#pragma once

#include <QObject>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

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
    // The local user drives the application now.
    bool HasControl() const;
    // The users who drive the application now, by user id; one at most.
    std::vector<std::string> GetRemoteControllers() const;
    bool CanSetPermissions() const;
    bool GetAllowNonOwnerControl() const { return allowNonOwnerControl; }

    // Taking control needs the right to it; without it nothing changes.
    void TakeControl();
    void RelinquishControl();
    // Only the owner changes who may control the application.
    void SetAllowNonOwnerControl(bool allow);
    // The service's side reports who drives the application now.
    void OnRemoteControllersChanged(std::vector<std::string> userIds);

signals:
    void PermissionsChanged();
    void RemoteControlStateChanged();
    void CanSetPermissionsChanged();

private:
    bool IsLocalUserOwner() const;
    // Replaces the controllers and says so when they changed.
    void SetControllers(std::vector<std::string> userIds);

    const std::string id;
    const std::string ownerId;
    std::atomic<bool> allowNonOwnerControl;
    mutable std::mutex mutex;
    std::vector<std::string> controllers;
};

} // namespace Corvanta::Backend
