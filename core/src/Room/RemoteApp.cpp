/*
 * Holds who controls one shared application and whether members other than its owner may. Local
 * calls check the local user's rights first and pass the change to the relay, if one is set; the
 * On... methods apply what was decided elsewhere and never call the relay, so a received change is
 * not sent out again. The mutex guards the controllers and the relay, while the permission flag is
 * exchanged atomically.
 */
#include "Corvanta/Backend/RemoteApp.h"

#include "Corvanta/VideoRoom.h"

#include <algorithm>

namespace Corvanta::Backend {

RemoteApp::RemoteApp(std::string id, std::string ownerId, bool allowNonOwnerControl)
    : id(std::move(id)), ownerId(std::move(ownerId)), allowNonOwnerControl(allowNonOwnerControl)
{
}

bool RemoteApp::IsLocalUserOwner() const
{
    // The local user is known only once the room is joined; before that nobody owns anything here.
    const std::string local = VideoRoom::Instance()->GetUserID();
    return !local.empty() && local == ownerId;
}

bool RemoteApp::MayControl() const
{
    return allowNonOwnerControl || IsLocalUserOwner();
}

bool RemoteApp::CanSetPermissions() const
{
    return IsLocalUserOwner();
}

bool RemoteApp::HasControl() const
{
    const std::string local = VideoRoom::Instance()->GetUserID();
    std::lock_guard lock(mutex);
    return !local.empty() && std::find(controllers.begin(), controllers.end(), local) != controllers.end();
}

std::vector<std::string> RemoteApp::GetRemoteControllers() const
{
    std::lock_guard lock(mutex);
    return controllers;
}

// One member drives the application at a time: taking control takes it from whoever held it.
void RemoteApp::TakeControl()
{
    const std::string local = VideoRoom::Instance()->GetUserID();
    if (local.empty() || !MayControl())
        return;
    // A non-owner with a relay only asks: the controllers stay as they are until the answer
    // arrives through OnRemoteControllersChanged. The owner, or any permitted user without a
    // relay, takes control at once.
    if (const auto carrier = Relay(); carrier && !IsLocalUserOwner()) {
        carrier->RequestControl(*this);
        return;
    }
    SetControllers({local});
}

void RemoteApp::RelinquishControl()
{
    const std::string local = VideoRoom::Instance()->GetUserID();
    std::vector<std::string> remaining = GetRemoteControllers();
    // Noted before the list is replaced, because only a member who really held control has
    // something to tell the relay.
    const bool held = std::erase(remaining, local) > 0;
    SetControllers(std::move(remaining));
    if (const auto carrier = Relay(); carrier && held && !IsLocalUserOwner())
        carrier->RelinquishControl(*this);
}

void RemoteApp::OnRemoteControllersChanged(std::vector<std::string> userIds)
{
    SetControllers(std::move(userIds));
}

void RemoteApp::SetControllers(std::vector<std::string> userIds)
{
    {
        std::lock_guard lock(mutex);
        // An equal list ends here, so a repeated grant raises no signal.
        if (controllers == userIds)
            return;
        controllers = std::move(userIds);
    }
    // Emitted after the lock is released: a directly connected slot may call GetRemoteControllers,
    // which locks the same mutex.
    emit RemoteControlStateChanged();
}

void RemoteApp::SetAllowNonOwnerControl(bool allow)
{
    // The right is checked before the exchange, so a call by a non-owner leaves the flag
    // untouched.
    if (!CanSetPermissions() || allowNonOwnerControl.exchange(allow) == allow)
        return;
    if (const auto carrier = Relay())
        carrier->AllowNonOwnerControl(*this, allow);
    emit PermissionsChanged();
}

void RemoteApp::OnAllowNonOwnerControlChanged(bool allow)
{
    if (allowNonOwnerControl.exchange(allow) != allow)
        emit PermissionsChanged();
}

void RemoteApp::SetControlRelay(std::weak_ptr<RemoteAppControlRelay> newRelay)
{
    std::lock_guard lock(mutex);
    relay = std::move(newRelay);
}

std::shared_ptr<RemoteAppControlRelay> RemoteApp::Relay() const
{
    std::lock_guard lock(mutex);
    return relay.lock();
}

} // namespace Corvanta::Backend
