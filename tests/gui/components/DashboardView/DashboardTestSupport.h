#pragma once

#include "../RoomAccessView/RoomAccessTestSupport.h"
#include "FireTimer.h"
#include "ShownMainWindow.h"

#include "components/DashboardView/Dashboard.h"
#include "components/DashboardView/DashboardViewController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "services/DashboardState.h"

#include <Corvanta/Backend/BackendAPIService.h>

#include <QQuickItem>
#include <QTest>

// The dashboard tests start from the shipped demo data without latency, with the demo editor's
// dashboard on a shown main window.
namespace DashboardTest {

using RoomAccessTest::EditorEmail;

inline constexpr int Timeout = 15000;

// The demo editor's rooms, as the demo data names them.
inline const QString StudioHash = QStringLiteral("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f");

// The dashboard view in the window's scene: a visual child of the root item, owned by the dashboard.
inline DashboardViewController *ViewOf(const MainWindow &window)
{
    QQuickItem *root = ShownMainWindow::Root(window);
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems())
        if (auto *view = qobject_cast<DashboardViewController *>(child))
            return view;
    return nullptr;
}

// An item of the dashboard view by its object name.
inline QQuickItem *InView(const DashboardViewController *view, const char *name)
{
    return view ? view->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

inline Dashboard *DashboardOf(const DashboardViewController *view)
{
    return view ? qobject_cast<Dashboard *>(view->parent()) : nullptr;
}

inline QTimer *RefreshTimer(const DashboardState &state)
{
    return state.findChild<QTimer *>(QStringLiteral("refreshTimer"));
}

// From now on only PollNow starts the dashboard's polls: the expiries of its timer that the wall clock
// brings are dropped, however long a test takes on a loaded machine.
inline void HoldPolls(const DashboardViewController *view)
{
    const Dashboard *dashboard = DashboardOf(view);
    const auto state = dashboard ? dashboard->GetDashboardState() : nullptr;
    if (QTimer *timer = state ? RefreshTimer(*state) : nullptr)
        HoldTimer(*timer);
}

// The window's dashboard view once its first fetch has ended, its polls left to PollNow; null when it
// did not get there.
inline DashboardViewController *LoadedDashboard(MainWindow &window)
{
    window.LoadDashboard();
    DashboardViewController *view = nullptr;
    QTest::qWaitFor(
        [&] {
            view = ViewOf(window);
            return view && view->GetViewState() == DashboardViewController::Dashboard;
        },
        Timeout);
    if (!view || view->GetViewState() != DashboardViewController::Dashboard)
        return nullptr;
    HoldPolls(view);
    return view;
}

inline bool IsPollScheduled(const DashboardState &state)
{
    const QTimer *timer = RefreshTimer(state);
    return timer && timer->isActive();
}

// The dashboard's next poll, now: the state's refresh timer expires, as it would after its interval.
// False when no poll is scheduled.
inline bool PollNow(DashboardState &state)
{
    if (!IsPollScheduled(state))
        return false;
    FireTimer(*RefreshTimer(state));
    return true;
}

inline QQuickItem *CurrentToast(const MainWindow &window)
{
    return window.GetToastNotifier() ? window.GetToastNotifier()->GetCurrent() : nullptr;
}

inline QString ToastMessage(const MainWindow &window)
{
    QQuickItem *toast = CurrentToast(window);
    return toast ? toast->property("message").toString() : QString();
}

inline QString ToastHeading(const MainWindow &window)
{
    QQuickItem *toast = CurrentToast(window);
    return toast ? toast->property("heading").toString() : QString();
}

inline QString RoomLink(const QString &hash)
{
    return QStringLiteral("https://%1/rooms/%2")
        .arg(QString::fromStdString(Corvanta::Backend::BackendAPIService::Instance()->GetHostname()), hash);
}

} // namespace DashboardTest
