#include "MainWindow.h"

#include "components/DashboardView/Dashboard.h"
#include "components/LinkHandler/LinkHandlerViewController.h"
#include "components/LoginView/LoginViewController.h"
#include "components/ModalDialogs/ModalDialogController.h"
#include "components/ModalDialogs/RemoteControlDialogController.h"
#include "components/RoomAccessView/RoomAccessViewController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "room/LiveRoom.h"
#include "services/AppServices.h"
#include "services/Toast.h"
#include "services/Version.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AlertsService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Logger.h>

#include <QCloseEvent>
#include <QIcon>
#include <QJSEngine>

#include <exception>

namespace {
constexpr auto MainWindowCategory = "MainWindow";
}

std::shared_ptr<MainWindow> MainWindow::Create(std::shared_ptr<Corvanta::VideoRoom> engine, QWindow *parent,
                                               AppServices *app)
{
    auto window = std::make_shared<MainWindow>(ConstructionKey{}, std::move(engine), parent, app);
    window->setTitle(QStringLiteral("%1 %2").arg(QString::fromUtf8(Version::ProductName), QString::fromUtf8(Version::Number())));
    window->setIcon(QIcon(QStringLiteral(":/AppIcon.png")));
    QJSEngine::setObjectOwnership(window.get(), QJSEngine::CppOwnership);
    return window;
}

MainWindow::MainWindow(ConstructionKey, std::shared_ptr<Corvanta::VideoRoom> engine, QWindow *parent, AppServices *app)
    : VulkanWindow(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/MainWindow/MainWindow.qml")), parent),
      engine(std::move(engine)), app(app)
{
    const auto backend = Corvanta::Backend::BackendAPIService::Instance();
    connect(backend.get(), &Corvanta::Backend::BackendAPIService::ForceUpdate, this, [app] {
        if (app)
            app->CheckForUpdate(true);
    });
    connect(backend.get(), &Corvanta::Backend::BackendAPIService::CredentialsExpired, this,
            &MainWindow::OnCredentialsExpired);
}

MainWindow::~MainWindow()
{
    Corvanta::Backend::AlertsService::Instance()->StopAlertsFetching();
    HidePointer(false);
    // The scene and every view item in it go first; the room is released without ending it.
    MainWindow::InvalidateQml();
}

void MainWindow::OnQmlReady()
{
    toasts = std::make_unique<ToastNotifier>(weak_from_this());
    // Emits QmlReady: the view loads that waited for the scene run here.
    VulkanWindow::OnQmlReady();
    linkHandler = LinkHandlerViewController::Create(weak_from_this());
    modalDialogs = ModalDialogController::CreateView(weak_from_this());
    remoteControlDialogs = RemoteControlDialogController::CreateView(weak_from_this());
    requestActivate();
    if (app)
        app->CheckForUpdate(false);
}

void MainWindow::InvalidateQml()
{
    VulkanWindow::InvalidateQml();
    currentView = ViewType::None;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    LOG(Corvanta::Logger::Debug, MainWindowCategory, "Window closed");
    // The window closes whatever goes wrong on the way.
    try {
        SaveWindowState();
    } catch (const std::exception &exception) {
        LOG(Corvanta::Logger::Warning, MainWindowCategory, "Window state not saved: %s", exception.what());
    }
    TerminateLiveRoom();
    event->accept();
}

void MainWindow::ShowToast(const ToastRequest &request, bool showWhenSuppressed)
{
    if (toasts)
        toasts->Show(request, showWhenSuppressed);
}

void MainWindow::ShowKickedFromRoomModal(const std::string &roomName)
{
    if (EndUnattended(1, "Removed from the room"))
        return;
    if (modalDialogs)
        modalDialogs->OpenKickedFromRoomModal(roomName);
    // Queued even here, so that the dashboard never loads inside the room callback that asked.
    RunOnThreadOf(this, [this] { LoadDashboard(); }, HandOffTiming::Later);
}

void MainWindow::ShowRoomSessionEndedModal()
{
    if (EndUnattended(0, "The room's session has ended"))
        return;
    if (modalDialogs)
        modalDialogs->OpenRoomSessionEndedModal();
    RunOnThreadOf(this, [this] { LoadDashboard(); }, HandOffTiming::Later);
}

void MainWindow::ShowAlertsModal()
{
    if (modalDialogs)
        modalDialogs->OpenAlertsModal();
}

RemoteControlDialogController *MainWindow::GetRemoteControlDialogController() const
{
    return remoteControlDialogs;
}
