/*
 * Drives a shown main window through the dashboard's view controller and reads the effects back
 * from outside: the window's current view, its toast, the captured log, the tracked events and the
 * visible QML items. A fresh window with a signed-in editor and a loaded dashboard is built before
 * a test and taken down after it, so tests share no view. Work that must be finished when a call
 * returns is compared at once; work that needs the event loop is awaited with a timeout.
 */
#include "DashboardTestSupport.h"
#include "LogCapture.h"
#include "TelemetryEvents.h"

#include "components/RoomAccessView/RoomAccessViewController.h"

#include <Corvanta/TelemetryService.h>
#include <Corvanta/Testing.h>

#include <QPointer>
#include <QSignalSpy>

using namespace ShownMainWindow;
using namespace DashboardTest;
using ViewType = MainWindow::ViewType;

// The dashboard object and its view controller: the ways off the dashboard, the view's screens and
// what the view reports.
class tst_Dashboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void joinByHashOpensRoomAccess();
    void joinByLink_data();
    void joinByLink();
    void logOutShowsTheLogIn();
    void connectionErrorIsShownEachTime();
    void dashboardViewedOncePerView();
    void hostUrl();
    void viewStateFollowsTheState();
    void streamToPodiumHasNoConnection();
    void leavingRemovesTheView();

private:
    std::shared_ptr<MainWindow> window;
    // Guarded and not owning: it turns null when the view is deleted, which is how several tests
    // see that the view has gone.
    QPointer<DashboardViewController> view;
};

void tst_Dashboard::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    // A skip raised here skips the whole class, since no test could show its window.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::TelemetryService::Instance()->Init();
}

void tst_Dashboard::init()
{
    // The order matters: demo data first, then the account, then the window that loads the
    // dashboard for it. A failed check here keeps the test body from running, so tests use the
    // window and view without checking them again.
    QVERIFY(RoomAccessTest::ResetDemo());
    RoomAccessTest::SignIn(EditorEmail);
    window = MakeReady();
    QVERIFY(window);
    view = LoadedDashboard(*window);
    QVERIFY(view);
    QVERIFY(DashboardOf(view));
}

void tst_Dashboard::cleanup()
{
    // Ends the outage that connectionErrorIsShownEachTime starts. Doing it here covers a test that
    // returned early on a failed check, so the next sign-in does not meet a dead service.
    Corvanta::Testing::SetServiceOutage(false);
    if (window)
        window->close();
    window.reset();
    // Lets the event loop run, deferred deletions included, before the next test makes its window.
    QTest::qWait(50);
}

void tst_Dashboard::joinByHashOpensRoomAccess()
{
    // Passed through as it is: no trimming, no check.
    view->joinRoomWithHash(QStringLiteral(" not-checked "));
    // Compared without waiting: the switch is done when the join returns. The old view is deleted
    // later, hence the wait for it below.
    QCOMPARE(window->GetCurrentView(), ViewType::RoomAccess);
    QCOMPARE(std::get<std::string>(Find<RoomAccessViewController>(*window)->GetTarget()), std::string(" not-checked "));
    QTRY_VERIFY(!view);
}

void tst_Dashboard::joinByLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("expectedView");
    // An empty toast means that neither a toast nor a log line is expected.
    QTest::addColumn<QString>("toast");
    // The service's own host name makes the reset link below one of its links, whichever host is
    // configured.
    const QString host = QString::fromStdString(Corvanta::Backend::BackendAPIService::Instance()->GetHostname());
    QTest::newRow("room link") << RoomLink(StudioHash) << int(ViewType::RoomAccess) << QString();
    // Any link of the service goes to the window's link handling, even one that opens no room.
    QTest::newRow("password reset") << "https://" + host + "/reset-password?token=abc" << int(ViewType::Dashboard)
                                    << QString();
    QTest::newRow("not a link") << "room 42, please" << int(ViewType::Dashboard) << "Invalid room URL";
    QTest::newRow("another site") << "https://example.org/rooms/abc" << int(ViewType::Dashboard) << "Invalid room URL";
}

void tst_Dashboard::joinByLink()
{
    QFETCH(QString, link);
    QFETCH(int, expectedView);
    QFETCH(QString, toast);
    LogCapture log;
    view->joinRoomWithLink(link);
    // In rows that stay on the dashboard this holds from the start, so the toast is then read
    // straight after the call.
    QTRY_COMPARE_WITH_TIMEOUT(int(window->GetCurrentView()), expectedView, Timeout);
    QCOMPARE(ToastMessage(*window), toast);
    // The log names the refused text while the toast does not: for "room 42, please" one line
    // "Invalid room URL: room 42, please" is expected, for an accepted link none.
    QCOMPARE(log.Count(1, "Invalid room URL: " + link.toStdString()), toast.isEmpty() ? 0 : 1);
}

void tst_Dashboard::logOutShowsTheLogIn()
{
    view->logOut();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurrentView(), ViewType::Login, Timeout);
    QVERIFY(!Corvanta::Backend::AccountService::Instance()->GetAccountInfo());
    QTRY_VERIFY(!view);
}

void tst_Dashboard::connectionErrorIsShownEachTime()
{
    const QString message =
        QStringLiteral("An unexpected error occurred. If this issue continues, please contact support.");
    LogCapture log;
    Corvanta::Testing::SetServiceOutage(true);
    auto state = DashboardOf(view)->GetDashboardState();
    // A poll is a silent fetch that gives up at once.
    QVERIFY(PollNow(*state));
    QTRY_COMPARE_WITH_TIMEOUT(ToastMessage(*window), message, Timeout);
    QCOMPARE(ToastHeading(*window), QStringLiteral("Error"));
    // The log count runs on through the test: 1 after the first failed poll, 2 after the second.
    QTRY_COMPARE_WITH_TIMEOUT(log.Count(1, "Network error"), 1, Timeout);

    // Without this the second wait for the same message would be met by the first toast, and would
    // not show that the error was reported again.
    window->GetToastNotifier()->DismissCurrent();
    // The failed fetch has to leave another poll scheduled before that one can be brought forward.
    QTRY_VERIFY_WITH_TIMEOUT(IsPollScheduled(*state), Timeout);
    QVERIFY(PollNow(*state));
    QTRY_COMPARE_WITH_TIMEOUT(ToastMessage(*window), message, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(log.Count(1, "Network error"), 2, Timeout);
    QCOMPARE(window->GetCurrentView(), ViewType::Dashboard);
}

void tst_Dashboard::dashboardViewedOncePerView()
{
    const auto viewed = [] { return TrackedEvents(QStringLiteral("dashboard_viewed")).size(); };
    const auto before = viewed();
    // Loading the dashboard in init has already tracked the event, so the test counts from here
    // and not from zero.
    QVERIFY(before >= 1);
    QCOMPARE(TrackedEvents(QStringLiteral("dashboard_viewed")).last(), QJsonObject());

    // The dashboard loaded again after a room: a new view, one more event.
    view->joinRoomWithHash(StudioHash);
    // The join passes through room access; waiting for the lobby makes sure the dashboard was
    // really left.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurrentView(), ViewType::Lobby, Timeout);
    QCOMPARE(viewed(), before);
    // The old pointer refers to the view that was left, so it is set to the newly loaded one
    // before going on.
    view = LoadedDashboard(*window);
    QVERIFY(view);
    QCOMPARE(viewed(), before + 1);
    // Fetching again does not make a new view.
    DashboardOf(view)->GetDashboardState()->Refresh(true);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetViewState(), DashboardViewController::Dashboard, Timeout);
    QCOMPARE(viewed(), before + 1);
}

void tst_Dashboard::hostUrl()
{
    auto backend = Corvanta::Backend::BackendAPIService::Instance();
    QCOMPARE(view->GetHostUrl(), QStringLiteral("https://%1/").arg(QString::fromStdString(backend->GetHostname())));
    // QML reads the property, so it must agree with the getter.
    QCOMPARE(view->property("hostUrl").toString(), view->GetHostUrl());
    QCOMPARE(view->property("podiumEnabled").toBool(), false);
    QCOMPARE(view->property("settingsEnabled").toBool(), false);
}

void tst_Dashboard::viewStateFollowsTheState()
{
    QSignalSpy changed(view.data(), &DashboardViewController::ViewStateChanged);
    auto *loadingScreen = InView(view, "dashboardLoadingView");
    auto *content = InView(view, "dashboardContent");
    QVERIFY(loadingScreen && content);
    QVERIFY(!loadingScreen->isVisible() && content->isVisible());

    // Every loading report is followed, changed or not.
    view->OnStateIsLoadingChanged(false);
    view->OnStateIsLoadingChanged(false);
    QCOMPARE(changed.count(), 2);
    view->goToDashboard();
    // Already on the dashboard, going there again signals nothing: the count stays at the 2 from
    // the two reports above.
    QCOMPARE(changed.count(), 2);

    view->OnStateIsLoadingChanged(true);
    QVERIFY(loadingScreen->isVisible() && !content->isVisible());
    QVERIFY(InView(view, "versionLabel")->isVisible());
    view->goToDashboard();
    // One signal for the loading report and one for the way back: 2 + 1 + 1 = 4. Going to the
    // dashboard ends the loading screen without a report that loading is over.
    QCOMPARE(changed.count(), 4);
    QVERIFY(content->isVisible());

    // A fetch with loading shown brings the loading screen back until it ends (a quick core may end
    // it before Refresh returns).
    QList<int> shown;
    connect(view, &DashboardViewController::ViewStateChanged, this, [&] { shown.append(view->GetViewState()); });
    DashboardOf(view)->GetDashboardState()->Refresh(true);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetViewState(), DashboardViewController::Dashboard, Timeout);
    QCOMPARE(shown.value(0), int(DashboardViewController::Loading));
}

void tst_Dashboard::streamToPodiumHasNoConnection()
{
    view->streamToPodium();
    // The toast is there when the call returns, and the refusal leaves the current view alone.
    QCOMPARE(ToastMessage(*window), QStringLiteral("No Podium connection info available"));
    QCOMPARE(window->GetCurrentView(), ViewType::Dashboard);
}

void tst_Dashboard::leavingRemovesTheView()
{
    QPointer<Dashboard> dashboard = DashboardOf(view);
    // Held weakly, so that the test itself does not keep the state alive.
    std::weak_ptr<DashboardState> state = dashboard->GetDashboardState();
    window->LoadLogin();
    // The dashboard and its state must be gone when LoadLogin returns. The view may outlive them
    // until the event loop deletes it, but must not be visible meanwhile.
    QVERIFY(!dashboard);
    QVERIFY(state.expired());
    QVERIFY(!view || !view->isVisible());
    QTRY_VERIFY(!view);
}

QTEST_MAIN(tst_Dashboard)
#include "tst_dashboard.moc"
