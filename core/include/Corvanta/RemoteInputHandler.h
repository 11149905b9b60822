#pragma once

#include <QObject>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvanta {

class CaptureSurface;
struct CaptureArea;
class RemoteControlRelay;
class RemoteInputDelegate;
struct RoomMessage;

// How this process takes part in remote control. `askUserForControl`: a request for control goes to
// the delegate, which asks the user (the graphical client); without it nobody is asked and only the
// room grants control (the console client). `disableBrowserHotkeys`: the shortcuts with which a browser
// leaves, closes or replaces its page are not carried out. `othersMayControlShares`: in a room whose
// members carry control between them, the screens this process shares are open to the other members'
// control from their start, and where nobody is asked a member's request is granted (the console
// client's --enable-remote-control); otherwise the owner opens each share.
struct RemoteInputOptions {
    bool askUserForControl = false;
    bool disableBrowserHotkeys = false;
    bool othersMayControlShares = false;
};

// One input event of an "app-ctrl" message.
struct RemoteInputEvent {
    enum class Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Scroll };
    Kind kind = Kind::MouseMove;
    // The pointer over the shared picture: 0 at its left (top) edge, 1 at its right (bottom) edge. As
    // sent: a drag beyond the picture goes past both.
    double x = 0;
    double y = 0;
    // The button that went down or up: 1 left, 2 middle, 3 right.
    int button = 0;
    // A key as Qt numbers it (Qt::Key), and the keyboard modifiers (Qt::KeyboardModifiers).
    int key = 0;
    int modifiers = 0;
    // The wheel's turn in whole degrees (15 for one notch of a mouse wheel), or in pixels for a touch
    // pad; positive away from the user and to the left, as Qt reports it.
    int scrollX = 0;
    int scrollY = 0;
    bool scrollInPixels = false;

    // The event a message of type "app-ctrl" carries; none for a message that does not make one.
    static std::optional<RemoteInputEvent> FromMessage(const nlohmann::json &message);
};

// Carries out remote input on this computer's desktop: the platform's part, handed to the handler by
// the programs. Called on the thread that delivers the room's messages.
class RemoteInputInjector {
public:
    virtual ~RemoteInputInjector() = default;
    // `area` is where the shared picture lies on the desktop now.
    virtual void Inject(const RemoteInputEvent &event, const CaptureArea &area) = 0;
    // Lets go of every key and button that injected input still holds down.
    virtual void ReleaseHeld() = 0;
};

// Carries remote control of this computer's applications: reads the room's control messages, asks
// its delegate when somebody requests control, and keeps who was granted it. Input of a member who
// holds control is recorded through the service back end (what tests read) and carried out by the
// injector, when one was handed in, on the screen or window that is shared. The process has one,
// Instance(); tests make more, one per member they play. The change signal is emitted on the thread
// that granted or revoked.
class RemoteInputHandler : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<RemoteInputHandler> Instance();
    RemoteInputHandler() = default;

    void Init(const RemoteInputOptions &options);
    RemoteInputOptions GetOptions() const;
    void SetDelegate(std::weak_ptr<RemoteInputDelegate> delegate);
    // Without one, input is only recorded.
    void SetInjector(std::shared_ptr<RemoteInputInjector> injector);
    // The room that carries control of shared applications between its members, where one does:
    // requests, grants and ends of control go through it.
    void SetControlRelay(std::weak_ptr<RemoteControlRelay> relay);
    // Lets go of the relay when it is still this one (an engine leaving its room).
    void ReleaseControlRelay(const std::shared_ptr<RemoteControlRelay> &relay);
    // A published capture whose pictures remote input aims at; the newest one still running is used.
    void AddInputSurface(std::weak_ptr<const CaptureSurface> surface);
    // One received data-channel message's text, whatever it holds; any thread. It is read with the
    // room protocol's reader: a text that is no room message is logged and dropped, every message is
    // recorded and only the "app-ctrl…" ones are acted on (grants and ends of control through the
    // room's relay). Input is applied only when the sender, as the room names them, holds control, and
    // a request asks for the sender; without a sender neither counts.
    void HandleMessage(const std::string &text);
    void HandleMessage(const std::string &text, const std::string &senderUserId);
    // The same for a message its receiver read already, as the room does for all its handlers.
    void HandleRoomMessage(const RoomMessage &message);
    // The remote application that input is bound to: input aimed at another one is not applied.
    void SetInputID(const std::string &remoteAppId);
    std::string GetInputID() const;
    void GrantControlPermission(const std::string &userId);
    void RevokeControlPermission(const std::string &userId);
    bool HasControlPermission(const std::string &userId) const;
    // The members who may control this computer now.
    std::set<std::string> UsersAllowedControl() const;

signals:
    void UsersAllowedControlChanged();

private:
    void HandleInput(const nlohmann::json &message, const std::string &text, const std::string &senderUserId);
    void HandleControlRequest(const nlohmann::json &message, const std::string &senderUserId);
    std::shared_ptr<RemoteControlRelay> Relay() const;
    // True the first time a member without control is heard from, until they are granted it.
    bool FirstRefusal(const std::string &senderUserId);
    std::optional<CaptureArea> CurrentArea();

    mutable std::mutex mutex;
    RemoteInputOptions options;
    std::weak_ptr<RemoteInputDelegate> delegate;
    std::shared_ptr<RemoteInputInjector> injector;
    std::weak_ptr<RemoteControlRelay> relay;
    std::vector<std::weak_ptr<const CaptureSurface>> surfaces;
    std::set<std::string> granted;
    std::set<std::string> refused;
    std::string inputId;
};

} // namespace Corvanta
