#include "Corvanta/Backend/RemoteApp.h"

#include "Corvanta/VideoRoom.h"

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

void RemoteApp::TakeControl()
{
    if (!MayControl() || control.exchange(true))
        return;
    emit RemoteControlStateChanged();
}

void RemoteApp::RelinquishControl()
{
    if (!control.exchange(false))
        return;
    emit RemoteControlStateChanged();
}

void RemoteApp::SetAllowNonOwnerControl(bool allow)
{
    if (!CanSetPermissions() || allowNonOwnerControl.exchange(allow) == allow)
        return;
    emit PermissionsChanged();
}

} // namespace Corvanta::Backend
