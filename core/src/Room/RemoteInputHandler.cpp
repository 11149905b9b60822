#include "Corvanta/RemoteInputHandler.h"

#include "Backend/ServiceBackend.h"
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
    Backend::GetServiceBackend().HandleRemoteInput(text);
    const auto message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object() || message.value("type", std::string()) != "app-ctrl-permission-request")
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
    std::lock_guard lock(mutex);
    granted.insert(userId);
}

void RemoteInputHandler::RevokeControlPermission(const std::string &userId)
{
    std::lock_guard lock(mutex);
    granted.erase(userId);
}

bool RemoteInputHandler::HasControlPermission(const std::string &userId) const
{
    std::lock_guard lock(mutex);
    return granted.count(userId) > 0;
}

} // namespace Corvanta
