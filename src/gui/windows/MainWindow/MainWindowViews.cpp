/*
 * Switches the main window between the login, dashboard, room access, lobby and live-room views.
 * Each loader hands its switch to RunWhenQmlReady, and the switch keeps one order: unload the old
 * view, write currentView, then create the new view. UnloadCurrentView picks what to tear down
 * from currentView, so that field must name the view being left until the unload is done. The
 * lobby and the live room work on one room object, and their loaders skip the unload when a room
 * view is already up.
 */
#include "MainWindow.h"

#include "components/DashboardView/Dashboard.h"
#include "components/LoginView/LoginViewController.h"
#include "components/RoomAccessView/RoomAccessViewController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "modules/Renderer/QmlScene.h"
#include "room/LiveRoom.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Logger.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>

#include <utility>

namespace {

constexpr auto MainWindowViewsCategory = "MainWindow";

} // namespace

// Runs the body at once when the scene is ready, otherwise on the next QmlReady. Bodies that wait
// together run in the order they were queued: with LoadLogin and then LoadRoomAccess called early,
// both run and the room access view is the one that stays. Checks made before this call can be out
// of date when the body runs.
void MainWindow::RunWhenQmlReady(std::function<void()> body)
{
    if (IsQmlReady()) {
        SetLoadingIndicatorVisible(false);
        body();
        return;
    }
    LOG(Corvanta::Logger::Debug, MainWindowViewsCategory, "Waiting for QML to be ready");
    // The connection removes itself after the first signal, so a later QmlReady does not load the
    // same view again. With the window as context, the wait also ends when the window is
    // destroyed.
    connect(
        this, &VulkanWindow::QmlReady, this,
        [this, body = std::move(body)] {
            SetLoadingIndicatorVisible(false);
            body();
        },
        Qt::SingleShotConnection);
}

void MainWindow::SetLoadingIndicatorVisible(bool visible)
{
    if (const auto root = GetRootItem().lock())
        root->setProperty("loadingIndicatorVisible", visible);
}

// Tears down what currentView names but leaves currentView as it is; the caller writes the new
// value straight afterwards.
void MainWindow::UnloadCurrentView()
{
    switch (currentView) {
    case ViewType::Login:
        RemoveViewItem(loginView);
        loginView.clear();
        break;
    case ViewType::Dashboard:
        // The dashboard removes its view as it goes.
        dashboard.reset();
        break;
    case ViewType::RoomAccess:
        RemoveViewItem(roomAccessView);
        roomAccessView.clear();
        break;
    case ViewType::Lobby:
    case ViewType::LiveRoom:
        // Undoes the hiding done for an unattended room; where the pointer was not hidden this
        // changes nothing.
        HidePointer(false);
        // The lock keeps the room alive while its event filter is taken off the application and
        // its lobby view is unloaded. Both have to happen before TerminateLiveRoom ends the room.
        if (const auto held = GetRoom().lock()) {
            QCoreApplication::instance()->removeEventFilter(held.get());
            held->UnloadLobbyView();
        }
        TerminateLiveRoom();
        break;
    case ViewType::None:
        break;
    }
}

void MainWindow::LoadLogin()
{
    if (EndUnattended(1, "The room was left"))
        return;
    // Stands before the check of currentView, so the connection configuration is reloaded even
    // when the login view is already showing.
    Corvanta::Backend::BackendAPIService::Instance()->ReloadConnectionConfig();
    if (currentView == ViewType::Login)
        return;
    RunWhenQmlReady([this] {
        UnloadCurrentView();
        currentView = ViewType::Login;
        const auto root = GetRootItem().lock();
        if (!root)
            return;
        loginView = LoginViewController::CreateView(weak_from_this(), root.get(), LoginViewAccessType::Default);
        // LoadDashboard reads the account again and falls back to LoadLogin when there is none.
        // That does not loop: with Login as the current view, LoadLogin returns before it builds
        // anything.
        if (loginView)
            connect(loginView, &LoginViewController::AccountAvailable, this, [this] { LoadDashboard(); });
    });
}

void MainWindow::LoadDashboard()
{
    if (EndUnattended(1, "The room was left"))
        return;
    if (currentView == ViewType::Dashboard)
        return;
    const auto account = Corvanta::Backend::AccountService::Instance()->GetAccountInfo();
    if (!account) {
        LoadLogin();
        return;
    }
    // Takes effect at the call, even when the dashboard itself still has to wait for QML.
    SetFullScreen(false);
    // The account is copied into the body, so a delayed body uses it as it was when the dashboard
    // was asked for.
    RunWhenQmlReady([this, account = *account] {
        UnloadCurrentView();
        currentView = ViewType::Dashboard;
        dashboard = Dashboard::Create(weak_from_this(), account);
    });
}

// Has no early return for a room access view that is already showing: a second call replaces it,
// so that a new target takes effect.
void MainWindow::LoadRoomAccess(const RoomAccessTarget &target, const RoomMode &mode, bool enterAtOnce)
{
    // Everything is captured by value because the caller's references may be gone by the time the
    // body runs.
    RunWhenQmlReady([this, target, mode, enterAtOnce] {
        UnloadCurrentView();
        currentView = ViewType::RoomAccess;
        roomAccessView = RoomAccessViewController::CreateView(weak_from_this());
        // currentView is already RoomAccess here, so LoadDashboard does not return early and its
        // unload takes the RoomAccess branch.
        if (!roomAccessView) {
            LOG(Corvanta::Logger::Error, MainWindowViewsCategory, "Room access view could not be created; back to the dashboard");
            LoadDashboard();
            return;
        }
        roomAccessView->AccessRoom(target);
        connect(roomAccessView, &RoomAccessViewController::AccessAvailable, this,
                [this, mode, enterAtOnce](const Corvanta::Backend::RoomAccessEntity &access) {
                    // The room is joined by the hash its links carry: the access query takes no id.
                    if (access.room)
                        LoadLobbyView(access.room->hash, mode, enterAtOnce);
                    else if (access.minimalRoom)
                        LoadLobbyView(access.minimalRoom->hash, mode, enterAtOnce);
                });
        connect(roomAccessView, &RoomAccessViewController::OnCancelled, this,
                [this] { ShowWithPendingLink(std::nullopt); });
    });
}

// A call while the lobby is current is ignored, even with another room hash. Coming from the live
// room, the existing room object is kept and sent back to the lobby.
void MainWindow::LoadLobbyView(const std::string &roomHash, const RoomMode &mode, bool enterAtOnce)
{
    if (currentView == ViewType::Lobby)
        return;
    RunWhenQmlReady([this, roomHash, mode, enterAtOnce] {
        // The lobby and the live room share the room object and its connection.
        if (!IsRoomView())
            UnloadCurrentView();
        currentView = ViewType::Lobby;
        const auto held = GetOrCreateRoom();
        // The room is started with its hash and options before it enters the lobby; enterAtOnce
        // matters only to the second step.
        held->GetStarts().StartInteractive(roomHash, RoomOptions{RoomKind::Service, mode, 0, 25});
        held->EnterLobby(enterAtOnce, std::nullopt);
    });
}

void MainWindow::LoadLiveRoomView()
{
    if (currentView == ViewType::LiveRoom)
        return;
    RunWhenQmlReady([this] {
        // An unload from the lobby would reach TerminateLiveRoom and end the very room that is
        // about to go live.
        if (!IsRoomView())
            UnloadCurrentView();
        currentView = ViewType::LiveRoom;
        // The lobby's loading screen goes once the live-room view shows (MainWindowRoomHost).
        GetOrCreateRoom()->EnterLiveRoom();
    });
}

// Unlike the other ways into the lobby, this one starts nothing on the room: it only enters the
// lobby, at once and with the given playback settings.
void MainWindow::LoadLiveRoomViewNoninteractive(std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings)
{
    if (IsRoomView())
        return;
    RunWhenQmlReady([this, audioPlaybackSettings] {
        // Asked a second time because another body may have brought up a room view while this one
        // waited for QML.
        if (!IsRoomView())
            UnloadCurrentView();
        currentView = ViewType::Lobby;
        GetOrCreateRoom()->EnterLobby(true, audioPlaybackSettings);
        // An unattended recording shows no notices, only those that insist, and no pointer over its
        // pictures and stand-by text.
        if (toasts)
            toasts->SetSuppressed(true);
        // UnloadCurrentView shows the pointer again when the room view is left.
        HidePointer(true);
    });
}

// The override wins over the shapes that the scene's items ask for as the pointer passes them.
void MainWindow::HidePointer(bool hidden)
{
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. Hiding
    // twice shows how this holds: the first call exchanges false for true and sets the cursor, the
    // second gets true back, equal to its argument, and returns without stacking another.
    if (std::exchange(pointerHidden, hidden) == hidden)
        return;
    if (hidden)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void MainWindow::LoadGenericJanusVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters)
{
    if (IsRoomView())
        return;
    RunWhenQmlReady([this, parameters] {
        if (!IsRoomView())
            UnloadCurrentView();
        currentView = ViewType::Lobby;
        const auto held = GetOrCreateRoom();
        // The parameters go to the room before the lobby opens. The false below is what
        // LoadLobbyView passes for a room that is not to be entered at once.
        held->GetStarts().StartGenericJanusVideoRoom(parameters);
        held->EnterLobby(false, std::nullopt);
    });
}

void MainWindow::LoadStreamToPodium(const Corvanta::PodiumRoomInfo &info)
{
    if (IsRoomView())
        return;
    // Only the video room part of the info is copied into the body; the rest is not needed after
    // this call.
    RunWhenQmlReady([this, parameters = info.videoRoom] {
        if (!IsRoomView())
            UnloadCurrentView();
        currentView = ViewType::Lobby;
        const auto held = GetOrCreateRoom();
        held->GetStarts().StartStreamToPodium(parameters);
        held->EnterLobby(true, std::nullopt);
    });
}
