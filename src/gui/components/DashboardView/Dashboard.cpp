/*
 * Builds the dashboard's data and view in a fixed order, then carries out the actions that lead
 * away from it: entering a room, opening a link, logging out. The window is held weakly and locked
 * anew for each action, so an action that comes after the window has gone shows and loads nothing.
 * Failures are reported as toasts through the same weak window.
 */
#include "Dashboard.h"

#include "DashboardToast.h"
#include "DashboardViewController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "services/DashboardState.h"
#include "services/DeepLink.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Logger.h>

namespace {

constexpr auto DashboardCategory = "Dashboard";

} // namespace

std::shared_ptr<Dashboard> Dashboard::Create(std::weak_ptr<ViewContext> window,
                                             const Corvanta::Backend::AccountInfoEntity &account)
{
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Dashboard> dashboard(new Dashboard(window));
    auto state = DashboardState::Create(account);
    connect(state.get(), &DashboardState::ConnectionErrorEncountered, dashboard.get(), [window] {
        LOG(Corvanta::Logger::Error, DashboardCategory, "Network error");
        ShowDashboardToast(window, Toast::Type::Error, {},
                           "An unexpected error occurred. If this issue continues, please contact support.");
    });
    dashboard->dashboardState = std::move(state);
    // The state has to be in place first: the view asks the dashboard for it while completing, and
    // without it would not be told when a fetch ends.
    dashboard->view = DashboardViewController::CreateView(window, dashboard);
    return dashboard;
}

Dashboard::Dashboard(std::weak_ptr<ViewContext> window) : mainWindow(std::move(window)) {}

Dashboard::~Dashboard()
{
    RemoveViewItem(view);
}

DashboardViewController *Dashboard::GetView() const
{
    return view;
}

void Dashboard::JoinRoomWithHash(const std::string &roomHash, const RoomMode &mode)
{
    if (const auto window = mainWindow.lock())
        window->LoadRoomAccess(roomHash, mode, false);
}

void Dashboard::JoinRoomWithLink(const std::string &roomLink)
{
    const auto link = ParseDeepLink(roomLink);
    if (!link) {
        // The link is written to the log only as Redacted returns it, not as it was entered.
        LOG(Corvanta::Logger::Error, DashboardCategory, "Invalid room URL: %s", Corvanta::Logger::Redacted(roomLink).c_str());
        ShowDashboardToast(mainWindow, Toast::Type::Error, {}, "Invalid room URL");
        return;
    }
    if (const auto window = mainWindow.lock())
        window->OpenDeepLink(*link);
}

void Dashboard::LogOut()
{
    // Asked for before the window is looked up, so the request goes out even when no window is
    // left to show the log-in view.
    auto loggedOut = Corvanta::Backend::AccountService::Instance()->LogOut();
    const auto window = SceneWindowOf(mainWindow);
    if (!window)
        return;
    // Loading the log-in view releases this dashboard, so the window, not the dashboard, carries the
    // continuation onto the GUI thread.
    ThenOnThreadOf(window.get(), loggedOut, [weak = mainWindow] {
        if (const auto shown = weak.lock())
            shown->LoadLogin();
    });
}

void Dashboard::StreamToPodium()
{
    // No source of Podium connection details exists yet, so there is never a room to stream into.
    ShowDashboardToast(mainWindow, Toast::Type::Error, {}, "No Podium connection info available");
}
