/*
 * Drives a shown main window through the demo room and checks what the user sees, and what reaches
 * the services, when room events arrive. The account, demo data and configuration are set through
 * static calls rather than on the window, so init sets them anew before it makes the window for
 * each row, and cleanup closes that window again. EnterLiveRoom takes it through the lobby to the
 * live view. From there a test raises an event through the testing hooks, a service's signal or
 * the room's core delegate, and waits for the resulting toast, dialog, overlay, request or
 * permission.
 */
#include "FireTimer.h"
#include "ShownMainWindow.h"
#include "LogCapture.h"

#include "components/LobbyView/LobbyController.h"
#include "components/ModalDialogs/RemoteControlDialogController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"
#include "windows/ScreenshareOverlay/ScreenshareOverlayView.h"
#include "SettingsKeys.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/ScreenshareSettings.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <set>
#include <thread>

using namespace ShownMainWindow;
using ViewType = MainWindow::ViewType;

namespace {

// Milliseconds. The waits end as soon as their condition holds, so a large limit costs time only
// when a test fails.
constexpr int Timeout = 15000;

// The demo room of data/liveroom.json, unlocked so that its lobby lets the user straight in; with
// `legacyRecorder` it records with the earlier recorder only.
std::string OpenRoomData(bool legacyRecorder = false)
{
    QFile file(QFINDTESTDATA("data/liveroom.json"));
    file.open(QIODevice::ReadOnly);
    QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray rooms = data["rooms"].toArray();
    QJsonObject room = rooms[0].toObject();
    room["locked"] = false;
    // The feature list is replaced, not extended, so whatever the legacy test needs has to stand
    // in this array.
    if (legacyRecorder)
        room["features"] = QJsonArray{28, 7};
    // Qt's JSON accessors return copies, so the edited room has to go back into the array and the
    // array back into the document; without both steps the edits would be lost.
    rooms[0] = room;
    data["rooms"] = rooms;
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

// Heading and message in one string, so that one comparison covers both: "Error" and "Room
// connection failed" give "Error – Room connection failed". An empty string means that no toast is
// showing, which the tests for silence rely on.
QString ToastText(const MainWindow &window)
{
    QQuickItem *toast = window.GetToastNotifier() ? window.GetToastNotifier()->GetCurrent() : nullptr;
    return toast ? toast->property("heading").toString() + " – " + toast->property("message").toString() : QString();
}

// The properties of the newest event of that name in the telemetry file.
QJsonObject LastEvent(const QString &name)
{
    QFile file(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    // An unreadable file gives an empty object, so the caller's comparisons see empty strings and
    // fail there.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject found;
    // Each line is parsed on its own. The empty piece after the last newline yields an object
    // without an event name and matches nothing. The loop runs on after a match, so the last
    // matching line wins.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event["event"].toString() == name)
            found = event["properties"].toObject();
    }
    return found;
}

// How many connections a signal has; the count is kept from everyone but the sender.
struct ConnectionCount : QObject {
    // QObject::receivers is protected. Naming it through a derived class is allowed and still
    // yields a pointer to a QObject member, which can then be called on a sender of any class. The
    // signal must be given in the SIGNAL() form.
    static int Of(const QObject *sender, const char *signal) { return (sender->*(&ConnectionCount::receivers))(signal); }
};

} // namespace

class tst_LiveRoomEvents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lobbyEntry_data();
    void lobbyEntry();
    void roomEvents_data();
    void roomEvents();
    void sessionEndRemovesTheOthers();
    void controlRequestsAskTheUser();
    void legacyRecorderStartsQuietly();
    void ownScreenShareOpensItsOverlay();

private:
    // The window on the demo room's live view; null when it did not get there.
    std::shared_ptr<LiveRoom> EnterLiveRoom(RoomMode mode = RoomMode::Conference);

    // Empty outside the span from init to cleanup. The tests reach the room through it with
    // lock(), so they must check the result.
    std::shared_ptr<MainWindow> window;
};

void tst_LiveRoomEvents::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase skips the whole class, so no window is attempted without a device.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    // Telemetry has to run before a room is entered, because lobbyEntry reads the room_entered
    // event back from its file.
    Corvanta::TelemetryService::Instance()->Init();
}

void tst_LiveRoomEvents::init()
{
    Corvanta::Testing::LoadDemoDataJson(OpenRoomData());
    Corvanta::Testing::SetLatencyMs(0);
    // The email and name come back in lobbyEntry as the room's user details, so changing them here
    // means changing the comparisons there.
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    // Removed rather than set to false, so that readers fall back to their default whatever an
    // earlier row or run has stored.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomsStreamOnlyMode);
    window = MakeReady();
    QVERIFY(window);
}

void tst_LiveRoomEvents::cleanup()
{
    // The window is null when MakeReady gave none.
    if (window)
        window->close();
    window.reset();
    // Taken for its side effect: taking empties the list, so requests of this row cannot turn up
    // in the next one.
    Corvanta::Testing::TakeModerationRequests();
    // Runs the event loop so that deferred deletions and queued calls left by the closed window
    // are handled before the next init.
    QTest::qWait(50);
}

// Failure is reported as null because QVERIFY returns without a value and cannot be used in a
// function that returns one. Callers must check the result before they use the room.
std::shared_ptr<LiveRoom> tst_LiveRoomEvents::EnterLiveRoom(RoomMode mode)
{
    window->LoadLobbyView("live-hash", mode, true);
    // Reaching the view and receiving the streams are waited for separately, each with its own
    // limit, so a failure can take up to 30 seconds.
    if (!QTest::qWaitFor([&] { return window->GetCurrentView() == ViewType::LiveRoom; }, Timeout))
        return nullptr;
    // The shared pointer handed to the caller keeps the room alive even after an event has sent
    // the window back to the dashboard.
    auto room = window->GetRoom().lock();
    // Ann's camera and screen, Bob's placeholder and the local camera.
    if (!room || !QTest::qWaitFor([&] { return room->GetStreams().size() == 4; }, Timeout))
        return nullptr;
    return room;
}

void tst_LiveRoomEvents::lobbyEntry_data()
{
    QTest::addColumn<bool>("enterWhenReady");
    // The mode travels as an int, and lobbyEntry casts it back to RoomMode.
    QTest::addColumn<int>("mode");
    QTest::newRow("waits for the user") << false << int(RoomMode::Conference);
    QTest::newRow("enters when ready") << true << int(RoomMode::Conference);
    QTest::newRow("enters a stream-only room") << true << int(RoomMode::StreamOnly);
}

void tst_LiveRoomEvents::lobbyEntry()
{
    QFETCH(bool, enterWhenReady);
    QFETCH(int, mode);
    // Capturing starts before the lobby loads, so the connection message cannot be missed.
    LogCapture log;
    window->LoadLobbyView("live-hash", static_cast<RoomMode>(mode), enterWhenReady);
    auto room = window->GetRoom().lock();
    QVERIFY(room);
    // A QPointer becomes null when its object is destroyed, which is how the check further down
    // sees that the lobby is gone.
    QPointer<LobbyController> lobby = MainWindowRoomHost::Of(*room)->GetLobbyController();
    QVERIFY(lobby);
    QVERIFY(MainWindowRoomHost::Of(*room)->GetMainDeviceSettingsController());
    QCOMPARE(room->GetDetails().GetUserEmail(), std::string("me@example.com"));
    QCOMPARE(room->GetUserDisplayName(), std::string("Me Myself"));

    if (!enterWhenReady) {
        QCOMPARE(lobby->GetViewState(), int(LobbyController::Lobby));
        QTRY_VERIFY(room->IsInitialized());
        // An initialised room alone must not move the window on; the pause gives an unwanted entry
        // time to show before the view is checked.
        QTest::qWait(200);
        QCOMPARE(window->GetCurrentView(), ViewType::Lobby);
        // The user's own press enters.
        lobby->requestEnterRoom();
    } else {
        QCOMPARE(lobby->GetViewState(), int(LobbyController::LoadingRoom));
    }
    QTRY_VERIFY_WITH_TIMEOUT(window->GetCurrentView() == ViewType::LiveRoom, Timeout);
    QTRY_VERIFY2(!lobby, "the live room replaces the lobby");
    QCOMPARE(log.Count(3, "Successfully connected"), 1);

    // A later initialisation of the same room asks nothing more.
    emit room->InitCompleted();
    QTest::qWait(200);
    QCOMPARE(log.Count(3, "Successfully connected"), 1);

    // Earlier rows may have written the same event, so the newest one is the one that belongs to
    // this entry.
    const QJsonObject entered = LastEvent("room_entered");
    QCOMPARE(entered["room_id"].toString(), QString("room-live"));
    QCOMPARE(entered["room_name"].toString(), QString("Live Room"));
    QCOMPARE(entered["stream_only"].toBool(), mode == int(RoomMode::StreamOnly));
    QVERIFY(room->GetMainDeviceStateController());
    QVERIFY(MainWindowRoomHost::Of(*room)->GetPushToTalkHandler());
}

void tst_LiveRoomEvents::roomEvents_data()
{
    // The event text picks the branch in roomEvents. A filled toast or modal column is waited for;
    // when both are empty, the test checks that no toast appears.
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("modal");

    QTest::newRow("muted by admin") << "mute" << "Info – The room admin muted you" << "";
    QTest::newRow("kicked") << "kick" << "" << "kickedFromRoomModal";
    QTest::newRow("session ended") << "session ended" << "" << "roomSessionEndedModal";
    QTest::newRow("connection lost") << "connection failed" << "Error – Room connection failed" << "";
    QTest::newRow("Apple TV approved") << "tv approved" << "Success – Your Apple TV is connected" << "";
    QTest::newRow("Apple TV denied") << "tv denied" << "Request denied – Please check with your room admin" << "";
    // What the view shows of each recording status; status 1 only in rooms of the current recorder.
    QTest::newRow("recording idle") << "recording 0" << "" << "";
    QTest::newRow("recording starting")
        << "recording 1" << "Info – Recording is starting soon: Just a moment, we're starting up your recording"
        << "";
    QTest::newRow("recording stopping") << "recording 2" << "" << "";
    QTest::newRow("recording started")
        << "recording 3" << "Success – Recording has started: We're rolling — your recording has started" << "";
    QTest::newRow("secure recording") << "recording 4" << "" << "";
    QTest::newRow("recording 5") << "recording 5" << "" << "";
    QTest::newRow("recording failed")
        << "recording 6"
        << "Error – Recording has failed to start: It's taking longer than expected to start your recording. "
           "Please cancel and try again, or contact support for help."
        << "";
}

void tst_LiveRoomEvents::roomEvents()
{
    QFETCH(QString, event);
    QFETCH(QString, toast);
    QFETCH(QString, modal);
    auto room = EnterLiveRoom();
    QVERIFY(room);
    // Entering the room may raise toasts of its own. They get time to appear and are dismissed, so
    // that a later toast belongs to the event under test.
    QTest::qWait(300);
    window->GetToastNotifier()->DismissCurrent();

    if (event == "mute") {
        Corvanta::Testing::MuteLocalUserByAdmin();
    } else if (event == "kick") {
        Corvanta::Testing::KickLocalUser();
    } else if (event == "session ended") {
        emit room->GetServices().GetModerationService()->RoomSessionEnded();
    } else if (event == "connection failed") {
        Corvanta::Testing::FailRoomConnection();
    } else if (event.startsWith("tv")) {
        // The TV service answers on its own thread, and a room set up twice hears it once.
        const auto tv = Corvanta::Backend::AppleTVServiceClient::Instance();
        const char *approvedSignal = SIGNAL(OnDeviceLoginApproved(std::string, bool));
        const char *requestedSignal = SIGNAL(OnDeviceLoginRequested(std::string, std::string));
        // ToastText sees only the current toast and would not reveal a second connection, so the
        // connections are counted before and after CompleteInit runs again. They must be above
        // zero first, or equal counts would prove nothing.
        const int approvedConnections = ConnectionCount::Of(tv.get(), approvedSignal);
        const int requestedConnections = ConnectionCount::Of(tv.get(), requestedSignal);
        QVERIFY(approvedConnections > 0 && requestedConnections > 0);
        room->CompleteInit();
        QCOMPARE(ConnectionCount::Of(tv.get(), approvedSignal), approvedConnections);
        QCOMPARE(ConnectionCount::Of(tv.get(), requestedSignal), requestedConnections);
        // Joining at once keeps the variables captured by reference valid for the thread. Work
        // that is queued to the GUI thread runs only when the waits below turn the event loop.
        std::thread([&] { emit tv->OnDeviceLoginApproved("code", event == "tv approved"); }).join();
    } else {
        const auto recording = room->GetServices().GetRecordingManager();
        QVERIFY(recording);
        QSignalSpy changed(&room->GetRecording(), &RoomRecording::StatusChanged);
        // The status is the second word of the event: "recording 6" gives "6" and so status 6. The
        // count is compared without waiting, so the room has to pass the status on within the
        // emit, once, even for statuses that show nothing.
        emit recording->RecordingStatusChanged(static_cast<Corvanta::RecordingStatus>(event.section(' ', 1).toInt()));
        QCOMPARE(changed.count(), 1);
    }

    if (!toast.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(ToastText(*window), toast, Timeout);
    if (!modal.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(IsOpen(DialogIn(*window, modal.toLatin1().constData())), Timeout);
        // Events with a dialog also end the stay in the room, so the window has to be back on the
        // dashboard.
        QTRY_VERIFY_WITH_TIMEOUT(window->GetCurrentView() == ViewType::Dashboard, Timeout);
    }
    if (toast.isEmpty() && modal.isEmpty()) {
        // The absence of a toast cannot be waited for, so a fixed time passes before the check.
        QTest::qWait(300);
        QCOMPARE(ToastText(*window), QString());
    }
}

void tst_LiveRoomEvents::sessionEndRemovesTheOthers()
{
    auto room = EnterLiveRoom();
    QVERIFY(room);

    // Participants come and go through the room engine.
    Corvanta::Testing::AddRoomParticipant(
        R"({"userId": "u-c", "displayName": "Cy", "streams": [{"type": 0, "coreId": "camera"}]})");
    // The stream id is made of type, user and core id: type 0, "u-c" and "camera" give
    // "0:u-c:camera".
    QTRY_VERIFY_WITH_TIMEOUT(room->GetStream("0:u-c:camera"), Timeout);
    Corvanta::Testing::RemoveRoomParticipant("u-c");
    QTRY_VERIFY_WITH_TIMEOUT(!room->GetStream("0:u-c:camera"), Timeout);

    // Empties the list, so that what is found later comes from the session end alone.
    Corvanta::Testing::TakeModerationRequests();
    // The ids given here are those who stay. Ann's "u-a" is not among them, so her camera is the
    // one to be removed.
    emit room->GetServices().GetModerationService()->RoomEndSessionAccepted({"me", "u-b"});
    QTRY_COMPARE_WITH_TIMEOUT(
        ToastText(*window),
        QString("Success – Session successfully ended. All non-admin participants have been removed."), Timeout);
    // The others get a moment first: nothing is asked of the service until the delay ends.
    auto *delay = room->findChild<QTimer *>(QStringLiteral("sessionEndKickTimer"));
    QVERIFY(delay && delay->isActive());
    QVERIFY(Corvanta::Testing::TakeModerationRequests().empty());
    // Fires the timer by hand instead of sitting through the delay.
    FireTimer(*delay);
    std::vector<std::string> kicks;
    // Each take empties the list, so requests are gathered across polls; otherwise those seen by
    // one poll would be lost to the next. The later comparison uses sets, so order and repeats do
    // not matter.
    const auto collect = [&] {
        const auto more = Corvanta::Testing::TakeModerationRequests();
        kicks.insert(kicks.end(), more.begin(), more.end());
        return !kicks.empty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(collect(), Timeout);
    // Ann's camera only: Bob stays, content streams are never removed.
    QCOMPARE(std::set<std::string>(kicks.begin(), kicks.end()), std::set<std::string>{"kick:0:u-a:camera"});
}

void tst_LiveRoomEvents::controlRequestsAskTheUser()
{
    auto room = EnterLiveRoom();
    QVERIFY(room);
    auto *dialogs = window->GetRemoteControlDialogController();
    QVERIFY(dialogs);
    // The handler is a shared instance that outlives the window, so permissions granted here have
    // to be withdrawn before the test ends.
    const auto handler = Corvanta::RemoteInputHandler::Instance();

    room->GetCoreDelegate()->RequestControlPermission("app-1", "u-a");
    dialogs->acceptPermissionRequest();
    QTRY_VERIFY(handler->HasControlPermission("u-a"));
    // The user still holds the permission from the first request, so this shows that a denial also
    // takes back an earlier grant.
    room->GetCoreDelegate()->RequestControlPermission("app-1", "u-a");
    dialogs->denyPermissionRequest();
    QTRY_VERIFY(!handler->HasControlPermission("u-a"));

    // Somebody without a stream is asked about as "Unknown".
    LogCapture log;
    room->GetCoreDelegate()->RequestControlPermission("app-1", "stranger");
    QVERIFY(log.Contains(1, "No name found for user stranger"));
    dialogs->acceptPermissionRequest();
    QTRY_VERIFY(handler->HasControlPermission("stranger"));
    handler->RevokeControlPermission("stranger");
}

void tst_LiveRoomEvents::legacyRecorderStartsQuietly()
{
    // Replaces the data loaded by init. It has to happen before the room is entered, since the
    // room's features come from it.
    Corvanta::Testing::LoadDemoDataJson(OpenRoomData(true));
    auto room = EnterLiveRoom();
    QVERIFY(room);
    QTest::qWait(300);
    window->GetToastNotifier()->DismissCurrent();
    QSignalSpy changed(&room->GetRecording(), &RoomRecording::StatusChanged);
    emit room->GetServices().GetRecordingManager()->RecordingStatusChanged(Corvanta::RecordingStatus::Starting);
    // The status still reaches the room's recording state; only the toast is left out for this
    // recorder.
    QCOMPARE(changed.count(), 1);
    QTest::qWait(300);
    QCOMPARE(ToastText(*window), QString());
    // The next status does show its toast, so the silence before it was not due to a broken path
    // from the recorder to the notifier.
    emit room->GetServices().GetRecordingManager()->RecordingStatusChanged(Corvanta::RecordingStatus::Recording);
    QTRY_COMPARE(ToastText(*window),
                 QString("Success – Recording has started: We're rolling — your recording has started"));
}

void tst_LiveRoomEvents::ownScreenShareOpensItsOverlay()
{
    auto room = EnterLiveRoom();
    QVERIFY(room);
    QVERIFY(VisibleWindows<ScreenshareOverlayView>().isEmpty());
    const auto manager = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    // Acts as the engine for one outgoing screen share and returns its id. The manager gets the
    // stream before the delegate announces it, so its settings can already be found under that id
    // when the room reacts.
    const auto publish = [&](const std::string &coreId, std::optional<Corvanta::ScreenshareSettings> screenshare) {
        const std::string id =
            Corvanta::StreamIdentifier(Corvanta::StreamType::Screenshare, room->GetUserId(), coreId).ToString(true);
        Corvanta::OutgoingStreamSettings settings{1, "My screen"};
        settings.screenshare = screenshare;
        const auto capture = std::make_shared<Corvanta::StreamCapture>(1);
        manager->AddStream(std::make_shared<Corvanta::OutgoingStream>(id, capture, settings));
        room->GetCoreDelegate()->OutgoingStreamAdded(capture, id, "My screen");
        return id;
    };

    // Without the settings of a screen share the engine gives nothing to show the overlay for.
    const std::string bare = publish("bare", std::nullopt);
    QTRY_VERIFY(room->GetStream(bare));
    QTest::qWait(100);
    QVERIFY(VisibleWindows<ScreenshareOverlayView>().isEmpty());

    Corvanta::ScreenshareParameters source;
    source.sourceKind = 1;
    source.sourceId = 42;
    publish("window", Corvanta::ScreenshareSettings(source));
    QTRY_COMPARE(VisibleWindows<ScreenshareOverlayView>().size(), 1);
    // The source id given above, 42, has to arrive unchanged as the overlay's capture target.
    QCOMPARE(VisibleWindows<ScreenshareOverlayView>().first()->GetCaptureTarget(), 42);
    room->GetWindows().CloseAllScreenshareOverlays();
    QTRY_VERIFY(VisibleWindows<ScreenshareOverlayView>().isEmpty());
    // The manager belongs to the shared VideoRoom instance, so streams left in it would outlast
    // this test.
    manager->RemoveAllStreams();
}

QTEST_MAIN(tst_LiveRoomEvents)
#include "tst_liveroomevents.moc"
