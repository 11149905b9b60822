/*
 * Checks the window that stands beside an integrated application and publishes that application's
 * picture, and on request a capture card's, into a room. Some tests drive an
 * AppIntegrationsController directly under a bare root item, while others open the
 * AppIntegrationsModal over a plain window that plays the application. JoinRoom prepares demo
 * data, account and event file before it joins, and cleanup leaves the room again after each test
 * or row. The application window is shared by the whole run, the room lasts for one test, and the
 * demo data can be exchanged in the middle of a test to make a card come or go.
 */
#include "ShownMainWindow.h"
#include "TelemetryEvents.h"

#include "SettingsKeys.h"
#include "components/StreamModals/DeckLink/DeckLinkSettingsController.h"
#include "utils/StreamEnumerationNames.h"
#include "room/LiveRoom.h"
#include "windows/AppIntegrationsModal/AppIntegrationsController.h"
#include "windows/AppIntegrationsModal/AppIntegrationsModal.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QBackingStore>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QRasterWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Corvanta::StreamType;

namespace {

// The id and name are written into the demo data and expected back from the settings and the
// telemetry events, so both sides have to use these constants.
constexpr int CardId = 4;
constexpr auto CardName = "DeckLink Duo 2 (1)";

// The integrated application's window: a plain window of the test in one colour.
class ApplicationWindow : public QRasterWindow {
public:
    explicit ApplicationWindow(const QRect &geometry)
    {
        // Without a frame the window's position is the corner of its contents, so the modal's
        // place can be computed from the geometry given here.
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(geometry);
    }
    // winId() creates the native window if there is none yet, so the handle can be had before the
    // window is shown.
    int Handle() const { return static_cast<int>(winId()); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor("#2060c0")); }
};

// The live room's demo data, with one capture card or none.
std::string RoomData(bool withCard)
{
    // The path is fixed at build time from the source directory, so the test does not depend on
    // the directory it is started in.
    QFile file(QStringLiteral(CORVANTA_SOURCE_DIR "/tests/gui/room/data/liveroom.json"));
    file.open(QIODevice::ReadOnly);
    QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    // With a card the "deckLink" member is set, replacing one that may be there. Without it the
    // file's data is passed on as it stands.
    if (withCard)
        data["deckLink"] = QJsonObject{{"devices", QJsonArray{QJsonObject{{"id", CardId}, {"name", CardName}}}}};
    return QJsonDocument(data).toJson().toStdString();
}

// Asks the core for its outgoing streams instead of the controller for its state, so the tests can
// compare what is really published with what the controller claims.
std::vector<std::string> Published(StreamType type)
{
    return Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStreamIdsOfType(type);
}

// The view's root as the window builds it: the controller with the capture-card settings beside it.
struct View {
    // The settings are created and named before the controller. Without them the pointer stays
    // null, which is the case withoutDeckLinkSettingsOnlyTheScreenShare looks at. Both objects are
    // children of root and are deleted with it.
    explicit View(bool withDeckLinkSettings)
    {
        if (withDeckLinkSettings) {
            settings = new DeckLinkSettingsController(&root);
            settings->setObjectName(QStringLiteral("deckLinkSettingsController"));
        }
        controller = new AppIntegrationsController(&root);
    }
    QQuickItem root;
    DeckLinkSettingsController *settings = nullptr;
    AppIntegrationsController *controller = nullptr;
};

} // namespace

class TestAppIntegrations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void publishAndStop_data();
    void publishAndStop();
    void deckLinkChoiceFollowsTheCards();
    void withoutDeckLinkSettingsOnlyTheScreenShare();

    void visibilityStep_data();
    void visibilityStep();
    void sitsBesideTheApplication_data();
    void sitsBesideTheApplication();
    void minimiseAndRestoreFollowTheApplication();
    void viewStartsAndStopsTheShare();
    void settingsSummaryEntriesStandApart();
    void closesWhenTheApplicationGoes();

private:
    void JoinRoom(bool withCard);
    // The window over the application in front, in a joined room, once its view is loaded; null
    // when it does not load.
    AppIntegrationsModal *OpenInRoom(bool withCard);

    // Created once in initTestCase and left in place by the tests. Those that need a window at
    // another position, or one to switch to, create their own.
    std::unique_ptr<ApplicationWindow> application;
    // Set by JoinRoom and emptied by cleanup. It stays null in tests that open the modal without a
    // room.
    std::shared_ptr<LiveRoom> room;
};

void TestAppIntegrations::initTestCase()
{
    // Comes before the first JoinRoom, which asks the service for the path of its event file.
    Corvanta::TelemetryService::Instance()->Init();
    Corvanta::Testing::SetLocalConnectivityStatsIntervalMs(0);
    application = std::make_unique<ApplicationWindow>(QRect(200, 150, 640, 400));
    application->show();
    QVERIFY(QTest::qWaitForWindowExposed(application.get()));
}

void TestAppIntegrations::cleanupTestCase()
{
    // Destroys the window while the application object still exists, which a QWindow needs.
    application.reset();
}

void TestAppIntegrations::cleanup()
{
    // The room is null when a test never joined or has already left by itself. Otherwise the
    // windows are closed first, while the room they work with is still joined, and the reference
    // is dropped last.
    if (room) {
        room->GetWindows().CloseAppIntegrationsModals();
        room->LeaveRoom();
        Corvanta::VideoRoom::Instance()->Terminate();
    }
    room.reset();
}

void TestAppIntegrations::JoinRoom(bool withCard)
{
    // The demo data has to be in place before the room is created and started, as the joined room
    // and the capture cards come from it.
    Corvanta::Testing::LoadDemoDataJson(RoomData(withCard));
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    // Removes a stored value, so that a setting left by an earlier run cannot change how the room
    // is joined.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomsStreamOnlyMode);
    // The events are counted exactly, one or two starts for instance, so those of earlier rows
    // must be gone.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    // The host is installed before the room is initialised, and the core gets the room's delegate
    // before the room's own Init runs.
    MainWindowRoomHost::Install({}, *room);
    Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
    room->Init();
    auto start = room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25});
    // A cancelled future is finished as well, so the end is awaited first and cancellation is
    // ruled out after it.
    QTRY_VERIFY(start.isFinished());
    QVERIFY(!start.isCanceled());
    room->Connect();
    // The local stream is the sign that the room has been joined. Connect() returning is not
    // enough for the tests that publish.
    QTRY_VERIFY(room->GetLocalStream());
}

// Returns null when the application window does not become active or the view does not load in
// time, so callers check the result before they use it.
AppIntegrationsModal *TestAppIntegrations::OpenInRoom(bool withCard)
{
    JoinRoom(withCard);
    // The modal goes down when neither the application nor the modal itself is in front, so the
    // application has to be active before the modal opens.
    application->requestActivate();
    if (!QTest::qWaitForWindowActive(application.get()))
        return nullptr;
    // The wait runs the event loop, in which the modal may be deleted. The QPointer turns null
    // then, and each round checks it before asking for the controller.
    QPointer<AppIntegrationsModal> modal =
        AppIntegrationsModal::Open(application->Handle(), room, Corvanta::VideoRoom::Instance(), 0);
    // The controller is there once the view has loaded. The limit of 30 seconds replaces the much
    // shorter default of qWaitFor.
    if (!QTest::qWaitFor([&] { return modal && modal->GetController(); }, 30000))
        return nullptr;
    return modal;
}

void TestAppIntegrations::publishAndStop_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("withCard");
    QTest::addColumn<bool>("deckLinkStream");
    QTest::addColumn<bool>("ndiDialog");
    QTest::newRow("screen share") << int(StreamType::Screenshare) << false << false << false;
    // A card being present is not enough: with the screen share chosen, no DeckLink stream may
    // appear.
    QTest::newRow("screen share chosen over a card") << int(StreamType::Screenshare) << true << false << false;
    QTest::newRow("with DeckLink") << int(StreamType::DeckLink) << true << true << false;
    // Choosing NDI still publishes the screen share, and in addition one stream_dialog_opened
    // event is expected.
    QTest::newRow("followed by NDI") << int(StreamType::NDI) << false << false << true;
}

void TestAppIntegrations::publishAndStop()
{
    QFETCH(int, selected);
    QFETCH(bool, withCard);
    QFETCH(bool, deckLinkStream);
    QFETCH(bool, ndiDialog);
    JoinRoom(withCard);
    View view(true);
    AppIntegrationsController &controller = *view.controller;
    // The spy has to exist before Init, or a report arriving early would be missed and the wait
    // below would run out.
    QSignalSpy cards(view.settings, &DeckLinkSettingsController::DevicesReady);
    controller.Init(room, Corvanta::VideoRoom::Instance(), application->Handle(), 0);
    // The cards are reported on the core's thread.
    QTRY_VERIFY(cards.count() > 0);
    // Set after the cards have been reported, because a card present at the start selects DeckLink
    // by itself and would overwrite the row's choice.
    controller.SetSelectedStreamType(selected);
    // Connected just before the start, so the count stands for this test's changes: 1 once the
    // share runs, 2 after it has stopped.
    QSignalSpy screenShare(&controller, &AppIntegrationsController::IsCapturingScreenShareChanged);

    controller.startStream();
    QTRY_COMPARE(Published(StreamType::Screenshare).size(), size_t(1));
    QTRY_COMPARE(Published(StreamType::DeckLink).size(), size_t(deckLinkStream ? 1 : 0));
    // Polls by hand, so the controller's state can be checked straight after the streams appear,
    // whatever its own timing.
    controller.PollCaptureStates();
    QVERIFY(controller.IsCapturingScreenShare());
    QCOMPARE(screenShare.count(), 1);
    QCOMPARE(controller.IsCapturingDeckLink(), deckLinkStream);
    QCOMPARE(TrackedEvents("stream_dialog_opened").size(), ndiDialog ? 1 : 0);

    // One start event for each stream, the window's share first.
    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), deckLinkStream ? 2 : 1);
    const QJsonObject &share = events[0];
    // Ties the event to the stream that is really published, not just to some stream of the right
    // type.
    QCOMPARE(share["stream_id"].toString(), QString::fromStdString(Published(StreamType::Screenshare).front()));
    QCOMPARE(share["room_id"].toString(), QStringLiteral("room-live"));
    QCOMPARE(share["stream_type"].toString(), QStringLiteral("Screen"));
    QCOMPARE(share["video_source_name"].toString(), QStringLiteral("DaVinci Resolve"));
    QCOMPARE(share["min_bitrate"].toInt(), 1000000);
    QCOMPARE(share["resolution"].toString(), QStringLiteral("1080p"));
    // The window's picture carries no sound, and only a card's stream names its display mode.
    QVERIFY(!share.contains("audio_ch_layout"));
    QVERIFY(!share.contains("decklink_display_mode"));
    if (deckLinkStream) {
        const QJsonObject &card = events[1];
        QCOMPARE(card["stream_type"].toString(), QStringLiteral("DeckLink"));
        QCOMPARE(card["video_source_name"].toString(), QString::fromLatin1(CardName));
        QCOMPARE(card["audio_source_name"].toString(), QString::fromLatin1(CardName));
        QCOMPARE(card["min_bitrate"].toInt(), 1000000);
        // The settings hold the bit rate in thousands and the event holds it in single bits: a
        // setting of 20000 is expected as 20000000.
        QCOMPARE(card["max_bitrate"].toInt(), view.settings->GetBitRate() * 1000);
        QCOMPARE(card["decklink_display_mode"].toString(),
                 QString::fromStdString(DeckLinkDisplayModeToString(Corvanta::DeckLinkDisplayMode::HD1080p2398)));
    }

    controller.stopStream();
    QTRY_VERIFY(Published(StreamType::Screenshare).empty());
    QTRY_VERIFY(Published(StreamType::DeckLink).empty());
    controller.PollCaptureStates();
    // The stream is gone from the core by now, so one poll must be enough for the controller to
    // notice.
    QVERIFY(!controller.IsCapturingScreenShare());
    QCOMPARE(screenShare.count(), 2);
    // The capture card's state is awaited, not expected at once as the screen share's is.
    QTRY_VERIFY(!controller.IsCapturingDeckLink());
}

void TestAppIntegrations::deckLinkChoiceFollowsTheCards()
{
    JoinRoom(true);
    View view(true);
    AppIntegrationsController &controller = *view.controller;
    controller.Init(room, Corvanta::VideoRoom::Instance(), application->Handle(), 1);
    // A card present at the start is chosen by itself, once the core has reported it.
    QTRY_VERIFY(controller.IsDeckLinkAvailable());
    // Nothing in this test has chosen a stream type so far, so the value comes from the card's
    // arrival alone.
    QCOMPARE(controller.GetSelectedStreamType(), int(StreamType::DeckLink));
    QCOMPARE(view.settings->GetDeviceIDSelected(), CardId);
    QSignalSpy selection(&controller, &AppIntegrationsController::SelectedStreamTypeChanged);
    // Setting the value already held must not send the change signal. The spy was connected after
    // the automatic choice and therefore starts at 0.
    controller.SetSelectedStreamType(int(StreamType::DeckLink));
    QCOMPARE(selection.count(), 0);

    // The last card goes: back to the screen share; it comes back: DeckLink again.
    Corvanta::Testing::LoadDemoDataJson(RoomData(false));
    // New demo data does not make the cards change by itself. The manager has to look again, and
    // the result is then awaited.
    Corvanta::DeckLinkManager::Instance()->Rescan();
    QTRY_VERIFY(!controller.IsDeckLinkAvailable());
    QCOMPARE(controller.GetSelectedStreamType(), int(StreamType::Screenshare));
    Corvanta::Testing::LoadDemoDataJson(RoomData(true));
    Corvanta::DeckLinkManager::Instance()->Rescan();
    QTRY_COMPARE(controller.GetSelectedStreamType(), int(StreamType::DeckLink));
    // Two changes in all: from DeckLink to the screen share when the card went, and back when it
    // returned. A third would mean the selection had passed through some other value.
    QCOMPARE(selection.count(), 2);
    // Each start of the preview is at once followed by its stop.
    QVERIFY(!view.settings->IsIntegrationVideoViewRunning());
}

void TestAppIntegrations::withoutDeckLinkSettingsOnlyTheScreenShare()
{
    // The data does contain a card, so DeckLink is unavailable here because the settings object is
    // missing, not for want of hardware.
    JoinRoom(true);
    View view(false);
    AppIntegrationsController &controller = *view.controller;
    // Connected before Init, which is expected to announce the room's name exactly once.
    QSignalSpy name(&controller, &AppIntegrationsController::RoomNameChanged);
    controller.Init(room, Corvanta::VideoRoom::Instance(), application->Handle(), 0);
    QVERIFY(!controller.IsDeckLinkAvailable());
    QVERIFY(!controller.IsCapturingDeckLink());
    QCOMPARE(controller.GetSelectedStreamType(), int(StreamType::Screenshare));
    QCOMPARE(controller.GetRoomName(), QStringLiteral("Live Room"));
    QCOMPARE(name.count(), 1);
    // Without its room the controller names none and polls nothing.
    room->LeaveRoom();
    Corvanta::VideoRoom::Instance()->Terminate();
    // Drops the test's own reference after leaving the room. cleanup then finds no room and does
    // not repeat these steps.
    room.reset();
    QVERIFY(controller.GetRoomName().isEmpty());
    // Polling without a room must simply come back and leave the share marked as not running.
    controller.PollCaptureStates();
    QVERIFY(!controller.IsCapturingScreenShare());
}

void TestAppIntegrations::visibilityStep_data()
{
    // The first six columns are passed to DecideVisibility in this order, and the last three are
    // the step it must return.
    QTest::addColumn<bool>("foreground");
    QTest::addColumn<bool>("windowed");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("showNormal");
    QTest::addColumn<bool>("showMinimized");
    QTest::addColumn<bool>("clearRequest");
    // The application is in front while the window is down and the user did not ask for that, so
    // it is brought back.
    QTest::newRow("application comes to the front") << true << false << true << false << false << false << true << false << false;
    QTest::newRow("application stays in front") << true << true << false << false << false << false << false << false << false;
    // Neither the application nor the window is in front and no menu is open, so the window goes
    // down with the application.
    QTest::newRow("user switches away") << false << true << false << false << false << false << false << true << false;
    QTest::newRow("already minimised") << false << false << true << false << false << false << false << false << false;
    // A click into the window takes the front place from the application. Without the active flag
    // the window would vanish under the user's hand.
    QTest::newRow("user clicked into the window") << false << true << false << true << false << false << false << false << false;
    // An open menu can take the activation from the window as well, so it counts like the window
    // being active.
    QTest::newRow("menu open") << false << true << false << false << true << false << false << false << false;
    // Differs from the first row in the request alone: the user's wish to keep the window down
    // outweighs the application being in front.
    QTest::newRow("minimised by the user") << true << false << true << false << false << true << false << false << false;
    // A normal window with the request still set means the user has brought it back. The request
    // is cleared, or the next return of the application would find it still in force.
    QTest::newRow("restored by the user") << true << true << false << false << false << true << false << false << true;
    // The request survives while the user is elsewhere, so coming back to the application does not
    // raise the window.
    QTest::newRow("user minimised, then went away") << false << false << true << false << false << true << false << false << false;
}

void TestAppIntegrations::visibilityStep()
{
    QFETCH(bool, foreground);
    QFETCH(bool, windowed);
    QFETCH(bool, minimised);
    QFETCH(bool, active);
    QFETCH(bool, popup);
    QFETCH(bool, requested);
    // The decision takes plain flags and needs no window, which makes combinations testable that
    // are hard to bring about on a real desktop.
    const auto step = AppIntegrationsModal::DecideVisibility(foreground, windowed, minimised, active, popup, requested);
    // QTEST compares the value with the column of that name in the current row.
    QTEST(step.showNormal, "showNormal");
    QTEST(step.showMinimized, "showMinimized");
    QTEST(step.clearMinimizeRequested, "clearRequest");
}

void TestAppIntegrations::sitsBesideTheApplication_data()
{
    QTest::addColumn<QRect>("geometry");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("middle") << QRect(300, 200, 800, 500);
    QTest::newRow("top-left corner") << QRect(screen.topLeft(), QSize(700, 500));
    // QRect::right() is the last column inside the rectangle, not the one after it. On a screen
    // from 0 to 1919 the window starts at 1519 and ends at 1918, so it lies within the screen.
    // bottom() in the next row works alike.
    QTest::newRow("right edge") << QRect(screen.right() - 400, 300, 400, 300);
    QTest::newRow("bottom edge") << QRect(100, screen.bottom() - 200, 600, 200);
    // No space is left beside the application here, so the modal is expected on top of it, at the
    // same offset.
    QTest::newRow("whole screen") << screen;
}

void TestAppIntegrations::sitsBesideTheApplication()
{
    QFETCH(QRect, geometry);
    ApplicationWindow app(geometry);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    // Opened without a room, since placing the window needs none.
    QPointer<AppIntegrationsModal> modal =
        AppIntegrationsModal::Open(app.Handle(), {}, Corvanta::VideoRoom::Instance(), 0);
    // The offset from the application's corner is the same in each row, also at the screen's
    // edges. For the first row that is (300, 200) plus Offset, and after the move below (320, 210)
    // plus Offset.
    QTRY_COMPARE(modal->position(), geometry.topLeft() + AppIntegrationsModal::Offset);
    // It moves with the application, which the user did not drag it away from.
    app.setPosition(geometry.topLeft() + QPoint(20, 10));
    QTRY_COMPARE(modal->position(), geometry.topLeft() + QPoint(20, 10) + AppIntegrationsModal::Offset);
    // Moves made while following the application must not be taken for the user dragging the
    // window away, which would end the following.
    QVERIFY(!modal->IsDetached());
    modal->close();
    // Waits for the deletion while the application window still exists, as that window is
    // destroyed at the end of this test.
    QTRY_VERIFY(modal.isNull());
}

void TestAppIntegrations::minimiseAndRestoreFollowTheApplication()
{
    // A second window to take the activation, standing for another program.
    ApplicationWindow other(QRect(1000, 600, 200, 200));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    application->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(application.get()));
    QPointer<AppIntegrationsModal> modal =
        AppIntegrationsModal::Open(application->Handle(), {}, Corvanta::VideoRoom::Instance(), 0);
    QTRY_COMPARE(modal->visibility(), QWindow::Windowed);
    // The window stays above the application it belongs to while that application is in front.
    QTRY_VERIFY(modal->flags().testFlag(Qt::WindowStaysOnTopHint));

    // The user goes to another program: the window goes down with the application.
    other.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(modal->visibility(), QWindow::Minimized);
    // The flag is taken away again on the way down, so the window does not claim a place above the
    // other program.
    QVERIFY(!modal->flags().testFlag(Qt::WindowStaysOnTopHint));
    // And comes back with it.
    application->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(application.get()));
    QTRY_COMPARE(modal->visibility(), QWindow::Windowed);
    modal->close();
    QTRY_VERIFY(modal.isNull());
}

void TestAppIntegrations::viewStartsAndStopsTheShare()
{
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    QPointer<AppIntegrationsModal> modal = OpenInRoom(false);
    QVERIFY(modal);
    AppIntegrationsController *controller = modal->GetController();
    QCOMPARE(controller->GetAppWindowHandle(), application->Handle());
    QCOMPARE(controller->GetRoomName(), QStringLiteral("Live Room"));
    auto *button = controller->findChild<QQuickItem *>(QStringLiteral("enterRoomButton"));
    QVERIFY(button);
    // No card is in the data, so the button offers the screen share alone.
    QCOMPARE(button->property("actionText").toString(), QStringLiteral("Start stream with screenshare only"));
    auto *chip = controller->findChild<QQuickItem *>(QStringLiteral("integrationNameChip"));
    QVERIFY(chip);
    QCOMPARE(chip->property("chipText").toString(), QStringLiteral("DAVINCI RESOLVE"));

    // The minimise button keeps the window down while the application stays in front.
    controller->minimizeWindow();
    QCOMPARE(modal->visibility(), QWindow::Minimized);
    QVERIFY(controller->IsMinimizeRequested());
    // Runs one following step by hand instead of waiting for the next. The application is still in
    // front, so it is the request that keeps the window down, as in the row "minimised by the
    // user".
    modal->FollowApplication();
    QCOMPARE(modal->visibility(), QWindow::Minimized);
    // Bringing the window back without the controller leaves the request set. The following step
    // then sees a normal window and clears it.
    modal->showNormal();
    modal->FollowApplication();
    QVERIFY(!controller->IsMinimizeRequested());

    // One button starts and stops. Its signal and its state property are both called clicked: the
    // signal is emitted here, and the property tells whether the share runs. The test waits for
    // that property before the second click, which otherwise might not be taken as a stop.
    QMetaObject::invokeMethod(button, "clicked");
    QTRY_COMPARE(Published(StreamType::Screenshare).size(), size_t(1));
    QTRY_VERIFY(button->property("clicked").toBool());
    QMetaObject::invokeMethod(button, "clicked");
    QTRY_VERIFY(Published(StreamType::Screenshare).empty());
    QTRY_VERIFY(!button->property("clicked").toBool());
    // Closing the window leaves nothing of it behind.
    modal->close();
    QTRY_VERIFY(modal.isNull());
}

// With a card, each column of the settings summary shows two entries, one under the other, each in
// the column's width; the card's settings keep inside the panel.
void TestAppIntegrations::settingsSummaryEntriesStandApart()
{
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    QPointer<AppIntegrationsModal> modal = OpenInRoom(true);
    QVERIFY(modal);
    AppIntegrationsController *controller = modal->GetController();
    // The summary's second entries belong to the card, so they are looked at once the card has
    // been chosen.
    QTRY_COMPARE(controller->GetSelectedStreamType(), int(StreamType::DeckLink));
    auto *summary = controller->findChild<QQuickItem *>(QStringLiteral("selectedSettings"));
    QVERIFY(summary);
    const QList<QQuickItem *> columns = summary->childItems();
    QCOMPARE(columns.size(), 3);
    for (QQuickItem *column : columns) {
        QList<QQuickItem *> entries;
        // childItems() also returns hidden children, which take no part in what the user sees.
        for (QQuickItem *entry : column->childItems())
            if (entry->isVisible())
                entries << entry;
        QCOMPARE(entries.size(), 2);
        // The second entry may not begin before the first one ends: with the first at 0 and 20
        // high, 20 is the smallest position allowed. It is awaited because the layout may still be
        // settling.
        QTRY_VERIFY2(entries[1]->y() >= entries[0]->y() + entries[0]->height(),
                     qPrintable(QStringLiteral("%1 under %2 + %3")
                                    .arg(entries[1]->y()).arg(entries[0]->y()).arg(entries[0]->height())));
        // An entry pressed below its natural height would have its text cut off or running into
        // its neighbour. Half a pixel is allowed for rounding.
        for (QQuickItem *entry : entries)
            QVERIFY(entry->height() >= entry->implicitHeight() - 0.5);
    }

    // The capture card's settings, shown in place of the summary, keep inside the panel with a margin.
    auto *settings = controller->findChild<QQuickItem *>(QStringLiteral("deckLinkSettingsController"));
    QVERIFY(settings);
    settings->setProperty("visible", true);
    QQuickItem *device = nullptr;
    // Assigns and tests in one expression, so the search is repeated until the form has been
    // built, and the box found is kept for the checks below.
    QTRY_VERIFY((device = controller->findChild<QQuickItem *>(QStringLiteral("deviceComboBox"))) != nullptr);
    // The form opens on what the summary shows: the card and its input, not empty boxes.
    QCOMPARE(device->property("currentText").toString(), QString(CardName));
    for (const char *name : {"connectionTypeComboBox", "displayModeComboBox", "pixelFormatComboBox",
                             "videoRangeComboBox", "colorPresetComboBox"}) {
        auto *box = settings->findChild<QQuickItem *>(QLatin1String(name));
        QVERIFY2(box, name);
        QVERIFY2(!box->property("currentText").toString().isEmpty(), name);
    }
    // The summary's label and the box in the form must show the same display mode, or the form
    // would open on a different choice from the one in force.
    QCOMPARE(settings->findChild<QQuickItem *>(QStringLiteral("displayModeComboBox"))->property("currentText").toString(),
             settings->property("displayModeLabel").toString());
    auto *panel = controller->findChild<QQuickItem *>(QStringLiteral("integrationsModal"));
    QVERIFY(panel);
    const QList<QQuickItem *> boxes = settings->findChildren<QQuickItem *>();
    // The property fillHalfWidth marks the form's boxes among all the nested items. Items without
    // it, and hidden ones, are passed over.
    for (QQuickItem *box : boxes) {
        if (!box->property("fillHalfWidth").isValid() || !box->isVisible())
            continue;
        // Takes the box's right edge into the panel's coordinates, so nesting does not matter. In
        // a panel 600 wide, an edge at 575.5 is the furthest allowed.
        const QPointF right = box->mapToItem(panel, QPointF(box->width(), 0));
        // The settings' own left margin, kept on the right too.
        QTRY_VERIFY2(right.x() <= panel->width() - 25 + 0.5,
                     qPrintable(box->property("boxTitle").toString() + QStringLiteral(" ends at %1").arg(right.x())));
    }
    modal->close();
    QTRY_VERIFY(modal.isNull());
}

void TestAppIntegrations::closesWhenTheApplicationGoes()
{
    JoinRoom(false);
    // Opens the window through the room instead of AppIntegrationsModal::Open, so the host has to
    // keep track of it under the index 0.
    room->GetWindows().OpenAppIntegrationsModal(application->Handle(), 0);
    QPointer<AppIntegrationsModal> modal = MainWindowRoomHost::Of(*room)->GetWindowHost().GetAppIntegrationsModal(0);
    QVERIFY(modal);
    QCOMPARE(modal->GetAppWindowHandle(), application->Handle());
    room->GetWindows().CloseAppIntegrationsModal(0);
    // Closing may have deleted the window already or merely hidden it, and either will do at this
    // point. The deletion itself is awaited next.
    QVERIFY(!modal || !modal->isVisible());
    QTRY_VERIFY(modal.isNull());
    // The host must have forgotten the window too, and not hand out one that is gone.
    QVERIFY(!MainWindowRoomHost::Of(*room)->GetWindowHost().GetAppIntegrationsModal(0));
}

// The tests need a CorvantaApp, so main is written out. The graphics API is selected before that
// object is created, and the test object is destroyed before it.
int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestAppIntegrations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appintegrations.moc"
