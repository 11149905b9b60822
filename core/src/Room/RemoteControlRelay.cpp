/*
 * Keeps the room's shared applications by id, along with the one each member last asked to
 * control, and turns changes of control into data channel messages and back. A request recorded by
 * OnRequest waits until Granted consumes it or Revoked drops it; both are called by the input
 * handler when the local user's permissions change. Withdraw and Granted call back into that
 * handler to end a member's input, which leads to Revoked again. The mutex therefore guards just
 * the two maps and is released before anything is broadcast, signalled or handed to the handler.
 */
#include "Room/RemoteControlRelay.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/Logger.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/RoomMessage.h"
#include "Json/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Corvanta {
namespace {

constexpr auto RemoteControlRelayCategory = "RemoteInput";

} // namespace

RemoteControlRelay::RemoteControlRelay(Send send, LocalUser localUser,
                                       std::shared_ptr<Backend::RemoteAppService> service,
                                       std::shared_ptr<RemoteInputHandler> input)
    : send(std::move(send)), localUser(std::move(localUser)), service(std::move(service)), input(std::move(input))
{
}

void RemoteControlRelay::Announce(const std::shared_ptr<Backend::RemoteApp> &app)
{
    if (!app)
        return;
    // Needs the relay to be owned by a shared_ptr: otherwise the weak pointer is empty and the
    // application behaves as if it had no relay.
    app->SetControlRelay(weak_from_this());
    {
        std::lock_guard lock(mutex);
        apps[app->GetId()] = app;
    }
    service->OnRemoteAppConnected(app);
    // An empty user means every other member. Only the owner's side says this, so the same share
    // announced on the other members' computers sends nothing.
    if (app->GetAllowNonOwnerControl() && app->GetOwnerId() == localUser())
        Broadcast(MessageTypes::AppCtrlPermissionGrant, {}, app->GetId());
}

void RemoteControlRelay::Withdraw(const std::string &remoteAppId)
{
    // Keeps the application alive after its map entry is gone, since its owner and controllers are
    // still needed below.
    std::shared_ptr<Backend::RemoteApp> app;
    {
        std::lock_guard lock(mutex);
        const auto found = apps.find(remoteAppId);
        if (found == apps.end())
            return;
        app = found->second;
        // Erased before the controllers are revoked: RevokeControlPermission leads back to
        // Revoked, which then no longer finds this application among the owned ones and so does
        // not broadcast the same revoke twice.
        apps.erase(found);
    }
    service->OnRemoteAppDisconnected(remoteAppId);
    if (app->GetOwnerId() != localUser())
        return;
    // The share is over, and so is its control: the controllers hear it, and their input stops here.
    const auto handler = input.lock();
    for (const auto &controller : app->GetRemoteControllers()) {
        Broadcast(MessageTypes::AppCtrlPermissionRevoke, controller, remoteAppId);
        if (handler)
            handler->RevokeControlPermission(controller);
    }
    app->OnRemoteControllersChanged({});
}

void RemoteControlRelay::WithdrawAll()
{
    // The ids are copied first, because Withdraw locks the mutex itself and erases from the map
    // being walked.
    std::vector<std::string> ids;
    {
        std::lock_guard lock(mutex);
        for (const auto &[id, app] : apps)
            ids.push_back(id);
    }
    for (const auto &id : ids)
        Withdraw(id);
}

RemoteControlRelay::Request RemoteControlRelay::OnRequest(const std::string &target, const std::string &senderUserId)
{
    if (senderUserId.empty())
        return Request::Refused;
    const auto app = Find(target);
    if (!app)
        return Request::NotCarried;
    if (app->GetOwnerId() != localUser() || !app->GetAllowNonOwnerControl()) {
        LOG(Logger::Warning, RemoteControlRelayCategory, "Request of %s for control of %s dropped", senderUserId.c_str(),
            target.c_str());
        return Request::Refused;
    }
    std::lock_guard lock(mutex);
    // One entry per member, the latest request winning: someone who asks for A and then B before
    // an answer is granted B.
    asked[senderUserId] = target;
    return Request::Open;
}

void RemoteControlRelay::OnGrant(const nlohmann::json &body, const std::string &senderUserId)
{
    const auto app = Find(JsonString(body, "a"));
    // Only the owner grants, and the owner's own grants were applied as they were made.
    if (!app || senderUserId.empty() || senderUserId != app->GetOwnerId() || senderUserId == localUser())
        return;
    // With no user named, the message opens the application to all non-owners; with one, that
    // member replaces the whole list of controllers.
    const std::string user = JsonString(body, "u");
    if (user.empty())
        app->OnAllowNonOwnerControlChanged(true);
    else
        app->OnRemoteControllersChanged({user});
}

void RemoteControlRelay::OnRevoke(const nlohmann::json &body, const std::string &senderUserId)
{
    const auto app = Find(JsonString(body, "a"));
    if (!app || senderUserId.empty())
        return;
    const std::string user = JsonString(body, "u");
    const std::string local = localUser();
    // The owner's word is applied to this computer's copy of the application. The owner's own
    // messages are excluded, as that side changed its state before sending.
    if (senderUserId == app->GetOwnerId() && senderUserId != local) {
        if (user.empty()) {
            app->OnAllowNonOwnerControlChanged(false);
            return;
        }
        // Only the named member is removed; a revoke for someone not on the list leaves it equal,
        // and no signal follows.
        auto remaining = app->GetRemoteControllers();
        std::erase(remaining, user);
        app->OnRemoteControllersChanged(std::move(remaining));
        return;
    }
    // A controller gives up control of the local user's application: only for themself.
    if (app->GetOwnerId() == local && !user.empty() && user == senderUserId)
        if (const auto handler = input.lock())
            handler->RevokeControlPermission(user);
}

// Runs after the input handler has recorded the permission. Without a pending request there is no
// application to assign, so the grant stays a plain permission for this computer.
void RemoteControlRelay::Granted(const std::string &userId)
{
    std::string target;
    {
        std::lock_guard lock(mutex);
        const auto found = asked.find(userId);
        if (found == asked.end())
            return;
        target = found->second;
        // Consumed by this grant, so a later grant needs a new request to move control again.
        asked.erase(found);
    }
    const auto app = Find(target);
    if (!app || app->GetOwnerId() != localUser())
        return;
    // One member drives the application at a time: whoever drove it before no longer does, here
    // either, and the others learn who does now from the grant.
    std::vector<std::string> before = app->GetRemoteControllers();
    // The new controller is left out of those to revoke; otherwise a member granted again would
    // lose the permission just given.
    std::erase(before, userId);
    // Replaced before the old controllers are revoked. If A drove and B is granted, the list is
    // already {B} when revoking A reaches Revoked, so no separate revoke for A goes out about this
    // application.
    app->OnRemoteControllersChanged({userId});
    Broadcast(MessageTypes::AppCtrlPermissionGrant, userId, target);
    if (const auto handler = input.lock())
        for (const auto &previous : before)
            handler->RevokeControlPermission(previous);
}

void RemoteControlRelay::Revoked(const std::string &userId)
{
    {
        std::lock_guard lock(mutex);
        // A request still waiting goes too, so that a later grant cannot act on it.
        asked.erase(userId);
    }
    for (const auto &app : Owned()) {
        auto remaining = app->GetRemoteControllers();
        // Applications this member did not control are skipped, without a signal or a message.
        if (!std::erase(remaining, userId))
            continue;
        app->OnRemoteControllersChanged(std::move(remaining));
        Broadcast(MessageTypes::AppCtrlPermissionRevoke, userId, app->GetId());
    }
}

void RemoteControlRelay::RepeatOwnedControl() const
{
    // What the others assume of an application they just learnt of is the default: nobody but its
    // owner may control it, and nobody does.
    for (const auto &app : Owned()) {
        if (app->GetAllowNonOwnerControl())
            Broadcast(MessageTypes::AppCtrlPermissionGrant, {}, app->GetId());
        for (const auto &controller : app->GetRemoteControllers())
            if (controller != app->GetOwnerId())
                Broadcast(MessageTypes::AppCtrlPermissionGrant, controller, app->GetId());
    }
}

void RemoteControlRelay::RequestControl(const Backend::RemoteApp &app)
{
    // The local user is named as the one asking; the receiving handler drops a request that names
    // nobody.
    Broadcast(MessageTypes::AppCtrlPermissionRequest, localUser(), app.GetId());
}

void RemoteControlRelay::RelinquishControl(const Backend::RemoteApp &app)
{
    Broadcast(MessageTypes::AppCtrlPermissionRevoke, localUser(), app.GetId());
}

void RemoteControlRelay::AllowNonOwnerControl(const Backend::RemoteApp &app, bool allow)
{
    // The empty user makes this about all other members, which OnGrant and OnRevoke read as a
    // change of the permission and not of the controllers.
    Broadcast(allow ? MessageTypes::AppCtrlPermissionGrant : MessageTypes::AppCtrlPermissionRevoke, {}, app.GetId());
}

std::shared_ptr<Backend::RemoteApp> RemoteControlRelay::Find(const std::string &remoteAppId) const
{
    std::lock_guard lock(mutex);
    const auto found = apps.find(remoteAppId);
    // The shared pointer keeps the application usable after the lock is released, even if it is
    // withdrawn meanwhile.
    return found == apps.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Backend::RemoteApp>> RemoteControlRelay::Owned() const
{
    // Fetched before locking, so the callback runs without the mutex held.
    const std::string local = localUser();
    std::vector<std::shared_ptr<Backend::RemoteApp>> owned;
    std::lock_guard lock(mutex);
    for (const auto &[id, app] : apps)
        if (app->GetOwnerId() == local)
            owned.push_back(app);
    return owned;
}

bool RemoteControlRelay::Broadcast(const std::string &type, const std::string &userId,
                                   const std::string &remoteAppId) const
{
    // A failed send is logged and not retried, and changes already made on this side stay in
    // place.
    const bool sent = send(RoomMessages::AppCtrlPermission(type, userId, remoteAppId));
    if (!sent)
        LOG(Logger::Error, RemoteControlRelayCategory, "Failed to send data channel message");
    return sent;
}

} // namespace Corvanta
