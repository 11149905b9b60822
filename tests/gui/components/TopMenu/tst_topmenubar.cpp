/*
 * Loads a TopMenuBar from a small inline QML host into a window, then points and clicks at its
 * items and compares their properties. Tests usually start with Open, which builds a live room,
 * fills in its details, loads the view and binds the controller found in the QML to that room;
 * later changes to the room or the controller must then show up in the items. The members view,
 * room and bar carry this state between the helpers, and cleanup drops them between tests. The
 * VideoRoom singleton, the demo data and the stored configuration outlive a single test, so
 * changing them can affect the tests that run afterwards.
 */
#include "BrowserSpy.h"
#include "RoomAccessOf.h"
#include "QmlViewFixture.h"
#include "SettingsKeys.h"

#include "components/ConnectivityPanel/ConnectivityPanelController.h"
#include "components/TopMenu/TopMenuController.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/Backend/ConnectivityStatsClient.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Testing.h>

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <QTest>

#include <set>

namespace {

// The live room's placement of the bar: across the top of a wider item.
const QByteArray host = R"(
import QtQuick
import gui
Item {
    width: 1200
    height: 400
    TopMenuBar {
        anchors.left: parent.left
        anchors.right: parent.right
    }
}
)";

} // namespace

// The bar's documents in a window: what shows for which room, the dropdowns and their entries.
class TestTopMenuBar : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it creates the application object, which is early enough for Qt
    // Quick to see the variables.
    static void initMain()
    {
        // The software renderer draws the window without a GPU.
        qputenv("QT_QUICK_BACKEND", "software");
        // The tooltips and several dropdowns here open when the pointer enters an item, so hover
        // must be on whatever the platform's default is.
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    }

private slots:
    // QTest runs init and cleanup around each test function, and around each row of a data-driven
    // one.
    void init();
    void cleanup();

    void unboundBar();
    void modeDecidesConnectionAndDeviceSettings();
    void participantChipFollowsCountAndLayout();
    void recordingExplanation_data();
    void recordingExplanation();
    void linkDropdownEntries_data();
    void linkDropdownEntries();
    void roomNameDropdownFollowsPermissions();
    void longRoomNameShowsTooltip();
    void connectionFigures();
    void connectionFiguresFromTheDemoRoom();
    void connectionDropdownPins();
    void helpMenu();
    void hidingSlidesTheBarUp();

private:
    // The bar bound to a fresh room with that access and mode (or to none); false when it did not load.
    bool Open(std::shared_ptr<RoomAccess> access, RoomMode mode = RoomMode::Conference, bool bind = true);
    // Finds an item of the loaded document by its objectName. It goes through view, so Open must
    // have succeeded first.
    QQuickItem *Item(const char *objectName) const { return view->Find(objectName); }
    // For what is not a QQuickItem: popups, dropdowns and tooltips are plain QObjects in Qt Quick
    // Controls, as is the animation of the copy entry.
    QObject *Object(const char *objectName) const { return view->Find<QObject>(objectName); }
    // A failed check inside OpenPopup or PointAt marks the test as failed but returns only from
    // the helper, so the caller's next lines still run.
    void OpenPopup(const char *objectName) const;
    void PointAt(const char *objectName) const;

    // Owns the window and the QML objects in it, including the one bar points to. Null outside
    // Open and cleanup, except in the demo room test, which creates its own.
    std::unique_ptr<QmlViewFixture> view;
    // Kept here after binding so that a test can change the room's details and watch the bar
    // follow.
    std::shared_ptr<LiveRoom> room;
    // Borrowed from the QML tree in view and valid only as long as that lives. The controller is
    // itself a visual item, so its width, y and state can be read directly.
    TopMenuController *bar = nullptr;
};

void TestTopMenuBar::init()
{
    // QTest forgets these patterns when a test function ends, so they are registered anew each
    // time. A matching warning from the documents then fails the test even if all comparisons
    // hold.
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
}

void TestTopMenuBar::cleanup()
{
    // The view goes first, so that the QML bindings and the controller are gone while the room
    // they read from still exists. bar pointed into the view and is cleared for the same reason.
    view.reset();
    room.reset();
    bar = nullptr;
}

// Reports failure by its result because QVERIFY can only return from a void function; callers wrap
// the call in QVERIFY instead. Calling it twice in one test needs a cleanup in between.
bool TestTopMenuBar::Open(std::shared_ptr<RoomAccess> access, RoomMode mode, bool bind)
{
    // Each LiveRoom made here wraps the same VideoRoom singleton, so a new room does not mean a
    // new engine.
    room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    MainWindowRoomHost::Install({}, *room);
    room->GetDetails().SetRoomInformation("room-7", "hash-7");
    room->GetDetails().SetRoomName("Grading suite");
    room->GetDetails().SetRoomOwner("Olga");
    room->GetDetails().SetUserId("device-1");
    room->GetDetails().SetUserDisplayName("Ann");
    room->GetDetails().SetUserEmail("ann@example.com");
    // The mode stays as given, because CompleteInit, which would decide it from the access, is not
    // called here.
    room->GetDetails().SetRoomMode(mode);
    // The access must be in place before Init, which chooses the room's recorder by it.
    room->GetDetails().SetRoomAccess(std::move(access));
    room->Init();
    view = std::make_unique<QmlViewFixture>();
    if (!view->Load(host))
        return false;
    bar = view->Find<TopMenuController>("topMenuController");
    if (!bar)
        return false;
    // Binding comes after loading, so the items start from their unbound values and reach the
    // room's values through the controller's change signals. With bind false they stay at the
    // unbound ones.
    if (bind)
        bar->SetStreamRoom(room);
    return true;
}

void TestTopMenuBar::OpenPopup(const char *objectName) const
{
    QObject *popup = Object(objectName);
    QVERIFY(popup);
    QMetaObject::invokeMethod(popup, "open");
    // The opened property turns true only when the enter transition has finished, hence the wait.
    QTRY_VERIFY(popup->property("opened").toBool());
}

void TestTopMenuBar::PointAt(const char *objectName) const
{
    QQuickItem *item = Item(objectName);
    QVERIFY(item);
    // Layouts place their items while polishing. Without this wait the point computed below could
    // come from an outdated position.
    QQuickTest::qWaitForPolish(view->window.get());
    // By way of an empty spot below the bar: a move to where the pointer already is enters nothing.
    QTest::mouseMove(view->window.get(), QPoint(1, view->window->height() - 1));
    // The middle of the item, turned from its own coordinates into those of the window.
    QTest::mouseMove(view->window.get(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

void TestTopMenuBar::unboundBar()
{
    // The room exists and has the names "Grading suite" and "Ann", but it is not bound, so the
    // empty texts below show that nothing reaches the bar by another way.
    QVERIFY(Open(RoomAccessOf({}, {}), RoomMode::Conference, false));
    QCOMPARE(Item("roomNameText")->property("text").toString(), QString());
    QCOMPARE(Item("userNameText")->property("text").toString(), QString());
    QVERIFY(!Item("participantChip")->isVisible());
    QVERIFY(!Item("dndMarker")->isVisible());
    QVERIFY(!Item("recordingButton")->isEnabled());
    QCOMPARE(Object("recordingTooltip")->property("text").toString(),
             QStringLiteral("Your room admin has disabled recordings"));
    // Without a room the mode reads as a conference.
    QVERIFY(Item("connectionButton")->isVisible());
}

void TestTopMenuBar::modeDecidesConnectionAndDeviceSettings()
{
    for (const RoomMode mode : {RoomMode::Conference, RoomMode::StreamOnly}) {
        QVERIFY(Open(RoomAccessOf({}, {}), mode));
        const bool conference = mode == RoomMode::Conference;
        QCOMPARE(Item("connectionButton")->isVisible(), conference);
        // Items in a closed popup count as invisible whatever their own setting. Opening it first
        // makes the stream-only round meaningful, where the device settings must be hidden in an
        // open dropdown.
        OpenPopup("userDropdown");
        QCOMPARE(Item("deviceSettingsItem")->isVisible(), conference);
        QCOMPARE(Item("deviceSettingsDivider")->isVisible(), conference);
        QCOMPARE(Item("userEmailText")->property("footerText").toString(), QStringLiteral("ann@example.com"));
        QCOMPARE(Item("userDeviceIdText")->property("footerText").toString(), QStringLiteral("device-1"));
        // Open sets no authentication type, so there is nothing for this row to show.
        QVERIFY(!Item("userAuthTypeText")->isVisible());
        // QTest calls cleanup only after the whole function, so each round drops its own window
        // and room. The extra call at the end finds null pointers and does nothing.
        cleanup();
    }
}

void TestTopMenuBar::participantChipFollowsCountAndLayout()
{
    QVERIFY(Open(RoomAccessOf({}, {})));
    QVERIFY(!Item("participantChip")->isVisible());
    const std::string id = Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "peer", "camera").ToString(true);
    // Added to the room directly, without a capture and without an engine behind it. The count
    // goes from 0, where the chip is hidden, to 1.
    room->AddStream(std::make_shared<StreamItem>(room, id, Corvanta::StreamType::Participant,
                                                 Corvanta::StreamDirection::Incoming, "peer", true, nullptr));
    QTRY_VERIFY(Item("participantChip")->isVisible());
    QCOMPARE(Item("participantChip")->property("chipText").toString(), QStringLiteral("1"));

    // The active-speaker layout hides the count.
    bar->setProperty("visibleCounter", false);
    QVERIFY(!Item("participantChip")->isVisible());
    // This manager is reached through the VideoRoom singleton, which cleanup does not touch, so it
    // is shut down here.
    Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown();
}

// The three refusing rows each break exactly one condition while the others hold, so the expected
// text must name that one. For example, "recording off" still grants the permission and lacks only
// the feature.
void TestTopMenuBar::recordingExplanation_data()
{
    QTest::addColumn<QList<int>>("features");
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::newRow("recording off") << QList<int>{} << true << false << "Your room admin has disabled recordings";
    QTest::newRow("no privilege") << QList<int>{RoomAccess::Recording} << false << false
                                  << "You do not have recording privileges";
    QTest::newRow("forensic watermark") << QList<int>{RoomAccess::Recording, RoomAccess::ForensicWatermark} << true
                                        << false << "Sessions with forensic watermarking can't be recorded.";
    QTest::newRow("allowed") << QList<int>{RoomAccess::Recording} << true << true << "";
}

void TestTopMenuBar::recordingExplanation()
{
    QFETCH(QList<int>, features);
    QFETCH(bool, permitted);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    const std::set<int> permissions = permitted ? std::set<int>{RoomAccess::Record} : std::set<int>{};
    // The iterators are not ints, so the inner braces pick the range constructor of std::set and
    // not its initializer list.
    QVERIFY(Open(RoomAccessOf({features.begin(), features.end()}, permissions)));
    QCOMPARE(Item("recordingButton")->isEnabled(), enabled);
    QCOMPARE(Object("recordingTooltip")->property("text").toString(), text);
    // An enabled button has an empty explanation, so there is no tooltip to wait for.
    if (enabled)
        return;
    // Pointing at the disabled button explains why.
    PointAt("recordingButton");
    QTRY_VERIFY(Object("recordingTooltip")->property("opened").toBool());
}

void TestTopMenuBar::linkDropdownEntries_data()
{
    QTest::addColumn<bool>("isPublic");
    QTest::addColumn<QString>("copyText");
    QTest::addColumn<QString>("copyIcon");
    QTest::addColumn<bool>("singleUse");
    // Both rows grant the invite permission, so the single-use entry is missing here because the
    // room is public and for no other reason.
    QTest::newRow("public") << true << "Copy Public room URL" << "share.svg" << false;
    QTest::newRow("private") << false << "Copy room URL" << "lock.svg" << true;
}

void TestTopMenuBar::linkDropdownEntries()
{
    QFETCH(bool, isPublic);
    QFETCH(QString, copyText);
    QFETCH(QString, copyIcon);
    QFETCH(bool, singleUse);
    QVERIFY(Open(RoomAccessOf({}, {InvitePermission}, isPublic)));
    PointAt("linkButton");
    // Pointing alone opens this dropdown; no click is sent.
    QTRY_VERIFY(Object("linkDropdown")->property("opened").toBool());
    QQuickItem *copy = Item("copyLinkItem");
    QCOMPARE(copy->property("buttonText").toString(), copyText);
    // Only the end of the address is compared, for example "/filled/lock.svg", so the test does
    // not depend on where the icons are stored.
    QVERIFY(copy->property("buttonIcon").toString().endsWith("/filled/" + copyIcon));
    QCOMPARE(Item("specialInviteItem")->isVisible(), singleUse);

    // The click shows the check mark on the entry, whatever the copy gives.
    QTest::mouseMove(view->window.get(), copy->mapToScene(QPointF(copy->width() / 2, copy->height() / 2)).toPoint());
    view->Click(copy);
    QObject *animation = Object("copyLinkAnimation");
    // The click starts the animation at once, so this needs no wait; the icon changes later in its
    // course and is polled for.
    QVERIFY(animation->property("running").toBool());
    QTRY_VERIFY(copy->property("buttonIcon").toString().endsWith("check_in_a_circle.svg"));
}

void TestTopMenuBar::roomNameDropdownFollowsPermissions()
{
    for (const bool mayUpdate : {false, true}) {
        const std::set<int> permissions = mayUpdate ? std::set<int>{UpdateRoomPermission} : std::set<int>{};
        // The room is private in both rounds, and the multi-factor feature is there for the room
        // type text checked below.
        QVERIFY(Open(RoomAccessOf({RoomAccess::MfaRequired}, permissions)));
        QCOMPARE(Item("roomSettingsButton")->isEnabled(), mayUpdate);
        // Pointing at the disabled gear says why it does nothing.
        PointAt("roomSettingsButton");
        if (!mayUpdate) {
            QTRY_VERIFY(Object("roomSettingsTooltip")->property("opened").toBool());
            QCOMPARE(Object("roomSettingsTooltip")->property("text").toString(),
                     QStringLiteral("You do not have privileges to change this room's settings"));
        } else {
            // A popup is visible from the moment it starts to open, before opened turns true, so
            // this also rules out a tooltip that is still fading in.
            QVERIFY(!Object("roomSettingsTooltip")->property("visible").toBool());
        }
        PointAt("roomNameText");
        QTRY_VERIFY(Object("roomNameDropdown")->property("opened").toBool());
        QCOMPARE(Item("roomSettingsItem")->property("isActiveItem").toBool(), mayUpdate);
        // Inactive in both rounds: the permission to update the room does not activate this entry.
        QVERIFY(!Item("roomAccessItem")->property("isActiveItem").toBool());
        // The two parts come from the private room and its multi-factor feature, and are joined
        // without a space.
        QCOMPARE(Item("roomTypeText")->property("footerText").toString(), QStringLiteral("PrivateMFA"));
        QCOMPARE(Item("roomOwnerText")->property("footerText").toString(), QStringLiteral("Olga"));
        cleanup();
    }
}

void TestTopMenuBar::longRoomNameShowsTooltip()
{
    QVERIFY(Open(RoomAccessOf({}, {})));
    QObject *tooltip = Object("roomNameTooltip");
    PointAt("roomNameText");
    // "Grading suite" fits, so pointing at it brings up no tooltip.
    QVERIFY(!Item("roomNameText")->property("truncated").toBool());
    QVERIFY(!tooltip->property("visible").toBool());

    // The name changes while the room is bound, so the text must follow without binding again.
    room->GetDetails().SetRoomName(std::string(200, 'w'));
    QTRY_VERIFY(Item("roomNameText")->property("truncated").toBool());
    // The name may take a quarter of the bar at most: 300 for a bar 1200 wide.
    QVERIFY(Item("roomNameText")->width() <= bar->width() / 4);
    // The pointer already rests on the name. PointAt leaves it and comes back, so the item is
    // entered again now that its text is cut off.
    PointAt("roomNameText");
    QTRY_VERIFY(tooltip->property("visible").toBool());
    QCOMPARE(tooltip->property("text").toString(), QString(200, 'w'));
}

void TestTopMenuBar::connectionFigures()
{
    QVERIFY(Open(RoomAccessOf({}, {})));
    OpenPopup("connectionDropdown");
    const auto value = [this](const char *name) { return Item(name)->property("footerText").toString(); };
    // Nothing measured yet: every figure with a unit reads "--".
    for (const char *name : {"downloadText", "uploadText", "roundTripText", "jitterText"})
        QCOMPARE(value(name), QStringLiteral("--"));

    auto *panel = view->Find<ConnectivityPanelController>("topMenuConnectionController");
    QVERIFY(panel);
    // Bits per second, shown in millions with three decimals: 12345678 / 1000000 = 12.345678,
    // which rounds to 12.346.
    panel->SetDownloadBitrate(12345678);
    // Zero is a measured value and reads "0.000 Mbps", unlike a figure that has not been measured.
    panel->SetUploadBitrate(0);
    panel->SetRoundTripTime(20);
    panel->SetJitter(3);
    QCOMPARE(value("downloadText"), QStringLiteral("12.346 Mbps"));
    QCOMPARE(value("uploadText"), QStringLiteral("0.000 Mbps"));
    QCOMPARE(value("roundTripText"), QStringLiteral("20 ms"));
    QCOMPARE(value("jitterText"), QStringLiteral("3 ms"));
    // A negative time stands for no measurement, so the text goes back from "20 ms" to "--".
    panel->SetRoundTripTime(-1);
    QCOMPARE(value("roundTripText"), QStringLiteral("--"));
}

// The demo room measures what its streams carry and reports the local connection: the dropdown's
// figures turn from "--" into what the room measured, through the top menu's local stream.
void TestTopMenuBar::connectionFiguresFromTheDemoRoom()
{
    // Read from the source tree through a path fixed at build time, so the test needs that tree
    // when it runs.
    QFile data(QStringLiteral(CORVANTA_SOURCE_DIR "/tests/gui/room/data/liveroom.json"));
    QVERIFY(data.open(QIODevice::ReadOnly));
    Corvanta::Testing::LoadDemoDataJson(data.readAll().toStdString());
    // The account's identifier "me" returns in localId below; the two must agree or the local
    // stream is never found.
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    // A stream-only visit of an earlier test would make this visit stream-only too.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomsStreamOnlyMode);
    // Open is not used here: it fills in the details by hand, while this room gets its content by
    // being started and connected.
    room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    MainWindowRoomHost::Install({}, *room);
    // Hands the room's delegate to the engine before the room itself is initialised.
    Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
    room->Init();
    // The room reports when the test says so, not on its beat of the wall clock.
    Corvanta::Testing::SetLocalConnectivityStatsIntervalMs(0);
    // Set up before the first check that could return early, so the room is left and the engine
    // terminated on each way out from here. It runs before cleanup resets room, so the pointer is
    // still valid.
    const auto leave = qScopeGuard([this] {
        room->LeaveRoom();
        Corvanta::VideoRoom::Instance()->Terminate();
        Corvanta::Testing::SetLocalConnectivityStatsIntervalMs(2000);
    });
    view = std::make_unique<QmlViewFixture>();
    QVERIFY(view->Load(host));
    bar = view->Find<TopMenuController>("topMenuController");
    QVERIFY(bar);
    OpenPopup("connectionDropdown");

    // The start is answered asynchronously. QTRY_VERIFY keeps the event loop running while it
    // polls, which a blocking wait would not do.
    auto start = room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25});
    QTRY_VERIFY(start.isFinished());
    // A cancelled start can count as finished too, so it is ruled out separately.
    QVERIFY(!start.isCanceled());
    room->Connect();
    bar->SetStreamRoom(room);
    const std::string localId =
        Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "me", "camera").ToString(true);
    // Both appear some time after Connect, and the next line needs the local stream to exist.
    QTRY_VERIFY(room->GetServices().GetConnectivityStatsClient() && room->GetStream(localId));
    bar->SetStream(room->GetStream(localId));
    const auto value = [this](const char *name) { return Item(name)->property("footerText").toString(); };
    QCOMPARE(value("downloadText"), QStringLiteral("--"));
    QCOMPARE(value("uploadText"), QStringLiteral("--"));

    // Pictures came in from a member and went out from the local camera before the room measures.
    QTRY_VERIFY(Corvanta::Testing::GetFramesDelivered("0:u-a:camera") > 1
                && Corvanta::Testing::GetFramesDelivered(localId) > 1);
    // Asks for one report now. The frames awaited above must come first, or the rates could be
    // zero.
    Corvanta::Testing::ReportLocalConnectivityStats();
    QTRY_VERIFY(value("downloadText") != QStringLiteral("--"));
    // Matches a text such as "12.346 Mbps" and captures the number; "--" does not match.
    const QRegularExpression megabits(QStringLiteral(R"(^(\d+\.\d{3}) Mbps$)"));
    for (const char *name : {"downloadText", "uploadText"}) {
        const auto match = megabits.match(value(name));
        // The pattern would also accept "0.000", so the number must be above zero as well. On
        // failure the text itself is printed.
        QVERIFY2(match.hasMatch() && match.captured(1).toDouble() > 0, qPrintable(value(name)));
    }
    QCOMPARE(value("roundTripText"), QStringLiteral("0 ms"));
    QCOMPARE(value("connectionTypeText"), QStringLiteral("Loopback"));
    // The load differs from run to run, so only the unit is checked.
    QVERIFY(value("cpuUsageText").endsWith(QLatin1Char('%')));
}

void TestTopMenuBar::connectionDropdownPins()
{
    QVERIFY(Open(RoomAccessOf({}, {})));
    QObject *dropdown = Object("connectionDropdown");
    // A click pins the dropdown: persistPopup is set at once, while the opening takes its
    // transition.
    view->Click(Item("connectionButton"));
    QVERIFY(dropdown->property("persistPopup").toBool());
    QTRY_VERIFY(dropdown->property("opened").toBool());

    // Opening another dropdown leaves the pinned one open.
    PointAt("userNameText");
    QTRY_VERIFY(Object("userDropdown")->property("opened").toBool());
    QVERIFY(dropdown->property("opened").toBool());

    // The second click removes the pin and closes the dropdown. It stays visible until the exit
    // transition has ended, hence the wait.
    view->Click(Item("connectionButton"));
    QVERIFY(!dropdown->property("persistPopup").toBool());
    QTRY_VERIFY(!dropdown->property("visible").toBool());
}

void TestTopMenuBar::helpMenu()
{
    QVERIFY(Open(RoomAccessOf({}, {})));
    // Must exist before the entry is used, as it collects the addresses that are opened.
    BrowserSpy browser;
    PointAt("userNameText");
    QTRY_VERIFY(Object("userDropdown")->property("opened").toBool());

    PointAt("helpMenuButton");
    QObject *help = Object("helpDropdown");
    QTRY_VERIFY(help->property("opened").toBool());
    // The user dropdown was opened by pointing and is not pinned, so it gives way to the help
    // menu.
    QTRY_VERIFY(!Object("userDropdown")->property("visible").toBool());

    // The entry and its open-in-window icon each open the help centre once; the menu stays open.
    QQuickItem *entry = Item("helpCenterItem");
    QTest::mouseMove(view->window.get(), entry->mapToScene(QPointF(10, entry->height() / 2)).toPoint());
    view->Click(entry, QPointF(10, entry->height() / 2));
    QCOMPARE(browser.opened.size(), 1);
    // Stands in for a click on the icon by calling what the entry offers for it; the count goes
    // from 1 to 2.
    QMetaObject::invokeMethod(entry, "openWindow");
    QCOMPARE(browser.opened.size(), 2);
    QVERIFY(help->property("opened").toBool());

    QMetaObject::invokeMethod(Item("helpMenuButton"), "close");
    // opened turns false as soon as closing begins, so no wait is needed.
    QVERIFY(!help->property("opened").toBool());
}

void TestTopMenuBar::hidingSlidesTheBarUp()
{
    QVERIFY(Open(RoomAccessOf({}, {})));
    QCOMPARE(bar->y(), 0.0);
    bar->setProperty("hideTopBar", true);
    // The state changes with the property, but y is animated, so only the position is polled: from
    // 0 to -48 and back.
    QCOMPARE(bar->state(), QStringLiteral("hidingTopBar"));
    QTRY_COMPARE(bar->y(), -48.0);
    bar->setProperty("hideTopBar", false);
    QTRY_COMPARE(bar->y(), 0.0);
}

// Generates main, with the call to initMain. The include after it is needed because a class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestTopMenuBar)
#include "tst_topmenubar.moc"
