#include "RemoteAppInputMessages.h"

#include <Corvanta/RoomMessage.h>

#include <array>
#include <cmath>

std::string RemoteAppInputMessages::EventName(int kind)
{
    static const std::array<const char *, 6> names = {"key-down", "key-up",  "mouse-move",
                                                      "mouse-down", "mouse-up", "scroll"};
    return kind >= 0 && kind < static_cast<int>(names.size()) ? names[static_cast<size_t>(kind)] : "";
}

std::string RemoteAppInputMessages::InputEvent(const std::string &eventName, const nlohmann::json &payload,
                                               int64_t timeMs, const std::string &userId, const std::string &target)
{
    return Corvanta::RoomMessages::AppCtrlInput(eventName, payload, timeMs, userId, target);
}

std::string RemoteAppInputMessages::PermissionRequest(const std::string &userId, const std::string &target)
{
    return Corvanta::RoomMessages::AppCtrlPermissionRequest(userId, target);
}

std::string RemoteAppInputMessages::Target(const std::optional<Corvanta::StreamIdentifier> &identifier,
                                           Corvanta::StreamType type)
{
    if (!identifier)
        return {};
    // The stand-in identifier carries a shared application's id as its core id.
    if (type == Corvanta::StreamType::RemoteApp)
        return identifier->GetCoreID();
    if (type == Corvanta::StreamType::Screenshare)
        return identifier->ToString(true);
    return {};
}

nlohmann::json RemoteAppInputMessages::KeyPayload(int key, int modifiers)
{
    return {{"k", key}, {"m", modifiers}};
}

nlohmann::json RemoteAppInputMessages::PointerPayload(double x, double y, int flags, int buttons, int modifiers)
{
    return {{"x", x}, {"y", y}, {"f", flags}, {"s", buttons}, {"m", modifiers}};
}

nlohmann::json RemoteAppInputMessages::ButtonPayload(int remoteButton, double x, double y, int flags, int buttons,
                                                     int modifiers, std::optional<bool> held)
{
    auto payload = PointerPayload(x, y, flags, buttons, modifiers);
    payload["b"] = remoteButton;
    if (held)
        payload["h"] = *held;
    return payload;
}

nlohmann::json RemoteAppInputMessages::ScrollPayload(const nlohmann::json &amount, double x, double y, int buttons,
                                                     int modifiers)
{
    return {{"d", amount}, {"x", x}, {"y", y}, {"s", buttons}, {"m", modifiers}};
}

nlohmann::json RemoteAppInputMessages::ScrollAmount(QPointF angleDelta, QPointF pixelDelta, bool inverted)
{
    const bool pixels = pixelDelta.x() != 0.0 || pixelDelta.y() != 0.0;
    const QPointF amount = pixels ? pixelDelta : angleDelta * 0.125;
    // std::lround rounds halves away from zero.
    const int sign = inverted ? -1 : 1;
    const long x = sign * std::lround(amount.x());
    const long y = sign * std::lround(amount.y());
    return {{"x", x}, {"y", y}, {"u", pixels ? "px" : "deg"}};
}

int RemoteAppInputMessages::RemoteButton(int qtButton)
{
    switch (qtButton) {
    case Qt::LeftButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 0;
    }
}
