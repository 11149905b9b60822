#pragma once

#include <Corvanta/StreamIdentifier.h>

#include <QPointF>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// The kinds of input that travel to a shared application; the values are what the controller hands on.
enum class RemoteInputEventType : int { KeyDown = 0, KeyUp = 1, MouseMove = 2, MouseDown = 3, MouseUp = 4, Scroll = 5 };

// The texts of the remote-control messages of the room's data channel. The streaming side's reader
// knows only this form: one compact JSON object whose members stand in key order at every level, and
// whose numbers keep a fraction when they are fractional kinds ("1.0"), so that it reads them back
// exactly.
class RemoteAppInputMessages {
public:
    // The name written for the kind; empty for a value outside the kinds.
    static std::string EventName(int kind);

    // One input event; the target is left out when empty.
    static std::string InputEvent(const std::string &eventName, const nlohmann::json &payload, int64_t timeMs,
                                  const std::string &userId, const std::string &target);
    // A request for control of the target's stream; the target is left out when empty.
    static std::string PermissionRequest(const std::string &userId, const std::string &target);

    // Whom the messages are for: a shared application by its id, a shared screen by its stream's id,
    // anything else nobody.
    static std::string Target(const std::optional<Corvanta::StreamIdentifier> &identifier, Corvanta::StreamType type);

    // Payloads. Coordinates are fractions of the picture, neither rounded nor clamped.
    static nlohmann::json KeyPayload(int key, int modifiers);
    static nlohmann::json PointerPayload(double x, double y, int flags, int buttons, int modifiers);
    static nlohmann::json ButtonPayload(int remoteButton, double x, double y, int flags, int buttons, int modifiers,
                                        std::optional<bool> held);
    static nlohmann::json ScrollPayload(const nlohmann::json &amount, double x, double y, int buttons, int modifiers);

    // Wheel turns go in degrees (the angle delta counts eighths of one), touchpads in pixels; the
    // amounts round halves away from zero and are negated for an inverted event.
    static nlohmann::json ScrollAmount(QPointF angleDelta, QPointF pixelDelta, bool inverted);
    // The application's numbering of a Qt button: 1 left, 2 middle, 3 right; 0 for any other.
    static int RemoteButton(int qtButton);
};
