#pragma once

#include "Corvanta/Backend/RemoteApp.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta {

class RemoteInputHandler;

namespace Backend {
class RemoteAppService;
}

// Carries the control of the applications shared in a room whose members reach each other only
// through its data channel (a room on a Janus server). A member asks the owner for control with
// "app-ctrl-permission-request"; the owner's grant, and the end of control (taken back by the
// owner, given up by the controller, or with the share), go to every member as
// "app-ctrl-permission-grant" and "app-ctrl-permission-revoke" about that member (about nobody: the
// owner's permission for all other members). A message counts only from the member the room names as
// its sender: the owner for grants, the owner or the controller themself for an end. Any thread.
class RemoteControlRelay : public Backend::RemoteAppControlRelay,
                           public std::enable_shared_from_this<RemoteControlRelay> {
public:
    using Send = std::function<bool(const std::string &text)>;
    using LocalUser = std::function<std::string()>;

    RemoteControlRelay(Send send, LocalUser localUser, std::shared_ptr<Backend::RemoteAppService> service,
                       std::shared_ptr<RemoteInputHandler> input);

    // An application shared in the room, the local user's or another member's, connects; its control
    // goes through the room from now on. The others hear at once that one of the local user's is open
    // to their control.
    void Announce(const std::shared_ptr<Backend::RemoteApp> &app);
    // The application's share ended: whoever controlled the local user's application no longer does.
    void Withdraw(const std::string &remoteAppId);
    // Every application of the room goes (the room ended).
    void WithdrawAll();

    // What a member's request for control of this computer, aimed at the target, comes to.
    enum class Request {
        // The target is none of the room's applications here: the request goes its ordinary way.
        NotCarried,
        // The target is the local user's and its owner lets no other member control it: nobody is asked.
        Refused,
        // The target is the local user's and open to the others: it waits for the local user's grant.
        Open,
    };
    Request OnRequest(const std::string &target, const std::string &senderUserId);
    void OnGrant(const nlohmann::json &body, const std::string &senderUserId);
    void OnRevoke(const nlohmann::json &body, const std::string &senderUserId);
    // The local user granted a member control of this computer, or took it back.
    void Granted(const std::string &userId);
    void Revoked(const std::string &userId);
    // Says again, for members who joined since it was first said, which of the local user's
    // applications the other members may control and who controls each now.
    void RepeatOwnedControl() const;

    void RequestControl(const Backend::RemoteApp &app) override;
    void RelinquishControl(const Backend::RemoteApp &app) override;
    void AllowNonOwnerControl(const Backend::RemoteApp &app, bool allow) override;

private:
    std::shared_ptr<Backend::RemoteApp> Find(const std::string &remoteAppId) const;
    // The local user's applications now carried.
    std::vector<std::shared_ptr<Backend::RemoteApp>> Owned() const;
    bool Broadcast(const std::string &type, const std::string &userId, const std::string &remoteAppId) const;

    const Send send;
    const LocalUser localUser;
    const std::shared_ptr<Backend::RemoteAppService> service;
    const std::weak_ptr<RemoteInputHandler> input;
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<Backend::RemoteApp>> apps;
    // The application each member asked to control, until the local user answers.
    std::map<std::string, std::string> asked;
};

} // namespace Corvanta
