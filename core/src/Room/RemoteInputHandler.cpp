/*
 * Decides which members may drive this computer and passes their input on. A message is parsed,
 * handed to the service backend and sent by its type to the input path, the request path or the
 * room's relay. Input goes to the injector only if its sender is in the granted set, its target
 * fits and a capture surface is alive; requests end in a grant, a question to the delegate or
 * nothing. Grants and revokes update the set under the mutex, then tell the relay and emit the
 * signal after unlocking, because the relay can call back into this handler.
 */
#include "Corvanta/RemoteInputHandler.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/CaptureSurface.h"
#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Json/JsonFields.h"
#include "Room/RemoteControlRelay.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvanta {
namespace {

constexpr auto RemoteInputCategory = "RemoteInput";

// A member's value only when it has the type asked for: the messages come from other members of the
// room, and a wrong type must drop the message, never throw on the thread that delivers it.
std::optional<int> IntegerOf(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    // The JSON library keeps non-negative parsed integers as unsigned, so they are compared as
    // such: 3000000000 exceeds the int maximum of 2147483647 and gives nothing, where a plain cast
    // would change its value.
    if (it->is_number_unsigned())
        return it->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max()) ? std::optional(int(it->get<uint64_t>()))
                                                                                : std::nullopt;
    const int64_t value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<double> NumberOf(const nlohmann::json &object, const char *key)
{
    // Integers count as numbers here, so a coordinate may be sent as 1 or as 0.5.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    const double value = it->get<double>();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<RemoteInputEvent::Kind> KindOf(const std::string &name)
{
    using Kind = RemoteInputEvent::Kind;
    static const std::pair<const char *, Kind> names[] = {
        {"key-down", Kind::KeyDown},     {"key-up", Kind::KeyUp},     {"mouse-move", Kind::MouseMove},
        {"mouse-down", Kind::MouseDown}, {"mouse-up", Kind::MouseUp}, {"scroll", Kind::Scroll},
    };
    // The match is exact and case-sensitive; an unlisted name gives nothing, which makes
    // FromMessage reject the event.
    for (const auto &[text, kind] : names)
        if (name == text)
            return kind;
    return std::nullopt;
}

// The shortcuts with which a browser leaves, closes, reloads or replaces its page, or opens another:
// a controller of a shared browser page stays on that page.
bool IsBrowserHotkey(const RemoteInputEvent &event)
{
    if (event.kind != RemoteInputEvent::Kind::KeyDown && event.kind != RemoteInputEvent::Kind::KeyUp)
        return false;
    const int key = event.key;
    // Both modifiers count, since on macOS Qt reports Command as ControlModifier and the Control
    // key as MetaModifier.
    const bool control = event.modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    const bool alt = event.modifiers & Qt::AltModifier;
    switch (key) {
    case Qt::Key_F5: case Qt::Key_F6: case Qt::Key_F11: case Qt::Key_F12: case Qt::Key_Back: case Qt::Key_Forward:
    case Qt::Key_Refresh: case Qt::Key_HomePage: case Qt::Key_OpenUrl: case Qt::Key_Search:
        return true;
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_D: case Qt::Key_F4:
        // Alt blocks all five keys, Control only D and F4: Alt+Left is stopped, while Ctrl+Left
        // still moves the cursor by a word.
        return alt || (control && (key == Qt::Key_D || key == Qt::Key_F4));
    case Qt::Key_T: case Qt::Key_N: case Qt::Key_W: case Qt::Key_Q: case Qt::Key_L: case Qt::Key_R:
    case Qt::Key_H: case Qt::Key_J: case Qt::Key_O: case Qt::Key_S: case Qt::Key_U: case Qt::Key_K:
    case Qt::Key_E: case Qt::Key_P: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Without Control these are ordinary typing and navigation keys and must pass.
        return control;
    default:
        // Relies on the digit keys having consecutive codes; Ctrl+0 falls outside the range and
        // passes.
        return control && key >= Qt::Key_1 && key <= Qt::Key_9;
    }
}

} // namespace

// Builds an event only when every field its kind needs is present and of the right type, so
// callers never see one half filled in. The kind decides what is needed: a key code for keys, a
// position for everything else, plus a button or a scroll amount.
std::optional<RemoteInputEvent> RemoteInputEvent::FromMessage(const nlohmann::json &message)
{
    if (!message.is_object())
        return std::nullopt;
    const auto kind = KindOf(JsonString(message, "e"));
    const auto payload = message.find("p");
    if (!kind || payload == message.end() || !payload->is_object())
        return std::nullopt;
    RemoteInputEvent event;
    event.kind = *kind;
    // Optional: missing or unreadable modifiers count as none and do not reject the event.
    event.modifiers = IntegerOf(*payload, "m").value_or(0);
    if (*kind == Kind::KeyDown || *kind == Kind::KeyUp) {
        const auto key = IntegerOf(*payload, "k");
        if (!key)
            return std::nullopt;
        event.key = *key;
        // Key events carry no position, so they finish before the coordinates are demanded.
        return event;
    }
    const auto x = NumberOf(*payload, "x");
    const auto y = NumberOf(*payload, "y");
    if (!x || !y)
        return std::nullopt;
    event.x = *x;
    event.y = *y;
    if (*kind == Kind::MouseDown || *kind == Kind::MouseUp) {
        // The 0 for a missing button falls outside 1 to 3, so one check rejects both a missing and
        // an unknown button.
        event.button = IntegerOf(*payload, "b").value_or(0);
        if (event.button < 1 || event.button > 3)
            return std::nullopt;
    }
    if (*kind == Kind::Scroll) {
        // The amount is an object of its own inside the payload: {"x": 0, "y": -3, "u": "px"}
        // scrolls by -3 vertically in pixels. Both directions must be whole numbers, and the unit
        // must be given.
        const auto amount = payload->find("d");
        if (amount == payload->end() || !amount->is_object())
            return std::nullopt;
        const auto dx = IntegerOf(*amount, "x");
        const auto dy = IntegerOf(*amount, "y");
        const std::string unit = JsonString(*amount, "u");
        if (!dx || !dy || (unit != "deg" && unit != "px"))
            return std::nullopt;
        event.scrollX = *dx;
        event.scrollY = *dy;
        event.scrollInPixels = unit == "px";
    }
    return event;
}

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

RemoteInputOptions RemoteInputHandler::GetOptions() const
{
    std::lock_guard lock(mutex);
    return options;
}

void RemoteInputHandler::SetDelegate(std::weak_ptr<RemoteInputDelegate> newDelegate)
{
    std::lock_guard lock(mutex);
    delegate = std::move(newDelegate);
}

void RemoteInputHandler::SetInjector(std::shared_ptr<RemoteInputInjector> newInjector)
{
    std::lock_guard lock(mutex);
    injector = std::move(newInjector);
}

void RemoteInputHandler::SetControlRelay(std::weak_ptr<RemoteControlRelay> newRelay)
{
    std::lock_guard lock(mutex);
    relay = std::move(newRelay);
}

void RemoteInputHandler::ReleaseControlRelay(const std::shared_ptr<RemoteControlRelay> &released)
{
    std::lock_guard lock(mutex);
    // Cleared only if it is still the one being released, so a room that ends late does not detach
    // the relay a newer room has set.
    if (relay.lock() == released)
        relay.reset();
}

std::shared_ptr<RemoteControlRelay> RemoteInputHandler::Relay() const
{
    std::lock_guard lock(mutex);
    return relay.lock();
}

void RemoteInputHandler::AddInputSurface(std::weak_ptr<const CaptureSurface> surface)
{
    std::lock_guard lock(mutex);
    // Dead entries are dropped on each addition, which keeps the list from growing; the newest
    // surface is at the back, where CurrentArea starts.
    std::erase_if(surfaces, [](const auto &entry) { return entry.expired(); });
    surfaces.push_back(std::move(surface));
}

void RemoteInputHandler::HandleMessage(const std::string &text)
{
    // Without a sender, input is refused, and a control request goes by the user it names.
    HandleMessage(text, {});
}

void RemoteInputHandler::HandleMessage(const std::string &text, const std::string &senderUserId)
{
    RoomMessageFault fault = RoomMessageFault::None;
    const auto message = ParseRoomMessage(DataChannelMessage{senderUserId, text}, &fault);
    if (!message) {
        // Nothing of it reaches the service: what does not read is nobody's input.
        LOG(Logger::Warning, RemoteInputCategory, "Dropped a message from %s: %s",
            senderUserId.empty() ? "(no sender)" : senderUserId.c_str(), DescribeRoomMessageFault(fault));
        return;
    }
    HandleRoomMessage(*message);
}

void RemoteInputHandler::HandleRoomMessage(const RoomMessage &message)
{
    // Every message that could be parsed is passed on here, whatever its type. ApplyRemoteInput is
    // a separate call, made in HandleInput after its checks.
    Backend::GetServiceBackend().HandleRemoteInput(message.text);
    if (message.type == MessageTypes::AppCtrl) {
        HandleInput(message.body, message.text, message.senderUserId);
    } else if (message.type == MessageTypes::AppCtrlPermissionRequest) {
        HandleControlRequest(message.body, message.senderUserId);
    } else if (message.type == MessageTypes::AppCtrlPermissionGrant) {
        if (const auto carrier = Relay())
            carrier->OnGrant(message.body, message.senderUserId);
    } else if (message.type == MessageTypes::AppCtrlPermissionRevoke) {
        if (const auto carrier = Relay())
            carrier->OnRevoke(message.body, message.senderUserId);
    }
}

void RemoteInputHandler::HandleInput(const nlohmann::json &message, const std::string &text,
                                     const std::string &senderUserId)
{
    // Whom the input comes from is what the room says, never what the message claims: a member
    // without control could otherwise drive this computer by naming the controller.
    if (senderUserId.empty() || !HasControlPermission(senderUserId)) {
        // Only a sender's first refused event is logged, as a stream of mouse moves would
        // otherwise flood the log.
        if (FirstRefusal(senderUserId))
            LOG(Logger::Warning, RemoteInputCategory, "Input from a member without control dropped: %s",
                senderUserId.empty() ? "(no sender)" : senderUserId.c_str());
        return;
    }
    const std::string target = JsonString(message, "a");
    std::shared_ptr<RemoteInputInjector> carrier;
    bool blockHotkeys = false;
    {
        std::lock_guard lock(mutex);
        // Targets are compared only when both sides name one: input without a target, or any input
        // while no input id is set, goes through.
        if (!target.empty() && !inputId.empty() && target != inputId)
            return;
        // Copied under the lock and used after it, so that a new injector can be set meanwhile
        // without this one being destroyed in use.
        carrier = injector;
        blockHotkeys = options.disableBrowserHotkeys;
    }
    const auto event = RemoteInputEvent::FromMessage(message);
    // Blocked shortcuts stop before both calls below, so neither the service nor the injector
    // receives them.
    if (event && blockHotkeys && IsBrowserHotkey(*event))
        return;
    Backend::GetServiceBackend().ApplyRemoteInput(text);
    if (!event) {
        LOG(Logger::Warning, RemoteInputCategory, "Unexpected input event: %s", JsonString(message, "e").c_str());
        return;
    }
    // With no live surface there is no area to place the event in, and nothing is injected.
    const auto area = CurrentArea();
    if (carrier && area)
        carrier->Inject(*event, *area);
}

void RemoteInputHandler::HandleControlRequest(const nlohmann::json &message, const std::string &senderUserId)
{
    // The member who asks is the one the room names, whatever the request says of itself; only a text
    // handed in without its sender goes by what it says. A request that names nobody is no request.
    const std::string named = JsonString(message, "u");
    const std::string &user = senderUserId.empty() ? named : senderUserId;
    if (named.empty())
        return;
    const std::string target = JsonString(message, "a");
    using Request = RemoteControlRelay::Request;
    const auto carrier = Relay();
    // Without a relay, a request counts as an ordinary one for this computer.
    const Request request = carrier ? carrier->OnRequest(target, user) : Request::NotCarried;
    if (request == Request::Refused)
        return;
    std::shared_ptr<RemoteInputDelegate> receiver;
    bool grantUnasked = false;
    {
        std::lock_guard lock(mutex);
        // When asking is switched on, the delegate gets the request and nothing is granted
        // unasked. When it is off, only a request the relay reports as Open is granted, and only
        // if othersMayControlShares is set; anything else ends without an answer.
        if (options.askUserForControl)
            receiver = delegate.lock();
        // Nobody here to ask: the share's opening to the others was the owner's answer.
        grantUnasked = !options.askUserForControl && options.othersMayControlShares && request == Request::Open;
    }
    // Called after the lock is released, because GrantControlPermission takes the same mutex.
    if (grantUnasked)
        GrantControlPermission(user);
    else if (receiver)
        receiver->RequestControlPermission(target, user);
}

bool RemoteInputHandler::FirstRefusal(const std::string &senderUserId)
{
    std::lock_guard lock(mutex);
    // The insert succeeds just once per sender. A grant removes the entry, so refusals after a
    // later revoke are logged anew.
    return refused.insert(senderUserId).second;
}

std::optional<CaptureArea> RemoteInputHandler::CurrentArea()
{
    std::lock_guard lock(mutex);
    // Walks from the newest surface back and uses the first still alive, so when the latest
    // capture ends, the one before it takes over.
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it)
        if (const auto surface = it->lock())
            return surface->Get();
    return std::nullopt;
}

void RemoteInputHandler::GrantControlPermission(const std::string &userId)
{
    bool added = false;
    {
        std::lock_guard lock(mutex);
        refused.erase(userId);
        // The signal depends on whether the member is new to the set, but the relay is told either
        // way. It must be told unlocked: its Granted may revoke the previous controller through
        // this handler.
        added = granted.insert(userId).second;
    }
    // A member granted again takes the application they asked for now.
    if (const auto carrier = Relay())
        carrier->Granted(userId);
    if (added)
        emit UsersAllowedControlChanged();
}

void RemoteInputHandler::RevokeControlPermission(const std::string &userId)
{
    std::shared_ptr<RemoteInputInjector> carrier;
    {
        std::lock_guard lock(mutex);
        // Revoking someone without permission stops here, with no release, message or signal.
        // Permission goes first, so input checked from now on is refused before the held keys are
        // let go.
        if (!granted.erase(userId))
            return;
        carrier = injector;
    }
    // A controller who loses control in the middle of a key press or a drag leaves nothing held.
    if (carrier)
        carrier->ReleaseHeld();
    if (const auto room = Relay())
        room->Revoked(userId);
    emit UsersAllowedControlChanged();
}

std::set<std::string> RemoteInputHandler::UsersAllowedControl() const
{
    std::lock_guard lock(mutex);
    // Returns a copy, which stays valid while other threads grant and revoke.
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
    // An empty id switches off the target comparison in HandleInput.
    inputId = remoteAppId;
}

std::string RemoteInputHandler::GetInputID() const
{
    std::lock_guard lock(mutex);
    return inputId;
}

} // namespace Corvanta
