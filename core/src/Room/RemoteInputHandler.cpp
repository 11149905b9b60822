#include "Corvanta/RemoteInputHandler.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"
#include "Corvanta/VideoRoomDelegate.h"

#include <nlohmann/json.hpp>

namespace Corvanta {

std::shared_ptr<RemoteInputHandler> RemoteInputHandler::Instance()
{
    static std::shared_ptr<RemoteInputHandler> instance(new RemoteInputHandler);
    return instance;
}

void RemoteInputHandler::Init(const RemoteInputOptions &newOptions)
{
    std::lock_guard lock(mutex);
    options = newOptions;
}

void RemoteInputHandler::SetDelegate(std::weak_ptr<RemoteInputDelegate> newDelegate)
{
    std::lock_guard lock(mutex);
    delegate = std::move(newDelegate);
}

void RemoteInputHandler::HandleMessage(const std::string &text)
{
    HandleMessage(text, {});
}

void RemoteInputHandler::HandleMessage(const std::string &text, const std::string &senderUserId)
{
    Backend::GetServiceBackend().HandleRemoteInput(text);
    const auto message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object())
        return;
    const std::string type = message.value("type", std::string());
    // Whom the input comes from is what the room says, never what the message claims: a member
    // without control could otherwise drive this computer by naming the controller.
    if (type == "app-ctrl") {
        if (!senderUserId.empty() && HasControlPermission(senderUserId))
            Backend::GetServiceBackend().ApplyRemoteInput(text);
        else
            LOG(Logger::Warning, "RemoteInput", "Input from a member without control dropped");
        return;
    }
    if (type != "app-ctrl-permission-request")
        return;
    const auto user = message.find("u");
    const auto target = message.find("a");
    if (user == message.end() || !user->is_string())
        return;
    std::shared_ptr<RemoteInputDelegate> receiver;
    {
        std::lock_guard lock(mutex);
        receiver = delegate.lock();
    }
    if (receiver)
        receiver->RequestControlPermission(target != message.end() && target->is_string() ? target->get<std::string>()
                                                                                          : std::string(),
                                           user->get<std::string>());
}

void RemoteInputHandler::GrantControlPermission(const std::string &userId)
{
    {
        std::lock_guard lock(mutex);
        if (!granted.insert(userId).second)
            return;
    }
    emit UsersAllowedControlChanged();
}

void RemoteInputHandler::RevokeControlPermission(const std::string &userId)
{
    {
        std::lock_guard lock(mutex);
        if (!granted.erase(userId))
            return;
    }
    emit UsersAllowedControlChanged();
}

std::set<std::string> RemoteInputHandler::UsersAllowedControl() const
{
    std::lock_guard lock(mutex);
    return granted;
}

bool RemoteInputHandler::HasControlPermission(const std::string &userId) const
{
    std::lock_guard lock(mutex);
    return granted.count(userId) > 0;
}

void RemoteInputHandler::SetInputID(const std::string &remoteAppId)
{
    std::lock_guard lock(mutex);
    inputId = remoteAppId;
}

std::string RemoteInputHandler::GetInputID() const
{
    std::lock_guard lock(mutex);
    return inputId;
}

} // namespace Corvanta
