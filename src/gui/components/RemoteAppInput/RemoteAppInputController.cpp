/*
 * Turns pointer, wheel and key events on a stream tile into data channel messages that drive a
 * remote application or a shared screen. The tile supplies everything else: its stream, its
 * application object, which decides on permission and control, and the room engine that carries
 * the messages. Setting a tile moves the signal connections over to it and announces the derived
 * properties, which are computed on request rather than stored. Input then passes the control
 * check, is packed as a payload and leaves through SendInputEvent and Send. The application object
 * may appear later than the tile, so subscribing to it can take more than one attempt.
 */
#include "RemoteAppInputController.h"

#include "RemoteAppInputMessages.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "room/ViewContext.h"
#include "utils/WindowUtils.h"

#include <Corvanta/Backend/RemoteApp.h>
#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/Logger.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/VideoRoom.h>

#include <QKeyEvent>

#include <chrono>

namespace {

constexpr auto RemoteAppInputControllerCategory = "RemoteApp";
// Pointer moves go out at most this often; the ones between are dropped, not queued.
constexpr int64_t RemoteAppInputControllerMoveIntervalNs = 50'000'000;

// A steady clock never jumps when the system time is set, so the spacing of pointer moves holds.
// Its zero point is arbitrary: only differences between two readings mean anything.
int64_t RemoteAppInputControllerSteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

RemoteAppInputController::RemoteAppInputController(QQuickItem *parent)
    : QQuickItem(parent), clock(RemoteAppInputControllerSteadyNs)
{
    // The frame size is worked out on each read, so bindings learn of a new one only through this
    // signal.
    connect(this, &QQuickItem::xChanged, this, &RemoteAppInputController::FrameSizeChanged);
    connect(this, &QQuickItem::yChanged, this, &RemoteAppInputController::FrameSizeChanged);
    connect(this, &QQuickItem::widthChanged, this, &RemoteAppInputController::FrameSizeChanged);
    connect(this, &QQuickItem::heightChanged, this, &RemoteAppInputController::FrameSizeChanged);

    // The handler is shared by the whole process. Naming this object as the receiver ends the
    // connection when the item is destroyed.
    connect(Corvanta::RemoteInputHandler::Instance().get(), &Corvanta::RemoteInputHandler::UsersAllowedControlChanged,
            this, &RemoteAppInputController::HasRemoteControllersChanged);
}

// Going away neither gives up control nor sends anything: the view may be rebuilt under the user.
RemoteAppInputController::~RemoteAppInputController() = default;

QSizeF RemoteAppInputController::GetFrameSize() const
{
    // Without a tile or a stream there is no source shape to fit, so the whole item counts as the
    // picture.
    const auto stream = streamController ? streamController->GetStream() : nullptr;
    if (!stream)
        return size();
    return FitSizeInRect(QSizeF(stream->GetSourceSize()), QRectF(QPointF(), size()), 0).size();
}

void RemoteAppInputController::SetStreamController(StreamController *tile)
{
    // Returning early for the same tile also keeps the connections below from being made twice,
    // which would deliver each signal twice.
    if (tile == streamController)
        return;
    // The old tile has to be asked for its application before the pointer is replaced, since it is
    // the way to reach that object. Left connected, the old application would go on announcing
    // control changes for a tile no longer shown.
    if (streamController) {
        if (const auto app = streamController->GetRemoteApp())
            disconnect(app.get(), nullptr, this, nullptr);
        disconnect(streamController, nullptr, this, nullptr);
    }
    streamController = tile;
    // Received messages change nothing here; the connection only follows the fan-out of the tile's room.
    disconnect(roomMessages);
    // A tile without a stream, or one whose room is gone, leaves the connection empty;
    // disconnecting an empty one at the next change does no harm.
    const auto stream = tile ? tile->GetStream() : nullptr;
    if (const auto room = stream ? stream->GetRoom().lock() : nullptr)
        roomMessages = connect(room.get(), &StreamRoom::DataChannelMessageReceived, this,
                               &RemoteAppInputController::OnDataChannelMessage);
    // Sent after the member is replaced, so handlers that read the properties at once already see
    // the new tile.
    emit StreamControllerChanged();
    emit FrameSizeChanged();
    if (tile) {
        // What may be controlled depends on the stream's type, so a change of type announces the
        // three properties derived from it and then looks for the application again.
        connect(tile, &StreamController::StreamTypeChanged, this, &RemoteAppInputController::CanControlChanged);
        connect(tile, &StreamController::StreamTypeChanged, this, &RemoteAppInputController::MayControlChanged);
        connect(tile, &StreamController::StreamTypeChanged, this, &RemoteAppInputController::CanRequestControlChanged);
        connect(tile, &StreamController::StreamTypeChanged, this,
                &RemoteAppInputController::SubscribeToRemoteAppStateChange);
        // The picture area follows the source's shape too, or pointer positions would be measured
        // against the whole tile until it next changes size.
        connect(tile, &VideoFrameController::SourceWidthChanged, this, &RemoteAppInputController::FrameSizeChanged);
        connect(tile, &VideoFrameController::SourceHeightChanged, this, &RemoteAppInputController::FrameSizeChanged);
    }
    // These go out for a null tile too: the getters then all answer false, and views bound to them
    // drop the state of the previous tile.
    emit CanControlChanged();
    emit MayControlChanged();
    emit HasControlChanged();
    emit CanRequestControlChanged();
    emit CanSetPermissionsChanged();
    emit AllowNonOwnerControlChanged();
    SubscribeToRemoteAppStateChange();
}

bool RemoteAppInputController::IsScreenTile() const
{
    return streamController && streamController->GetStreamType() == Corvanta::StreamType::Screenshare;
}

bool RemoteAppInputController::IsRemoteAppTile() const
{
    if (!streamController)
        return false;
    // A shared screen is driven as an application is where the room carries its control (a room on a
    // Janus server), which the screen's application says.
    return streamController->GetStreamType() == Corvanta::StreamType::RemoteApp ||
           (IsScreenTile() && streamController->GetRemoteApp());
}

// Tells whether this kind of tile can be driven at all. Whether this user may do so is MayControl,
// and whether they are doing so now is HasControl.
bool RemoteAppInputController::CanControl() const
{
    return IsRemoteAppTile();
}

bool RemoteAppInputController::MayControl() const
{
    // An application tile can exist before its application object does; the null check makes that
    // read as no permission.
    const auto app = IsRemoteAppTile() ? streamController->GetRemoteApp() : nullptr;
    return app && app->MayControl();
}

bool RemoteAppInputController::HasControl() const
{
    const auto app = IsRemoteAppTile() ? streamController->GetRemoteApp() : nullptr;
    return app && app->HasControl();
}

void RemoteAppInputController::SetHasControl(bool control)
{
    // The change comes back through the application's own signal.
    const auto app = IsRemoteAppTile() ? streamController->GetRemoteApp() : nullptr;
    // Without permission the request is dropped in both directions, and no signal is sent.
    if (!app || !app->MayControl())
        return;
    if (control)
        app->TakeControl();
    else
        app->RelinquishControl();
}

bool RemoteAppInputController::CanRequestControl() const
{
    // A screen whose control the room carries is asked for as an application is.
    return IsScreenTile() && streamController->GetStreamDirection() == Corvanta::StreamDirection::Incoming &&
           !streamController->GetRemoteApp();
}

// Unlike MayControl, this and the two methods below it ask the application whatever the type of
// the tile.
bool RemoteAppInputController::CanSetPermissions() const
{
    const auto app = streamController ? streamController->GetRemoteApp() : nullptr;
    return app && app->CanSetPermissions();
}

bool RemoteAppInputController::GetAllowNonOwnerControl() const
{
    const auto app = streamController ? streamController->GetRemoteApp() : nullptr;
    return app && app->GetAllowNonOwnerControl();
}

// Nothing is announced here; the property's signal follows when the application reports changed
// permissions.
void RemoteAppInputController::SetAllowNonOwnerControl(bool allow)
{
    if (const auto app = streamController ? streamController->GetRemoteApp() : nullptr)
        app->SetAllowNonOwnerControl(allow);
}

// The list belongs to the shared handler, so the answer is the same for each tile and does not
// change with SetStreamController.
bool RemoteAppInputController::HasRemoteControllers() const
{
    return !Corvanta::RemoteInputHandler::Instance()->UsersAllowedControl().empty();
}

// A replacement has to count in nanoseconds as well: the move interval is added to its readings,
// and SendInputEvent divides them to get milliseconds.
void RemoteAppInputController::SetClock(Clock newClock)
{
    clock = std::move(newClock);
}

void RemoteAppInputController::SubscribeToRemoteAppStateChange()
{
    // Passing this test also proves that there is a tile, since both checks answer false without
    // one; the calls below rely on it.
    if (!IsRemoteAppTile() && !IsScreenTile())
        return;
    LOG(Corvanta::Logger::Debug, RemoteAppInputControllerCategory, "Connecting to remote app signals");
    // The method passes itself along as the slot to call for a later attempt. A null result means
    // the application is not there yet, and nothing is connected in this round.
    const auto app = Corvanta::Backend::AwaitRemoteApp(
        this, &RemoteAppInputController::SubscribeToRemoteAppStateChange, streamController->GetRemoteApp());
    if (!app) {
        LOG(Corvanta::Logger::Debug, RemoteAppInputControllerCategory,
            "Waiting for instance to become available for signal connection");
        return;
    }
    using Corvanta::Backend::RemoteApp;
    // One permission signal feeds two properties, the right to control here and the non-owner
    // setting further down.
    connect(app.get(), &RemoteApp::PermissionsChanged, this, &RemoteAppInputController::MayControlChanged);
    connect(app.get(), &RemoteApp::RemoteControlStateChanged, this, &RemoteAppInputController::HasControlChanged);
    connect(app.get(), &RemoteApp::RemoteControlStateChanged, this,
            &RemoteAppInputController::OnRemoteControlStateChanged);
    connect(app.get(), &RemoteApp::CanSetPermissionsChanged, this, &RemoteAppInputController::CanSetPermissionsChanged);
    connect(app.get(), &RemoteApp::PermissionsChanged, this, &RemoteAppInputController::AllowNonOwnerControlChanged);
    // For a screen the arrival of the application turns both answers around: CanControl goes from
    // false to true and CanRequestControl to false. An application tile gets these answers from
    // its type, so nothing changes there.
    if (IsScreenTile()) {
        emit CanControlChanged();
        emit CanRequestControlChanged();
    }
    // The application may have held this state before the connections existed, so it is announced
    // once by hand.
    emit MayControlChanged();
    emit HasControlChanged();
    emit CanSetPermissionsChanged();
    emit AllowNonOwnerControlChanged();
}

void RemoteAppInputController::OnDataChannelMessage(const Corvanta::DataChannelMessage &)
{
}

// The room's drawing tools make way for the pointer that now drives the application.
void RemoteAppInputController::OnRemoteControlStateChanged()
{
    const auto stream = streamController ? streamController->GetStream() : nullptr;
    // The signal reports losing control as well as gaining it; the test lets only the gain through
    // to the room.
    if (!stream || !HasControl())
        return;
    if (const auto room = stream->GetRoom().lock())
        emit room->RemoteAppControlStarted();
}

// Changes no local state: the message names the asking user and the target, and any answer has to
// arrive by another way. Without an engine nothing is sent.
void RemoteAppInputController::requestControl()
{
    if (const auto engine = GetRoomEngine())
        Send(*engine, RemoteAppInputMessages::PermissionRequest(engine->GetUserID(), GetRemoteAppTarget()),
             Corvanta::Logger::Debug);
}

// Goes through the shared handler's whole list, so it takes permission from users whichever tile
// is set here.
void RemoteAppInputController::revokeControl()
{
    const auto handler = Corvanta::RemoteInputHandler::Instance();
    for (const auto &user : handler->UsersAllowedControl())
        handler->RevokeControlPermission(user);
}

void RemoteAppInputController::mouseMoved(double normX, double normY, Qt::MouseEventFlags flags,
                                          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (!HasControl())
        return;
    // With the last move at 1,000,000,000 ns, one at 1,049,999,999 is dropped and one at
    // 1,050,000,000 goes out. Losing the last move before a click does not misplace the click,
    // because button messages carry their own position.
    if (clock() < lastMouseMoveNs + RemoteAppInputControllerMoveIntervalNs)
        return;
    SendInputEvent(RemoteInputEventType::MouseMove,
                   RemoteAppInputMessages::PointerPayload(normX, normY, flags.toInt(), buttons.toInt(),
                                                          modifiers.toInt()));
    // Stamped whether or not the message got through, so a failing channel is not tried more often
    // than the interval allows.
    lastMouseMoveNs = clock();
}

void RemoteAppInputController::mousePressed(Qt::MouseButton button, double normX, double normY,
                                            Qt::MouseEventFlags flags, Qt::MouseButtons buttons,
                                            Qt::KeyboardModifiers modifiers)
{
    SendButton(true, button, normX, normY, flags, buttons, modifiers, false);
}

void RemoteAppInputController::mouseReleased(Qt::MouseButton button, double normX, double normY,
                                             Qt::MouseEventFlags flags, Qt::MouseButtons buttons,
                                             Qt::KeyboardModifiers modifiers, bool wasHeld)
{
    SendButton(false, button, normX, normY, flags, buttons, modifiers, wasHeld);
}

void RemoteAppInputController::SendButton(bool press, Qt::MouseButton button, double normX, double normY,
                                          Qt::MouseEventFlags flags, Qt::MouseButtons buttons,
                                          Qt::KeyboardModifiers modifiers, bool wasHeld)
{
    if (!HasControl())
        return;
    if (press)
        LOG(Corvanta::Logger::Debug, RemoteAppInputControllerCategory,
            "Mouse pressed: 0x%x at %f, %f (flags=0x%x buttons=0x%x modifiers=0x%x)", unsigned(button), normX, normY,
            unsigned(flags.toInt()), unsigned(buttons.toInt()), unsigned(modifiers.toInt()));
    else
        LOG(Corvanta::Logger::Debug, RemoteAppInputControllerCategory,
            "Mouse released: 0x%x at %f, %f (flags=0x%x buttons=0x%x modifiers=0x%x, held=%d)", unsigned(button),
            normX, normY, unsigned(flags.toInt()), unsigned(buttons.toInt()), unsigned(modifiers.toInt()),
            wasHeld ? 1 : 0);
    // Zero marks a button without a remote counterpart. Such a press is logged and ends here,
    // before it could take the focus.
    const int remoteButton = RemoteAppInputMessages::RemoteButton(button);
    if (remoteButton == 0) {
        LOG(Corvanta::Logger::Error, RemoteAppInputControllerCategory, "Unexpected mouse button value: 0x%x",
            unsigned(button));
        return;
    }
    // The held flag belongs to releases; a press passes an empty optional, which differs from a
    // release with the flag false.
    SendInputEvent(press ? RemoteInputEventType::MouseDown : RemoteInputEventType::MouseUp,
                   RemoteAppInputMessages::ButtonPayload(remoteButton, normX, normY, flags.toInt(), buttons.toInt(),
                                                         modifiers.toInt(),
                                                         press ? std::nullopt : std::optional<bool>(wasHeld)));
    // Keys follow the pointer: the item that was clicked takes them from now on.
    if (press && !hasActiveFocus()) {
        LOG(Corvanta::Logger::Debug, RemoteAppInputControllerCategory, "Taking focus");
        // setFocus by itself only picks this item within its focus scope. forceActiveFocus also
        // moves the focus to the enclosing scopes, without which the keys could still go
        // elsewhere.
        setFocus(true);
        forceActiveFocus();
    }
}

// Not thinned out as moves are: each wheel step adds to the distance, so a dropped one would
// shorten the scroll, while a dropped move is replaced by the next position.
void RemoteAppInputController::scroll(QPointF angleDelta, QPointF pixelDelta, bool inverted, double normX,
                                      double normY, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (!HasControl())
        return;
    LOG(Corvanta::Logger::Debug, RemoteAppInputControllerCategory,
        "Scroll: \u2220=(%f, %f) px=(%f, %f) %s at %f, %f (buttons=0x%x modifiers=0x%x)", angleDelta.x(),
        angleDelta.y(), pixelDelta.x(), pixelDelta.y(), inverted ? "inverted" : "", normX, normY,
        unsigned(buttons.toInt()), unsigned(modifiers.toInt()));
    SendInputEvent(RemoteInputEventType::Scroll,
                   RemoteAppInputMessages::ScrollPayload(
                       RemoteAppInputMessages::ScrollAmount(angleDelta, pixelDelta, inverted), normX, normY,
                       buttons.toInt(), modifiers.toInt()));
}

// Key events that reach the focused item end here in every state: they belong to the application
// being driven, not to the views around it.
void RemoteAppInputController::keyPressEvent(QKeyEvent *event)
{
    // The base class handler is left out on purpose of the rule above: it would ignore the event
    // and pass it on to the parent item, whereas an untouched key event stays accepted.
    if (HasControl())
        SendKey(*event, true);
}

void RemoteAppInputController::keyReleaseEvent(QKeyEvent *event)
{
    if (HasControl())
        SendKey(*event, false);
}

void RemoteAppInputController::SendKey(const QKeyEvent &event, bool press)
{
    LOG(Corvanta::Logger::Debug, RemoteAppInputControllerCategory,
        press ? "Key pressed: 0x%x (modifiers=0x%x repeat=%d text=\"%s\")"
              : "Key released: 0x%x (modifiers=0x%x repeat=%d text=\"%s\")",
        unsigned(event.key()), unsigned(event.modifiers().toInt()), event.isAutoRepeat() ? 1 : 0,
        event.text().toUtf8().constData());
    // Repeats of a held key are not filtered, so they go out as further events; the payload
    // receives the key code and modifiers but no mark of the repeat.
    SendInputEvent(press ? RemoteInputEventType::KeyDown : RemoteInputEventType::KeyUp,
                   RemoteAppInputMessages::KeyPayload(event.key(), event.modifiers().toInt()));
}

void RemoteAppInputController::SendInputEvent(RemoteInputEventType kind, const nlohmann::json &payload)
{
    // Checked again here: nothing leaves without the right to drive the application and control of it.
    if (!MayControl() || !HasControl())
        return;
    // An empty name means the event kind has no wire name, so the message is given up before an
    // engine is looked for.
    const std::string name = RemoteAppInputMessages::EventName(static_cast<int>(kind));
    if (name.empty()) {
        LOG(Corvanta::Logger::Warning, RemoteAppInputControllerCategory, "Unexpected input event: %d",
            static_cast<int>(kind));
        return;
    }
    const auto engine = GetRoomEngine();
    if (!engine)
        return;
    // Whole milliseconds, with the rest cut off: 2,345,678,901 ns becomes 2345. This is the
    // controller's clock, not the time of day.
    const int64_t timeMs = clock() / 1'000'000;
    // Input is logged at trace level, below the permission request's debug level, because it comes
    // in far greater numbers.
    Send(*engine, RemoteAppInputMessages::InputEvent(name, payload, timeMs, engine->GetUserID(), GetRemoteAppTarget()),
         Corvanta::Logger::Trace);
}

// The target is built from the tile's identifier and stream type, so it follows the tile and is
// never kept. Without a tile it is empty.
std::string RemoteAppInputController::GetRemoteAppTarget() const
{
    if (!streamController)
        return {};
    return RemoteAppInputMessages::Target(streamController->GetStreamIdentifier(), streamController->GetStreamType());
}

std::shared_ptr<Corvanta::VideoRoom> RemoteAppInputController::GetRoomEngine() const
{
    // The tile knows its window only weakly, so a closed window gives null here, and both callers
    // test for it. The returned pointer keeps the engine alive while a message is sent.
    const auto context = streamController ? streamController->GetViewContext().lock() : nullptr;
    return context ? context->GetVideoRoom() : nullptr;
}

// The level applies to the message text alone. A failed send is logged as an error and not
// repeated, and the caller is not told.
void RemoteAppInputController::Send(Corvanta::VideoRoom &engine, const std::string &text, int level)
{
    LOG(level, RemoteAppInputControllerCategory, "Sending data channel message: %s", text.c_str());
    if (!engine.SendDataChannelMessage(text))
        LOG(Corvanta::Logger::Error, RemoteAppInputControllerCategory, "Failed to send data channel message");
}
