#pragma once

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/RoomAccessTarget.h"
#include "room/RoomMode.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"

#include <Corvanta/RoomConnectionParameters.h>

#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class AppServices;
class Dashboard;
class LinkHandlerViewController;
class LiveRoom;
class LoginViewController;
class ModalDialogController;
class RemoteControlDialogController;
class RoomAccessViewController;
class ToastNotifier;
struct ToastRequest;

namespace Corvanta::Backend {
struct AccountInfoEntity;
}

// The client's main window. Its QML scene shows one view at a time (log-in, dashboard, room access,
// the room's lobby or live room) under a pulsing logo that stays until the first view is loaded and
// comes back over a lobby that waits for its room, and hosts the window's toasts and dialogs. The
// window holds the one room object of the client. It is the view context of every view, dialog and
// controller it makes.
class MainWindow : public VulkanWindow, public ViewContext, public std::enable_shared_from_this<MainWindow> {
    Q_OBJECT
    struct ConstructionKey {};

public:
    enum class ViewType : std::int32_t {
        None = 0,
        Login = 1,
        Dashboard = 2,
        RoomAccess = 3,
        Lobby = 4,
        LiveRoom = 5,
    };

    // `engine` is the room engine the window's room is joined through, and which it hands to its views;
    // `app` is the application's services the window hands on to its views, null without the application.
    static std::shared_ptr<MainWindow> Create(std::shared_ptr<Corvanta::VideoRoom> engine, QWindow *parent = nullptr,
                                              AppServices *app = nullptr);
    MainWindow(ConstructionKey, std::shared_ptr<Corvanta::VideoRoom> engine, QWindow *parent, AppServices *app);
    ~MainWindow() override;

    // Views (MainWindowViews.cpp). Every load waits until the QML scene is ready, in request order.
    void LoadLogin() override;
    void LoadDashboard() override;
    void LoadRoomAccess(const RoomAccessTarget &target, const RoomMode &mode, bool enterAtOnce) override;
    void LoadLobbyView(const std::string &roomHash, const RoomMode &mode, bool enterAtOnce) override;
    void LoadLiveRoomView();
    void LoadLiveRoomViewNoninteractive(std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);
    void LoadGenericJanusVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters);
    void LoadStreamToPodium(const Corvanta::PodiumRoomInfo &info);
    ViewType GetCurrentView() const { return currentView; }
    void SetLoadingIndicatorVisible(bool visible);

    // Toasts and dialogs (MainWindow.cpp). GUI thread only.
    void ShowToast(const ToastRequest &request, bool showWhenSuppressed) override;
    void ShowKickedFromRoomModal(const std::string &roomName);
    void ShowRoomSessionEndedModal();
    void ShowAlertsModal() override;
    RemoteControlDialogController *GetRemoteControlDialogController() const;
    ToastNotifier *GetToastNotifier() const { return toasts.get(); }

    // Account, links and the room (MainWindowRoom.cpp).
    void ShowWithPendingLink(std::optional<DeepLink> link);
    // Keeps the link and acts on it at once when a view is shown; false while none is.
    bool OpenDeepLink(const DeepLink &link) override;
    const std::optional<DeepLink> &GetPendingLink() const { return pendingLink; }
    std::weak_ptr<LiveRoom> GetRoom() const override;
    // The engine the window was made with, which its room is joined through.
    std::shared_ptr<Corvanta::VideoRoom> GetVideoRoom() const override { return engine; }
    std::shared_ptr<LiveRoom> CreateRoom();
    std::shared_ptr<LiveRoom> GetOrCreateRoom();
    // Any thread: the notice is handled on the window's thread. A recorder ends with the service's
    // reason, when there is one.
    void OnRoomConnectionFailed(int roomKind, const std::string &reason = {});
    void TerminateLiveRoom();
    // Unattended (record mode) nobody is there to sign in or to pick another room: a room that fails or
    // is left, and every move to the log-in page or the dashboard, ends the room and calls `end` with
    // the program's exit code and what to tell (0: the room's session ended; 1: a failure).
    using UnattendedEnd = std::function<void(int exitCode, const std::string &why)>;
    void SetUnattendedEnd(UnattendedEnd end) { unattendedEnd = std::move(end); }

    // Geometry, full screen and saved state (MainWindowGeometry.cpp).
    static constexpr QSize MinimumSize{800, 600};
    void SetFullScreen(bool enabled) override;
    bool IsFullScreen() const override { return fullScreen; }
    QMetaObject::Connection OnFullScreenChanged(QObject *receiver, std::function<void()> changed) override;
    void SaveWindowState();
    bool RestoreWindowState();
    // A value below 1 takes that side of the default size.
    void ResizeWindow(int width, int height);
    void CenterOnScreen();
    void ApplyDefaultGeometry();
    void ApplyMinimumSize();
    // 90 % of the screen's available size, at most 1920 × 1112; 800 × 600 without a screen.
    QSize DefaultSize() const;
    static QSize DefaultSizeFor(const QSize &availableSize);

    std::shared_ptr<VulkanWindow> GetSceneWindow() override { return weak_from_this().lock(); }
    AppServices *GetAppServices() const override { return app; }

signals:
    void FullScreenChanged();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void InvalidateQml() override;

protected slots:
    void OnQmlReady() override;

private:
    void UnloadCurrentView();
    void RunWhenQmlReady(std::function<void()> body);
    bool IsRoomView() const { return currentView == ViewType::Lobby || currentView == ViewType::LiveRoom; }

    bool HandlePendingLink();
    void ConfirmAndLoadRoomAccess(const QUrl &url, const std::string &confirmedId, const RoomAccessTarget &target);
    void OnAccountInfoLoaded(const Corvanta::Backend::AccountInfoEntity &account);
    void OnAccountInfoFailed();
    void OnCredentialsExpired();
    // True when the window runs unattended: the room is ended and `end` told.
    bool EndUnattended(int exitCode, const std::string &why);
    // The pointer hidden over the program's windows, or shown again.
    void HidePointer(bool hidden);

    const std::shared_ptr<Corvanta::VideoRoom> engine;
    AppServices *const app;
    UnattendedEnd unattendedEnd;
    std::optional<DeepLink> pendingLink;
    ViewType currentView = ViewType::None;
    QRect normalGeometry;
    QRect previousNormalGeometry;
    bool fullScreen = false;
    bool pointerHidden = false;
    Qt::WindowState stateBeforeFullScreen = Qt::WindowNoState;
    QRect geometryBeforeFullScreen;
    QPointer<LinkHandlerViewController> linkHandler;
    QPointer<ModalDialogController> modalDialogs;
    std::unique_ptr<ToastNotifier> toasts;
    QPointer<RemoteControlDialogController> remoteControlDialogs;
    QPointer<LoginViewController> loginView;
    std::shared_ptr<Dashboard> dashboard;
    QPointer<RoomAccessViewController> roomAccessView;
    std::shared_ptr<LiveRoom> room;
};
