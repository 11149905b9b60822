/*
 * Drives the dialogs, popups and side windows of a live room inside a real, shown main window. For
 * each test init() builds the window, lets it create the room and enters it; the tests then call
 * the room's dialog and window interfaces and look for the result among the scene's items or the
 * visible top-level windows. Closing mostly happens in two stages, out of sight at once and
 * deleted on a later event loop turn, so tests hold items in QPointer and use the QTRY macros for
 * the second stage. The telemetry file shows which openings were tracked. Without a Vulkan device
 * the tests are skipped.
 */
#include "ShownMainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/RoomAccessSettings/RoomAccessSettingsController.h"
#include "components/RoomSettings/RoomSettingsController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"
#include "windows/AppIntegrationsModal/AppIntegrationsModal.h"
#include "windows/ScreenshareOverlay/ScreenshareOverlayView.h"
#include "windows/StreamWindow/StreamWindow.h"
#include "windows/ThumbnailsWindow/ThumbnailsWindow.h"

#include <Corvanta/ScreenshareSettings.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <thread>

using namespace ShownMainWindow;
using Corvanta::StreamType;

namespace {

using Show = std::function<void(RoomDialogs &)>;
using Close = std::function<void(QQuickItem *)>;

// The dialog items of that name in the window's scene. A closed dialog leaves the scene's tree at once
// and is deleted on a later turn of the event loop.
QList<QQuickItem *> ShownDialogs(const MainWindow &window, const QString &name)
{
    // The search goes by object name through all levels, so the names in the tests must match the
    // scene's exactly. A window without a root item gives an empty list.
    QQuickItem *root = Root(window);
    return root ? root->findChildren<QQuickItem *>(name, Qt::FindChildrenRecursively) : QList<QQuickItem *>();
}

QStringList TrackedStreamTypes()
{
    QFile file(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    QStringList types;
    if (!file.open(QIODevice::ReadOnly))
        return types;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        // Types are kept in the order written and repeats are kept too, so opening a dialog twice
        // gives two entries.
        if (event.value("event").toString() == "stream_dialog_opened")
            types << event.value("properties").toObject().value("stream_type").toString();
    }
    return types;
}

} // namespace

// Test columns are stored by metatype, so both function types are declared before addColumn() and
// QFETCH use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Show)
Q_DECLARE_METATYPE(Close)

class TestLiveRoomDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingAHeldDialogClosesTheEarlier_data();
    void openingAHeldDialogClosesTheEarlier();
    void withoutMainWindowOnlyTheAnalyticsRemain();
    void roomPopupsOpenOnce_data();
    void roomPopupsOpenOnce();
    void replacedAppleTVDialogCannotCloseItsSuccessor();
    void poppedOutStreamGetsItsOwnWindow();
    void detachedThumbnailsOpenCentredAndAttachAgain();
    void leavingClosesEveryWindowAndDialog();

private:
    std::shared_ptr<StreamItem> AddRemoteStream(const std::string &owner, const std::string &name);

    // Filled by init() and released by cleanup() around each test and data row, so no test sees
    // the window or room of another.
    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
};

void TestLiveRoomDialogs::initTestCase()
{
    // Comes before init() creates the first window, because Qt Quick cannot change its graphics
    // API once rendering has been set up.
    CorvantaApp::SelectGraphicsApi();
    // Skipping in initTestCase() skips all tests of the class, not just one.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::TelemetryService::Instance()->Init();
}

void TestLiveRoomDialogs::init()
{
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    window = MakeReady();
    QVERIFY(window);
    room = window->CreateRoom();
    // The user ID and the room information are set before the room is entered. The dialogs need
    // the room ID as well: without one, opening them would track nothing.
    room->GetDetails().SetUserId("me");
    room->GetDetails().SetRoomInformation("room-1", "hash-1");
    room->EnterLiveRoom();
}

void TestLiveRoomDialogs::cleanup()
{
    // The room is ended while the window still exists, then the test's own reference goes, and the
    // window is closed and released last. The null checks cover a run in which init() got no
    // window.
    if (window)
        window->TerminateLiveRoom();
    room.reset();
    if (window)
        window->close();
    window.reset();
    // Runs the event loop for a moment so that deferred deletions finish before the next test
    // builds its window.
    QTest::qWait(50);
}

std::shared_ptr<StreamItem> TestLiveRoomDialogs::AddRemoteStream(const std::string &owner, const std::string &name)
{
    const std::string id = Corvanta::StreamIdentifier(StreamType::Participant, owner, "camera").ToString(true);
    room->AddStream(std::make_shared<StreamItem>(room, id, StreamType::Participant, Corvanta::StreamDirection::Incoming,
                                                 name, true, nullptr));
    // Returns the item the room itself holds under that identifier, or null if it does not turn up
    // before the wait times out. Callers check for null, as QVERIFY cannot be used in a function
    // that returns a value.
    return QTest::qWaitFor([&] { return room->GetStream(id) != nullptr; }) ? room->GetStream(id) : nullptr;
}

void TestLiveRoomDialogs::openingAHeldDialogClosesTheEarlier_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("name");
    // The stream types expected in the telemetry after two openings; an empty list means that the
    // dialog is not tracked.
    QTest::addColumn<QStringList>("tracked");

    QTest::newRow("DeckLink") << Show([](RoomDialogs &r) { r.ShowDeckLinkStreamModal(); }) << "deckLinkModalController"
                              << QStringList{"DeckLink", "DeckLink"};
    QTest::newRow("DeckLink output") << Show([](RoomDialogs &r) { r.ShowDeckLinkOutputModal("stream-1"); })
                                     << "deckLinkOutputModalController" << QStringList{};
    QTest::newRow("device") << Show([](RoomDialogs &r) { r.ShowDeviceStreamModal(0); }) << "deviceModalController"
                            << QStringList{"Device", "Device"};
    QTest::newRow("Elgato") << Show([](RoomDialogs &r) { r.ShowDeviceStreamModal(1); }) << "deviceModalController"
                            << QStringList{"Elgato", "Elgato"};
    // The device dialog opens for kinds 0, 1 and 2 under one object name, but the kind decides the
    // tracking: 0 gives "Device", 1 gives "Elgato" and 2 gives nothing.
    QTest::newRow("other device kind") << Show([](RoomDialogs &r) { r.ShowDeviceStreamModal(2); })
                                       << "deviceModalController" << QStringList{};
    QTest::newRow("broadcast key") << Show([](RoomDialogs &r) { r.ShowTidelineStreamSettingsModal(); })
                                   << "tidelineModalController" << QStringList{"Tideline", "Tideline"};
    QTest::newRow("editing application") << Show([](RoomDialogs &r) { r.ShowLodestarStreamModal(1); })
                                         << "lodestarModalController" << QStringList{"Lodestar", "Lodestar"};
    QTest::newRow("file") << Show([](RoomDialogs &r) { r.ShowFileStreamModal(StreamType::File, false, "", ""); })
                          << "fileModalController" << QStringList{"File", "File"};
    // File and URL share one dialog, so only the tracked type tells these two rows apart.
    QTest::newRow("URL") << Show([](RoomDialogs &r) { r.ShowFileStreamModal(StreamType::URL, false, "", ""); })
                         << "fileModalController" << QStringList{"URL", "URL"};
    QTest::newRow("NDI") << Show([](RoomDialogs &r) { r.ShowNDIStreamModal(); }) << "ndiModalController"
                         << QStringList{"NDI", "NDI"};
    QTest::newRow("WHIP") << Show([](RoomDialogs &r) { r.ShowWHIPIngestModal(); }) << "whipIngestModalController"
                          << QStringList{"WHIP", "WHIP"};
    QTest::newRow("screen share") << Show([](RoomDialogs &r) { r.ShowScreenShareModal(); })
                                  << "screenshareModalController"
                                  << QStringList{"Screen", "Screen"};
    QTest::newRow("legacy recording") << Show([](RoomDialogs &r) { r.ShowStartRecordingModal(); })
                                      << "modalController" << QStringList{};
    QTest::newRow("device settings") << Show([](RoomDialogs &r) { r.ShowMainDeviceSettingsModal(); })
                                     << "mainDeviceSettingsModal" << QStringList{};
}

void TestLiveRoomDialogs::openingAHeldDialogClosesTheEarlier()
{
    QFETCH(Show, show);
    QFETCH(QString, name);
    QFETCH(QStringList, tracked);

    show(room->GetDialogs());
    // Looked up without waiting, so the dialog must be in the scene when the call returns.
    const QList<QQuickItem *> first = ShownDialogs(*window, name);
    QCOMPARE(first.size(), 1);
    QPointer<QQuickItem> earlier = first.first();

    show(room->GetDialogs());
    // Has to be checked before the event loop runs again: the replaced dialog is already out of
    // the scene but not yet deleted, so the pointer can still be followed.
    QVERIFY(!earlier->parentItem());
    QTRY_VERIFY(earlier.isNull());
    QCOMPARE(ShownDialogs(*window, name).size(), 1);
    // Both openings count, although the first dialog was replaced by the second.
    QCOMPARE(TrackedStreamTypes(), tracked);
}

void TestLiveRoomDialogs::withoutMainWindowOnlyTheAnalyticsRemain()
{
    // Built directly instead of through the window's CreateRoom(), so this room has no main window
    // to show anything in.
    auto detached = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    detached->GetDetails().SetRoomInformation("room-2", "hash-2");
    detached->GetDialogs().ShowNDIStreamModal();
    detached->GetDialogs().ShowAppleTVAttachModal();
    detached->GetDialogs().ShowRoomAccessPopup();
    QVERIFY(ShownDialogs(*window, "ndiModalController").isEmpty());
    QVERIFY(ShownDialogs(*window, "appleTvAttachModalController").isEmpty());
    QVERIFY(ShownDialogs(*window, "roomAccessPopup").isEmpty());
    // Of the three calls above only the NDI one is tracked, so a single entry is expected.
    QCOMPARE(TrackedStreamTypes(), QStringList{"NDI"});
}

void TestLiveRoomDialogs::roomPopupsOpenOnce_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("name");
    // Stands in for the user closing the popup: it finds the popup's controller by object name and
    // emits the signal that must lead to the popup being deleted.
    QTest::addColumn<Close>("userCloses");
    QTest::newRow("access") << Show([](RoomDialogs &r) {
        r.ShowRoomAccessPopup();
    }) << "roomAccessPopup" << Close([](QQuickItem *popup) {
        emit popup->findChild<RoomAccessSettingsController *>("roomAccessController")->RoomAccessPopupDeleted();
    });
    QTest::newRow("settings") << Show([](RoomDialogs &r) {
        r.ShowRoomSettingsPopup();
    }) << "roomSettingsPopup" << Close([](QQuickItem *popup) {
        emit popup->findChild<RoomSettingsController *>("roomSettingsController")->RoomSettingsPopupDeleted();
    });
}

void TestLiveRoomDialogs::roomPopupsOpenOnce()
{
    QFETCH(Show, show);
    QFETCH(QString, name);
    QFETCH(Close, userCloses);

    show(room->GetDialogs());
    show(room->GetDialogs());
    const QList<QQuickItem *> shown = ShownDialogs(*window, name);
    // Unlike the held dialogs above, a popup is not replaced by a second call; the one already
    // open has to remain the only one.
    QCOMPARE(shown.size(), 1);
    QPointer<QQuickItem> popup = shown.first();

    userCloses(popup);
    QTRY_VERIFY(popup.isNull());
    // After the popup is gone the room must have forgotten it, or this call would take it for
    // still open and show nothing.
    show(room->GetDialogs());
    QCOMPARE(ShownDialogs(*window, name).size(), 1);
}

void TestLiveRoomDialogs::replacedAppleTVDialogCannotCloseItsSuccessor()
{
    room->GetDialogs().ShowAppleTVAttachModal();
    // value(0) gives null for an empty list, so a dialog that did not open is reported by the next
    // check instead of failing inside first().
    QPointer<QQuickItem> attach = ShownDialogs(*window, "appleTvAttachModalController").value(0);
    QVERIFY(attach);

    room->GetDialogs().ShowAppleTVRequestModal("request-1", "Living room");
    QVERIFY(!attach->parentItem());
    QVERIFY(attach); // deleted on the next turn of the event loop
    // The replaced dialog still exists and sends its close request late. That request must not
    // reach the request dialog which has taken its place.
    QMetaObject::invokeMethod(attach, "closeModal");
    QTRY_VERIFY(attach.isNull());
    QCOMPARE(ShownDialogs(*window, "appleTvRequestModalController").size(), 1);

    // A request announced on another thread opens on the room's, in place of the held one.
    QPointer<QQuickItem> firstRequest = ShownDialogs(*window, "appleTvRequestModalController").value(0);
    // join() blocks the room's thread until the call returns, so the call must hand the work over
    // and not wait for it, or both threads would stand still. The dialog opens once the event loop
    // runs again.
    std::thread([this] { room->GetDialogs().ShowAppleTVRequestModal("request-2", "Bedroom"); }).join();
    QTRY_VERIFY(firstRequest.isNull());
    // One dialog with the name "Bedroom" shows that the second request replaced the first and was
    // not added beside it.
    QCOMPARE(ShownDialogs(*window, "appleTvRequestModalController").size(), 1);
    QCOMPARE(ShownDialogs(*window, "appleTvRequestModalController").first()->property("deviceName").toString(),
             "Bedroom");

    // The request dialog closes itself through the same signal.
    QPointer<QQuickItem> request = ShownDialogs(*window, "appleTvRequestModalController").value(0);
    QMetaObject::invokeMethod(request, "closeModal");
    QTRY_VERIFY(request.isNull());
}

void TestLiveRoomDialogs::poppedOutStreamGetsItsOwnWindow()
{
    const auto stream = AddRemoteStream("peer-a", "Ann");
    QVERIFY(stream);
    // Popping out is a property of the stream item. The window comes from the room reacting to
    // that change, which is why its arrival is waited for.
    stream->SetPoppedOut(true);
    QTRY_COMPARE(VisibleWindows<StreamWindow>().size(), 1);
    StreamWindow *popOut = VisibleWindows<StreamWindow>().first();
    QCOMPARE(popOut->title(), QString("Ann"));
    // The window must show the very item the room holds, not a copy.
    QCOMPARE(popOut->GetStream(), stream);
    QVERIFY(popOut->flags().testFlag(Qt::FramelessWindowHint));

    stream->SetPoppedOut(false);
    // Hidden on a later turn of the event loop, never inside the change itself.
    QCOMPARE(VisibleWindows<StreamWindow>().size(), 1);
    QTRY_VERIFY(VisibleWindows<StreamWindow>().isEmpty());
}

void TestLiveRoomDialogs::detachedThumbnailsOpenCentredAndAttachAgain()
{
    // The docked strip belongs to the live-room view, and its size is needed for the expected
    // position below.
    if (!MainWindowRoomHost::Of(*room)->GetLiveRoomViewController())
        QSKIP("The live-room view does not load in this build");
    room->GetWindows().DetachThumbnails(1);
    QTRY_COMPARE(VisibleWindows<ThumbnailsWindow>().size(), 1);
    ThumbnailsWindow *strip = VisibleWindows<ThumbnailsWindow>().first();
    QCOMPARE(strip->GetLayout(), 1);
    QVERIFY(strip->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Centred on the main window's screen by the docked strip's size.
    const QQuickItem *docked = MainWindowRoomHost::Of(*room)->GetLiveRoomViewController()->GetThumbnailsController();
    QVERIFY(docked);
    const QRect area = window->screen()->availableGeometry();
    // With an area at x 0 and 1920 wide and a docked strip 320 wide, the left edge is 0 + (1920 -
    // 320) * 0.5 = 800. The area's own offset is added so that the result also holds on a second
    // screen, and fractions are cut off by the cast.
    QCOMPARE(strip->position(), QPoint(static_cast<int>(area.x() + (area.width() - docked->width()) * 0.5),
                                       static_cast<int>(area.y() + (area.height() - docked->height()) * 0.5)));

    // Detaching while already detached must end with one window in the new layout, not with two.
    room->GetWindows().DetachThumbnails(2);
    QTRY_COMPARE(VisibleWindows<ThumbnailsWindow>().size(), 1);
    QCOMPARE(VisibleWindows<ThumbnailsWindow>().first()->GetLayout(), 2);

    room->GetWindows().AttachThumbnails();
    // Checked without waiting, so attaching has to hide the window before it returns.
    QVERIFY(VisibleWindows<ThumbnailsWindow>().isEmpty());
}

void TestLiveRoomDialogs::leavingClosesEveryWindowAndDialog()
{
    const auto stream = AddRemoteStream("peer-b", "Bea");
    QVERIFY(stream);
    stream->SetPoppedOut(true);
    QTRY_COMPARE(VisibleWindows<StreamWindow>().size(), 1);

    Corvanta::ScreenshareParameters share;
    share.sourceKind = 1;
    share.sourceId = 42;
    room->GetWindows().OpenScreenshareOverlay("screen-1", Corvanta::ScreenshareSettings(share));
    QCOMPARE(VisibleWindows<ScreenshareOverlayView>().size(), 1);
    // The overlay must report the sourceId of the settings it was opened with, here 42.
    QCOMPARE(VisibleWindows<ScreenshareOverlayView>().first()->GetCaptureTarget(), 42);

    // The window deletes itself once closed.
    QPointer<AppIntegrationsModal> integrations =
        AppIntegrationsModal::Open(0, room, Corvanta::VideoRoom::Instance(), 1);
    QVERIFY(integrations->isVisible());
    MainWindowRoomWindows &sideWindows = MainWindowRoomHost::Of(*room)->GetWindowHost();
    sideWindows.SetAppIntegrationsModal(integrations, 1);
    sideWindows.SetAppIntegrationsModal(integrations, 2); // no such slot: ignored
    QCOMPARE(sideWindows.GetAppIntegrationsModal(1), integrations.data());
    QVERIFY(!sideWindows.GetAppIntegrationsModal(2));

    // Only possible when the view has loaded. Otherwise the later check for thumbnail windows
    // holds without one ever having been opened.
    if (MainWindowRoomHost::Of(*room)->GetLiveRoomViewController())
        room->GetWindows().DetachThumbnails(0);
    room->GetDialogs().ShowWHIPIngestModal();
    room->GetDialogs().ShowAppleTVRequestModal("request-3", "Kitchen");
    room->GetDialogs().ShowNDIStreamModal();
    // Null from the start if the view did not load, in which case the wait for its deletion ends
    // at once.
    QPointer<QQuickItem> view = MainWindowRoomHost::Of(*room)->GetLiveRoomViewController();

    room->LeaveRoom();
    // The windows must be out of sight when LeaveRoom() returns, so these checks do not wait. The
    // deletions further down may take further turns of the event loop.
    QVERIFY(VisibleWindows<StreamWindow>().isEmpty());
    QVERIFY(VisibleWindows<ScreenshareOverlayView>().isEmpty());
    QVERIFY(VisibleWindows<ThumbnailsWindow>().isEmpty());
    // Either outcome is accepted here, already deleted or merely hidden; the next line then waits
    // for the deletion.
    QVERIFY(!integrations || !integrations->isVisible());
    QTRY_VERIFY(integrations.isNull());
    QTRY_VERIFY(view.isNull());
    // The name is passed on as the failure message, so a dialog that stays open can be told from
    // the other two.
    for (const char *name : {"whipIngestModalController", "appleTvRequestModalController", "ndiModalController"})
        QTRY_VERIFY2(ShownDialogs(*window, name).isEmpty(), name);
    // The test still holds the room, so these two have to be released by leaving it and not by its
    // destruction.
    QVERIFY(!room->GetMainDeviceStateController());
    QVERIFY(!MainWindowRoomHost::Of(*room)->GetPushToTalkHandler());
}

QTEST_MAIN(TestLiveRoomDialogs)
#include "tst_liveroomdialogs.moc"
