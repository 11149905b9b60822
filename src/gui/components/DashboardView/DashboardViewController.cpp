/*
 * Creates the dashboard's root item, ties it to the dashboard that owns it, and passes the user's
 * actions on. CreateView sets the weak references before the item completes; componentComplete
 * then uses them to follow the loading state and to set up the rooms controller. From there
 * loading reports switch the screen, and a room change makes the state refresh. Actions lock the
 * dashboard or window when they are called and do nothing once it is gone.
 */
#include "DashboardViewController.h"

#include "Dashboard.h"
#include "DashboardRoomsController.h"
#include "DashboardViewedEvent.h"
#include "components/AccountSettings/AccountSettingsController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "services/AppServices.h"
#include "services/DashboardState.h"
#include "services/DeepLink.h"
#include "services/Version.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/TelemetryService.h>

#include <cstring>

namespace {

// The channel is added for all but release builds: a channel of beta gives the number, a space and
// beta. The strings are compared by content, as comparing the pointers would say nothing about the
// text.
QString VersionText()
{
    std::string text = Version::NumberWithRevision();
    if (std::strcmp(Version::Channel(), "release") != 0)
        text += std::string(" ") + Version::Channel();
    return QString::fromStdString(text);
}

} // namespace

// The pointer is borrowed from the window's context, so callers test it and use it at once instead
// of keeping it.
AppServices *DashboardViewController::App() const
{
    const auto window = mainWindow.lock();
    return window ? window->GetAppServices() : nullptr;
}

// Written ::Dashboard because inside this class the plain name means the view state of that name.
DashboardViewController *DashboardViewController::CreateView(const std::weak_ptr<ViewContext> &window,
                                                             const std::weak_ptr<::Dashboard> &dashboard)
{
    const auto owner = dashboard.lock();
    if (!owner)
        return nullptr;
    const auto shown = SceneWindowOf(window);
    auto *view = CreateSceneController<DashboardViewController>(
        shown, QUrl(QStringLiteral("qrc:/corvanta/gui/components/DashboardView/DashboardView.qml")),
        [&](DashboardViewController *controller) {
            // Ownership and lookup both rest on this parent: the view is destroyed with the
            // dashboard at the latest, and componentComplete searches the dashboard's children for
            // the rooms controller. The parent item set next only places the view in the scene.
            controller->setParent(owner.get());
            if (const auto root = shown->GetRootItem().lock())
                controller->setParentItem(root.get());
            controller->setProperty("version", VersionText());
            // Completion looks the dashboard up, so the references are in place before it.
            controller->mainWindow = window;
            controller->dashboard = dashboard;
        });
    // Tracked only for a view that was really made, so a failed load does not count as viewed.
    if (view)
        Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::DashboardViewedEvent());
    return view;
}

void DashboardViewController::componentComplete()
{
    QQuickItem::componentComplete();
    // Without a dashboard the view stays in its initial Loading state and connects nothing.
    const auto owner = dashboard.lock();
    if (!owner)
        return;
    if (const auto state = owner->GetDashboardState()) {
        // Connected before the current value is read, so that no change can slip in between the
        // two steps.
        connect(state.get(), &DashboardState::IsLoadingChanged, this, &DashboardViewController::OnStateIsLoadingChanged);
        // A fetch that ended before this view existed announced its end to nobody.
        SetViewState(state->IsLoading() ? Loading : Dashboard);
    }
    roomsController = owner->findChild<DashboardRoomsController *>(QStringLiteral("dashboardRoomsController"),
                                                                   Qt::FindChildrenRecursively);
    if (!roomsController)
        return;
    roomsController->SetMainWindow(mainWindow);
    // The view is a child of the dashboard, so a strong reference in this connection would let the
    // dashboard keep itself alive. The weak one also yields null as soon as its destructor runs.
    connect(roomsController, &DashboardRoomsController::RoomUpdated, this, [weak = dashboard] {
        if (const auto held = weak.lock())
            if (const auto state = held->GetDashboardState())
                state->Refresh(true);
    });
}

void DashboardViewController::SetViewState(DashboardViewState state)
{
    // Setting the same state again is silent, which keeps a binding that writes the value back
    // from going round in circles.
    if (viewState == state)
        return;
    viewState = state;
    emit ViewStateChanged();
}

void DashboardViewController::OnStateIsLoadingChanged(bool isLoading)
{
    // Emitted even without a change, so that every reported fetch brings the view to its screen.
    viewState = isLoading ? Loading : Dashboard;
    emit ViewStateChanged();
}

// The dashboard's own shared pointer keeps the state alive; the raw pointer returned here must not
// outlast the dashboard.
DashboardState *DashboardViewController::GetDashboardState() const
{
    const auto owner = dashboard.lock();
    return owner ? owner->GetDashboardState().get() : nullptr;
}

DashboardRoomsController *DashboardViewController::GetRoomsController() const
{
    return roomsController;
}

QString DashboardViewController::GetHostUrl() const
{
    return QStringLiteral("https://%1/").arg(
        QString::fromStdString(Corvanta::Backend::BackendAPIService::Instance()->GetHostname()));
}

void DashboardViewController::logOut()
{
    if (const auto owner = dashboard.lock())
        owner->LogOut();
}

void DashboardViewController::openAbout()
{
    if (auto *app = App())
        app->ShowAboutModal();
}

void DashboardViewController::openSettings()
{
    if (auto *app = App())
        app->ShowSettingsModal();
}

void DashboardViewController::goToDashboard()
{
    SetViewState(Dashboard);
}

void DashboardViewController::goToAccount()
{
    // Only one account view at a time; the pointer is empty again after onClosed, or once the item
    // is destroyed.
    if (accountSettingsView)
        return;
    const auto window = mainWindow.lock();
    if (!window)
        return;
    accountSettingsView = AccountSettingsController::CreateView(window);
    if (!accountSettingsView)
        return;
    accountSettingsController = accountSettingsView->findChild<AccountSettingsController *>(
        QStringLiteral("accountSettingsController"), Qt::FindChildrenRecursively);
    if (!accountSettingsController)
        return;
    connect(accountSettingsController, &AccountSettingsController::onClosed, this, [this] {
        // A repeated closing signal finds the pointer already cleared and ends here.
        if (!accountSettingsView)
            return;
        accountSettingsView->setParent(nullptr);
        // Deferred because the signal comes from a controller inside this very view, which must
        // survive until its emission returns. Clearing the pointer lets the account view be opened
        // again before the deletion happens.
        accountSettingsView->deleteLater();
        accountSettingsView.clear();
    });
}

void DashboardViewController::openSubscriptions() {}

void DashboardViewController::showAlerts()
{
    if (const auto window = mainWindow.lock())
        window->ShowAlertsModal();
}

void DashboardViewController::showLiveChatModal()
{
    if (auto *app = App())
        app->ShowSupportChatWindow({}, {});
}

void DashboardViewController::showHelpCenterModal()
{
    OpenHelpCenter();
}

void DashboardViewController::joinRoomWithLink(const QString &roomLink)
{
    if (const auto owner = dashboard.lock())
        owner->JoinRoomWithLink(roomLink.toStdString());
}

// This way in is for conferences only; stream-only entry goes through the rooms controller.
void DashboardViewController::joinRoomWithHash(const QString &roomHash)
{
    if (const auto owner = dashboard.lock())
        owner->JoinRoomWithHash(roomHash.toStdString(), RoomMode::Conference);
}

void DashboardViewController::streamToPodium()
{
    if (const auto owner = dashboard.lock())
        owner->StreamToPodium();
}
