/*
 * Feeds the lobby's top bar with room and user values read on demand, and relays the room's change
 * signals so that QML knows when to read again. Both ReadFrom helpers lock the weakly held room
 * for the length of one read and return an empty string when it is gone. SetStreamRoom makes the
 * connections, stores the room and then announces every value once. The remaining methods handle
 * the bar's actions: back to the dashboard, live chat and help.
 */
#include "LobbyTopBarController.h"

#include "RoomLobbyLeftEvent.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"

#include <Corvanta/TelemetryService.h>

namespace {

// The getter's class picks the overload: a StreamRoom getter is called on the room itself, a
// RoomDetails getter on its details.
QString ReadFrom(const std::weak_ptr<StreamRoom> &room, std::string (StreamRoom::*getter)() const)
{
    const auto locked = room.lock();
    // shared_ptr has no ->* operator, so the member pointer is applied to the raw pointer while
    // the lock keeps the room alive.
    return locked ? QString::fromStdString((locked.get()->*getter)()) : QString();
}

QString ReadFrom(const std::weak_ptr<StreamRoom> &room, std::string (RoomDetails::*getter)() const)
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString((locked->GetDetails().*getter)()) : QString();
}

} // namespace

LobbyTopBarController::~LobbyTopBarController()
{
    if (const auto locked = room.lock()) {
        disconnect(locked.get(), nullptr, this, nullptr);
        disconnect(&locked->GetDetails(), nullptr, this, nullptr);
    }
}

void LobbyTopBarController::SetMainWindow(const std::weak_ptr<ViewContext> &window)
{
    mainWindow = window;
}

void LobbyTopBarController::SetStreamRoom(const std::weak_ptr<StreamRoom> &streamRoom)
{
    const auto locked = streamRoom.lock();
    if (!locked)
        return;
    // Automatic connections: the room may store a value on another thread, and the bar lives on the GUI thread.
    connect(&locked->GetDetails(), &RoomDetails::RoomNameChanged, this, &LobbyTopBarController::RoomNameChanged);
    connect(&locked->GetDetails(), &RoomDetails::UserEmailChanged, this, &LobbyTopBarController::UserEmailChanged);
    connect(&locked->GetDetails(), &RoomDetails::UserDisplayNameChanged, this, &LobbyTopBarController::UserDisplayNameChanged);
    connect(&locked->GetDetails(), &RoomDetails::UserIdChanged, this, &LobbyTopBarController::UserIdChanged);
    connect(&locked->GetDetails(), &RoomDetails::UserAuthTypeChanged, this, &LobbyTopBarController::UserAuthTypeChanged);
    // The room is stored before the signals go out, because QML answers them by calling the
    // getters, which read through this member. Emitting first would let them read the old room, or
    // none.
    room = streamRoom;
    emit RoomIdChanged();
    emit RoomNameChanged();
    emit UserEmailChanged();
    emit UserDisplayNameChanged();
    emit UserIdChanged();
    emit UserAuthTypeChanged();
}

QString LobbyTopBarController::GetRoomId() const
{
    return ReadFrom(room, &StreamRoom::GetRoomId);
}

QString LobbyTopBarController::GetRoomName() const
{
    return ReadFrom(room, &RoomDetails::GetRoomName);
}

QString LobbyTopBarController::GetUserDisplayName() const
{
    // Read from the room itself, although the matching change signal is relayed from the room's
    // details.
    return ReadFrom(room, &StreamRoom::GetUserDisplayName);
}

QString LobbyTopBarController::GetUserEmail() const
{
    return ReadFrom(room, &RoomDetails::GetUserEmail);
}

QString LobbyTopBarController::GetUserId() const
{
    return ReadFrom(room, &StreamRoom::GetUserId);
}

QString LobbyTopBarController::GetUserAuthType() const
{
    return ReadFrom(room, &RoomDetails::GetUserAuthType);
}

void LobbyTopBarController::backToDashboard()
{
    // The event needs the room's id and name, so it is skipped when the room is gone; the
    // dashboard is loaded either way.
    if (const auto locked = room.lock())
        Corvanta::TelemetryService::Instance()->Track(
            Corvanta::Mixpanel::RoomLobbyLeftEvent(locked->GetRoomId(), locked->GetDetails().GetRoomName()));
    // Leaving the room and stopping the device check belong to the window unloading the lobby.
    if (const auto window = mainWindow.lock())
        window->LoadDashboard();
}

void LobbyTopBarController::showLiveChatModal()
{
    // The bar holds the room as its base type, while the chat dialog is reached through LiveRoom.
    // Another kind of room, or none, makes the cast null and nothing opens.
    if (const auto liveRoom = std::dynamic_pointer_cast<LiveRoom>(room.lock()))
        liveRoom->GetDialogs().ShowSupportChat();
}

void LobbyTopBarController::showHelpCenterModal()
{
    OpenHelpCenter();
}
