#pragma once

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta::Backend {

class RemoteApp;

// How a room carries the control of an application shared in it where control travels between the
// members (a room on a Janus server): a member's wish to take or give up control goes to the
// application's owner, whose grant comes back; the owner's permission for the others goes to them.
class RemoteAppControlRelay {
public:
    virtual ~RemoteAppControlRelay() = default;
    virtual void RequestControl(const RemoteApp &app) = 0;
    virtual void RelinquishControl(const RemoteApp &app) = 0;
    virtual void AllowNonOwnerControl(const RemoteApp &app, bool allow) = 0;
};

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

    // Taking control needs the right to it; without it nothing changes. Where a room carries control,
    // another member's application is asked for, and controlled once its owner grants it.
    void TakeControl();
    void RelinquishControl();
    // Only the owner changes who may control the application.
    void SetAllowNonOwnerControl(bool allow);
    // The service's side reports who drives the application now.
    void OnRemoteControllersChanged(std::vector<std::string> userIds);
    // The owner changed whether the other members may control the application (as the room reports it).
    void OnAllowNonOwnerControlChanged(bool allow);
    // The room that carries the application's control; none where control changes here alone.
    void SetControlRelay(std::weak_ptr<RemoteAppControlRelay> relay);

signals:
    void PermissionsChanged();
    void RemoteControlStateChanged();
    void CanSetPermissionsChanged();

private:
    bool IsLocalUserOwner() const;
    std::shared_ptr<RemoteAppControlRelay> Relay() const;
    // Replaces the controllers and says so when they changed.
    void SetControllers(std::vector<std::string> userIds);

    const std::string id;
    const std::string ownerId;
    std::atomic<bool> allowNonOwnerControl;
    mutable std::mutex mutex;
    std::vector<std::string> controllers;
    std::weak_ptr<RemoteAppControlRelay> relay;
};

} // namespace Corvanta::Backend
