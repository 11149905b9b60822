/*
 * Exercises the tool bar's controller against a real main window and a core loaded with demo data,
 * whose latency and failures the cases set themselves. The window is shared by the whole suite,
 * while init makes a fresh room and wipes toasts, telemetry and recorded requests, and cleanup
 * leaves the room and lets pending answers arrive. Most cases bind a controller to both, give a
 * command, wait for the toast or signal, and then read what the core recorded. The last ones feed
 * application states by hand, through the controller's listener or through the process monitor's
 * window source.
 */
#include "PopupTestSupport.h"
#include "ShownMainWindow.h"
#include "TelemetryEvents.h"

#include "SettingsKeys.h"
#include "components/ToolBar/ToolBarController.h"
#include "room/LiveRoom.h"
#include "services/AppIntegrationsProcessMonitor.h"
#include "services/AppIntegrationsProcessMonitorListener.h"
#include "windows/AppIntegrationsModal/AppIntegrationsModal.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <mutex>

using namespace PopupTestSupport;

using ShownMainWindow::VisibleWindows;

namespace {

// Empty while no toast is up, so it can be polled until the expected text appears.
QString ToastMessage(const MainWindow &window)
{
    const auto toast = CurrentToast(window);
    return toast ? toast->message : QString();
}

} // namespace

class TestToolBarController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unboundControllerFallsBack();
    void unreadCountAddsUntilCleared();
    void streamIsAnnouncedOnlyWhenItChanges();
    void linkChecks_data();
    void linkChecks();
    void exitRoomTracksForgetsAndLeaves();
    void exitRoomWithoutRoomStillLeaves();
    void muteAllAsksTheRoomAndSaysSo();
    void appShareFailures_data();
    void appShareFailures();
    void appShareStartsOneBrowserAtATime();
    void stopSidecarsFreesAPendingStart();
    void answersAfterTheControllerIsGoneAreDropped();
    void detectedApplicationOpensAndClosesItsWindow();
    void listenerIsRegisteredOnceTheLoopTurns();
    void monitorReportsTheApplicationWindow();

private:
    std::unique_ptr<ToolBarController> BoundController();

    std::shared_ptr<MainWindow> window;
    // Made anew by init for each case, unlike the window.
    std::shared_ptr<LiveRoom> room;
};

void TestToolBarController::initTestCase()
{
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    // The service is started before init first asks it for the path of its events file.
    Corvanta::TelemetryService::Instance()->Init();
    window = ShownMainWindow::MakeReady();
    QVERIFY(window);
}

void TestToolBarController::init()
{
    QVERIFY(Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    // Undoes the latency a previous case may have set.
    Corvanta::Testing::SetLatencyMs(0);
    // The file collects events across cases; without it, a count of tracked events covers this
    // case alone.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    // The results are read and discarded, so that requests recorded by an earlier case are not
    // counted in this one.
    Corvanta::Testing::TakeStartedRemoteBrowsers();
    Corvanta::Testing::TakeDestroyedSidecars();
    Corvanta::Testing::TakeModerationRequests();
    QVERIFY(DismissToasts(*window));
    room = window->CreateRoom();
    // These values come back in the expectations: the ids and the room's name in telemetry, "Ada"
    // in the label of a started browser.
    room->GetDetails().SetUserId("me");
    room->GetDetails().SetUserDisplayName("Ada");
    room->GetDetails().SetRoomInformation("room-1", "hash-1");
    room->GetDetails().SetRoomName("Edit Bay");
}

void TestToolBarController::cleanup()
{
    // The room is null when init failed before making it; cleanup runs even then.
    if (room) {
        room->GetWindows().CloseAppIntegrationsModals();
        room->LeaveRoom();
    }
    room.reset();
    // Answers still on their way are awaited here, or they could raise a toast in the next case.
    SettleAnswers();
}

// Gives a controller bound to the shared window and this case's room. The caller owns it, and may
// destroy it early to test answers that come too late.
std::unique_ptr<ToolBarController> TestToolBarController::BoundController()
{
    auto controller = std::make_unique<ToolBarController>();
    controller->SetMainWindow(window);
    controller->SetStreamRoom(room);
    return controller;
}

// Each getter has a defined answer without a window or a room, and commands are harmless then.
void TestToolBarController::unboundControllerFallsBack()
{
    ToolBarController controller;
    QCOMPARE(controller.GetRoomMode(), 0);
    QCOMPARE(controller.GetSelectedLayout(), 2);
    QCOMPARE(controller.GetMaxThumbnailsCount(), 9);
    QVERIFY(!controller.IsActiveSpeakerLayout());
    QCOMPARE(controller.GetParticipantsWaitingCount(), 0);
    QVERIFY(!controller.GetRoomAccess());
    QVERIFY(!controller.GetMainDeviceStateController());
    QVERIFY(!controller.IsAdminMenuAvailable());
    QVERIFY(!controller.IsFullScreen());
    // True even here, because the flag only tells that no start is pending.
    QVERIFY(controller.CanStartRemoteApp());
    QVERIFY(controller.IsLodestarEnabled() && controller.IsElgatoEnabled() && !controller.IsFrameFeatureEnabled());
    // Commands without their objects do nothing.
    controller.SetSelectedLayout(1);
    controller.SetFullScreen(true);
    controller.SetRoomLocked(true);
    controller.startRemoteWebApp("Iconik", "https://app.iconik.io/");
    // Without a window there is no engine to mute the room through, and nothing says it was.
    controller.muteAll();
    // Waits first, so that a request sent by mistake would have been recorded by the time of the
    // checks.
    SettleAnswers();
    QVERIFY(Corvanta::Testing::TakeStartedRemoteBrowsers().empty());
    QVERIFY(Corvanta::Testing::TakeModerationRequests().empty());
    QVERIFY(!CurrentToast(*window));
}

void TestToolBarController::unreadCountAddsUntilCleared()
{
    ToolBarController controller;
    QSignalSpy changed(&controller, &ToolBarController::UnreadChatMessagesChanged);
    // Writing the property adds to the count: 3 and then 2 give 5. Only a write of 0 resets it.
    controller.setProperty("unreadChatMessages", 3);
    controller.setProperty("unreadChatMessages", 2);
    QCOMPARE(controller.GetUnreadChatMessages(), 5);
    controller.SetUnreadChatMessages(0);
    QCOMPARE(controller.GetUnreadChatMessages(), 0);
    controller.SetUnreadChatMessages(0);
    // Each of the four writes is announced, including the second 0, which changes nothing.
    QCOMPARE(changed.count(), 4);
}

void TestToolBarController::streamIsAnnouncedOnlyWhenItChanges()
{
    ToolBarController controller;
    QSignalSpy changed(&controller, &ToolBarController::StreamChanged);
    // Null over the initial null is no change, so it stays silent.
    controller.SetStream(nullptr);
    QCOMPARE(changed.count(), 0);
    const auto stream = std::make_shared<StreamItem>(room, "s1", Corvanta::StreamType::Participant,
                                                     Corvanta::StreamDirection::Incoming, "S", true, nullptr);
    controller.SetStream(stream);
    controller.SetStream(stream);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(controller.GetStreamObject(), stream.get());
    controller.SetStream(nullptr);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!controller.GetStreamObject());
}

// Both checks want the address to start, in exactly this case, with https and a known host; the
// rows vary one part at a time.
void TestToolBarController::linkChecks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("frameIO");
    QTest::addColumn<bool>("boxHubs");
    QTest::newRow("frame.io short link") << "https://f.io/AbC123" << true << false;
    QTest::newRow("frame.io review") << "https://app.frame.io/reviews/1234-5678" << true << false;
    QTest::newRow("frame.io other path") << "https://app.frame.io/projects/1" << false << false;
    QTest::newRow("frame.io without https") << "http://f.io/AbC123" << false << false;
    QTest::newRow("frame.io upper-case host") << "https://APP.frame.io/reviews/1" << false << false;
    QTest::newRow("frame.io upper-case scheme") << "HTTPS://f.io/x" << false << false;
    // Would pass if the dot of the host were taken as a wildcard.
    QTest::newRow("frame.io look-alike host") << "https://fXio/x" << false << false;
    // Would pass if the host did not have to be followed by a slash.
    QTest::newRow("frame.io host as prefix") << "https://f.io.example.com/x" << false << false;
    QTest::newRow("box hub") << "https://app.box.com/hubs/123456" << false << true;
    // The hub check looks at the beginning only: whatever follows "hubs" is accepted.
    QTest::newRow("box hubs anything after") << "https://app.box.com/hubsxyz?a=1" << false << true;
    QTest::newRow("box other path") << "https://app.box.com/folder/1" << false << false;
    QTest::newRow("box without https") << "http://app.box.com/hubs/1" << false << false;
    QTest::newRow("box link with leading text") << " https://app.box.com/hubs/1" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestToolBarController::linkChecks()
{
    QFETCH(QString, link);
    QFETCH(bool, frameIO);
    QFETCH(bool, boxHubs);
    ToolBarController controller;
    QCOMPARE(controller.isFrameIOReviewLinkValid(link), frameIO);
    QCOMPARE(controller.isBoxHubsLinkValid(link), boxHubs);
}

void TestToolBarController::exitRoomTracksForgetsAndLeaves()
{
    // Stored first, so that the checks at the end can see them blanked.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomId, "room-1");
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomHash, "hash-1");
    // QtTest runs the cases in the order they are declared, so no case that leads the shared
    // window to another view may come before this one.
    QCOMPARE(window->GetCurrentView(), MainWindow::ViewType::None);
    auto controller = BoundController();
    controller->exitRoom();
    // Not signed in, the way back to the dashboard passes through the log-in view.
    QTRY_COMPARE(window->GetCurrentView(), MainWindow::ViewType::Login);
    const auto events = TrackedEvents("room_left");
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0]["room_id"].toString(), QString("room-1"));
    QCOMPARE(events[0]["room_name"].toString(), QString("Edit Bay"));
    // With "unset" as fallback, an empty result means that the key is stored blank rather than
    // absent.
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomId, "unset"), std::string());
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomHash, "unset"), std::string());
}

void TestToolBarController::exitRoomWithoutRoomStillLeaves()
{
    auto gone = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    gone->GetDetails().SetRoomInformation("room-2", "hash-2");
    ToolBarController controller;
    controller.SetMainWindow(window);
    controller.SetStreamRoom(gone);
    // Drops this case's reference before the exit. The controller must not keep the room alive
    // itself, or a room_left event would be tracked for it.
    gone.reset();
    controller.exitRoom();
    QVERIFY(TrackedEvents("room_left").isEmpty());
}

void TestToolBarController::muteAllAsksTheRoomAndSaysSo()
{
    auto controller = BoundController();
    controller->muteAll();
    // The request is recorded before the event loop turns, whereas the toast has to be waited for.
    QCOMPARE(Corvanta::Testing::TakeModerationRequests(), std::vector<std::string>{"mute-all"});
    QTRY_COMPARE(ToastMessage(*window), QString("Room muted"));
}

// The failing column names the core call to refuse, if one is. A start that fails before the
// browser is requested leaves the availability alone (0 changes); one that fails afterwards takes
// it away and gives it back (2 changes).
void TestToolBarController::appShareFailures_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("sidecarsPerRoom");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("availabilityChanges");
    const QString notWeb = "App Share needs a web address starting with http:// or https://";
    // With 0 sidecars per room the limit is reached before the first start.
    QTest::newRow("limit reached") << "Iconik" << "https://app.iconik.io/" << "" << 0
                                   << QString::fromUtf8("You\u2019ve reached the maximum number of App Share streams")
                                   << 0;
    QTest::newRow("limit check fails") << "Iconik" << "https://app.iconik.io/"
                                       << "BackendAPIService.IsSidecarsLimitReached" << 2
                                       << "Failed to prepare App Share" << 0;
    QTest::newRow("browser start fails") << "Iconik" << "https://app.iconik.io/"
                                         << "RemoteAppService.StartRemoteBrowser" << 2 << "Failed to start Iconik" << 2;
    // The missing title leaves the toast ending in a space.
    QTest::newRow("browser start fails, no title") << "" << "https://app.iconik.io/"
                                                   << "RemoteAppService.StartRemoteBrowser" << 2 << "Failed to start "
                                                   << 2;
    // The limit is 2 in this and the next rows, so only the address can be what stops the start.
    QTest::newRow("local file") << "Web App" << "file:///etc/passwd" << "" << 2 << notWeb << 0;
    QTest::newRow("script") << "Web App" << "javascript:alert(1)" << "" << 2 << notWeb << 0;
    // The scheme alone is not enough: the address needs a host as well.
    QTest::newRow("no host") << "Web App" << "https://" << "" << 2 << notWeb << 0;
    QTest::newRow("plain text") << "Web App" << "app.iconik.io" << "" << 2 << notWeb << 0;
}

void TestToolBarController::appShareFailures()
{
    QFETCH(QString, title);
    QFETCH(QString, url);
    QFETCH(QString, failing);
    QFETCH(int, sidecarsPerRoom);
    QFETCH(QString, toast);
    QFETCH(int, availabilityChanges);
    QJsonObject data = DemoData();
    data["sidecarsPerRoom"] = sidecarsPerRoom;
    LoadDemoData(data);
    // Has to be armed before the start, since it applies to the next call of that name.
    if (!failing.isEmpty())
        Corvanta::Testing::FailNextCall(failing.toStdString(), "refused", "500", 500);
    auto controller = BoundController();
    QSignalSpy availability(controller.get(), &ToolBarController::CanStartRemoteAppChanged);
    controller->startRemoteWebApp(title, url);
    QTRY_COMPARE(ToastMessage(*window), toast);
    // The toast may come before the last answer; waiting on makes the count of changes final.
    SettleAnswers();
    QVERIFY(controller->CanStartRemoteApp());
    QCOMPARE(availability.count(), availabilityChanges);
    const auto started = Corvanta::Testing::TakeStartedRemoteBrowsers();
    QCOMPARE(started.size(), size_t(0));
}

void TestToolBarController::appShareStartsOneBrowserAtATime()
{
    // Keeps the first limit check unanswered while the second start is requested.
    Corvanta::Testing::SetLatencyMs(50);
    auto controller = BoundController();
    QSignalSpy availability(controller.get(), &ToolBarController::CanStartRemoteAppChanged);
    controller->startRemoteWebApp("", "https://app.iconik.io/review?id=7");
    controller->startRemoteWebApp("MediaSilo", "https://app.mediasilo.com/");
    // One change when the winning start takes the flag, one when it gives it back.
    QTRY_COMPARE(availability.count(), 2);
    SettleAnswers();
    QVERIFY(controller->CanStartRemoteApp());
    // Both limit checks run side by side on the core's pool: whichever answers first starts its browser,
    // and the other finds a start on its way.
    const auto started = Corvanta::Testing::TakeStartedRemoteBrowsers();
    QCOMPARE(started.size(), size_t(1));
    // The fields are the room, a label with the user's name, the application's name and the
    // address. Without a title the label falls back to "App Share" and the name to the host, here
    // app.iconik.io.
    const std::vector<std::string> either{"room-1|App Share | Ada|app.iconik.io|https://app.iconik.io/review?id=7",
                                          "room-1|MediaSilo | Ada|MediaSilo|https://app.mediasilo.com/"};
    QVERIFY2(std::find(either.begin(), either.end(), started.front()) != either.end(), started.front().c_str());
    // Still 2 after all answers: the start that lost never touched the flag, and it raises no
    // toast either.
    QCOMPARE(availability.count(), 2);
    QVERIFY(!CurrentToast(*window));
}

void TestToolBarController::stopSidecarsFreesAPendingStart()
{
    // Leaves time to stop the sidecars while the browser is still being started.
    Corvanta::Testing::SetLatencyMs(100);
    auto controller = BoundController();
    QSignalSpy availability(controller.get(), &ToolBarController::CanStartRemoteAppChanged);
    controller->startRemoteWebApp("Iconik", "https://app.iconik.io/");
    // The flag drops only once the limit check has answered, hence the wait.
    QTRY_VERIFY(!controller->CanStartRemoteApp());
    controller->stopSidecars();
    // Stopping frees the flag at once, without waiting for the start that is under way.
    QVERIFY(controller->CanStartRemoteApp());
    QCOMPARE(availability.count(), 2);
    SettleAnswers();
    // The request already sent still reaches the core; its answer must not change the flag a third
    // time.
    QCOMPARE(Corvanta::Testing::TakeStartedRemoteBrowsers().size(), size_t(1));
    SettleAnswers();
    QVERIFY(controller->CanStartRemoteApp());
    QCOMPARE(availability.count(), 2);
    QCOMPARE(Corvanta::Testing::TakeDestroyedSidecars(), std::vector<std::string>{"all:room-1"});
}

void TestToolBarController::answersAfterTheControllerIsGoneAreDropped()
{
    Corvanta::Testing::SetLatencyMs(50);
    // A refused check normally raises a toast, which makes a wrongly delivered answer visible
    // below.
    Corvanta::Testing::FailNextCall("BackendAPIService.IsSidecarsLimitReached", "refused", "500", 500);
    auto controller = BoundController();
    controller->startRemoteWebApp("Iconik", "https://app.iconik.io/");
    // Destroyed while the check is still on its way.
    controller.reset();
    SettleAnswers();
    // Runs what the first round of answers may have queued, before settling once more.
    QTest::qWait(0);
    SettleAnswers();
    QVERIFY(!CurrentToast(*window));
}

void TestToolBarController::detectedApplicationOpensAndClosesItsWindow()
{
    // Gets the same report as the bound controller but has no window or room; it is checked near
    // the end.
    ToolBarController unbound;
    unbound.GetIntegrationListener()->OnIntegrationStatesChanged({{0, 0}});
    auto controller = BoundController();
    QSignalSpy resolve(controller.get(), &ToolBarController::IsDaVinciResolveEnabledChanged);
    // A window of 0 counts as detected; only an absent entry does not.
    controller->GetIntegrationListener()->OnIntegrationStatesChanged({{0, 0}});
    // The report is picked up by a poll rather than passed on directly, so the effect has to be
    // awaited.
    QTRY_VERIFY(controller->IsDaVinciResolveEnabled());
    QVERIFY(!controller->IsAutodeskFlameEnabled());
    QTRY_COMPARE(VisibleWindows<AppIntegrationsModal>().size(), 1);
    QCOMPARE(VisibleWindows<AppIntegrationsModal>()[0]->GetIntegrationType(), 0);
    QCOMPARE(VisibleWindows<AppIntegrationsModal>()[0]->GetAppWindowHandle(), 0);
    // A change of state while detected opens nothing new; the other application gets its own window.
    controller->GetIntegrationListener()->OnIntegrationStatesChanged({{0, 3}, {1, 0}});
    QTRY_VERIFY(controller->IsAutodeskFlameEnabled());
    QTRY_COMPARE(VisibleWindows<AppIntegrationsModal>().size(), 2);
    // The order of the windows is not fixed, so the types are summed: 0 and 1 give 1, while two
    // windows of one type would give 0 or 2.
    QCOMPARE(VisibleWindows<AppIntegrationsModal>()[0]->GetIntegrationType() + VisibleWindows<AppIntegrationsModal>()[1]->GetIntegrationType(),
             1);
    // Type 0 is missing from this report, which means that its application is gone.
    controller->GetIntegrationListener()->OnIntegrationStatesChanged({{1, 0}});
    QTRY_VERIFY(!controller->IsDaVinciResolveEnabled());
    QTRY_COMPARE(VisibleWindows<AppIntegrationsModal>().size(), 1);
    QCOMPARE(VisibleWindows<AppIntegrationsModal>()[0]->GetIntegrationType(), 1);
    // Once on and once off: the change from 0 to 3 in between was not a flip.
    QCOMPARE(resolve.count(), 2);
    // Only a bound controller polls.
    QVERIFY(!unbound.IsDaVinciResolveEnabled());
    // Types other than the two integrations open nothing.
    controller->OnIsIntegrationEnabledChanged(2);
    QCOMPARE(VisibleWindows<AppIntegrationsModal>().size(), 1);
}

void TestToolBarController::listenerIsRegisteredOnceTheLoopTurns()
{
    // AddListener and RemoveListener return 1 when they change the list and 0 otherwise, so their
    // results tell whether the listener was registered.
    auto &monitor = AppIntegrationsProcessMonitor::Instance();
    std::shared_ptr<AppIntegrationsProcessMonitorListenerInterface> listener;
    {
        ToolBarController controller;
        listener = controller.GetIntegrationListener();
        QCoreApplication::processEvents();
        // Already registered by the controller, after one turn of the event loop.
        QCOMPARE(monitor.AddListener(listener), 0);
    }
    // The controller took its listener out when it was destroyed. The shared pointer keeps the
    // listener itself alive for this check.
    QCOMPARE(monitor.RemoveListener(listener.get()), 0);
    {
        // Gone before its registration ran: it never registers.
        ToolBarController controller;
        listener = controller.GetIntegrationListener();
    }
    // Lets the deferred registration run, if it still would, after its controller is gone.
    QCoreApplication::processEvents();
    QCOMPARE(monitor.RemoveListener(listener.get()), 0);
}

void TestToolBarController::monitorReportsTheApplicationWindow()
{
    // The mutex lets the case replace the list while the monitor reads it. The source shares
    // ownership of it, so it stays valid for as long as the monitor holds the source.
    struct Desktop {
        std::mutex mutex;
        std::vector<Platform::WindowRecord> windows;
    };
    auto desktop = std::make_shared<Desktop>();
    const auto show = [desktop](std::vector<Platform::WindowRecord> windows) {
        std::lock_guard lock(desktop->mutex);
        desktop->windows = std::move(windows);
    };
    auto &monitor = AppIntegrationsProcessMonitor::Instance();
    monitor.SetWindowSource([desktop] {
        std::lock_guard lock(desktop->mutex);
        return desktop->windows;
    });
    monitor.Enable();
    auto listener = std::make_shared<AppIntegrationsProcessMonitorListener>();
    // The first listener sets the enabled monitor running, and removing the last one stops it.
    QCOMPARE(monitor.AddListener(listener), 1);
    QVERIFY(monitor.IsRunning());
    // A state of -1 means not detected; otherwise the state is the handle of the application's
    // window.
    QTRY_COMPARE(listener->GetIntegrationState(0), -1);
    show({{"/opt/resolve/bin/resolve", "DaVinci Resolve - Grade", 0x2a00007}});
    QTRY_COMPARE(listener->GetIntegrationState(0), 0x2a00007);
    QCOMPARE(listener->GetIntegrationState(1), -1);
    show({});
    QTRY_COMPARE(listener->GetIntegrationState(0), -1);
    QCOMPARE(monitor.RemoveListener(listener.get()), 1);
    QVERIFY(!monitor.IsRunning());
    // The monitor is one instance for the whole process, so it is switched off and its window
    // source taken away again.
    monitor.Disable();
    monitor.SetWindowSource({});
}

int main(int argc, char **argv)
{
    // Written by hand so that the graphics API is chosen before the application object exists. The
    // test object is declared after the application and thus destroyed first, which releases its
    // window while the application is still alive.
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestToolBarController test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toolbarcontroller.moc"
