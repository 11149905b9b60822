/*
 * Drives the dashboard's rooms controller inside a real main window and checks what the user and
 * the dashboard state get from it. Every test starts in init(), which resets the data, signs in
 * and builds a fresh window, and ends in cleanup(), which lifts a simulated outage and closes that
 * window. The tests call the controller directly, then read the clipboard, toasts, room list,
 * pop-up pointers or current view. Results that arrive later are polled with the QTRY macros,
 * while a plain QVERIFY or QCOMPARE after a call demands that the effect is already there.
 */
#include "DashboardTestSupport.h"

#include "components/DashboardView/DashboardRoomsController.h"
#include "components/RoomAccessSettings/RoomAccessSettingsController.h"
#include "components/RoomAccessView/RoomAccessViewController.h"
#include "components/RoomSettings/RoomSettingsController.h"
#include "room/LiveRoom.h"

#include <Corvanta/Testing.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>

using namespace ShownMainWindow;
using namespace DashboardTest;
using ViewType = MainWindow::ViewType;

namespace {

// Has to be the id of the room displayed as "Studio A": roomChanges() deletes by this id and then
// looks for that name in the list.
const QString StudioId = QStringLiteral("room-studio");

// Asked from the service on each call, so the expected links follow whichever host the back end
// reports.
QString Host()
{
    return QString::fromStdString(Corvanta::Backend::BackendAPIService::Instance()->GetHostname());
}

// Names are read through the property system, where an unknown property gives an empty string
// instead of an error. So a test that expects a name to be gone first has to see it present.
QStringList RoomNames(const DashboardState &state)
{
    QStringList names;
    for (const DashboardRoomInfo *room : state.GetDashboardRooms())
        names << room->property("displayName").toString();
    return names;
}

// Pop-ups are no items: looked up as objects below the scene's root.
QObject *RemovalNotice(const MainWindow &window)
{
    // Null stands both for a scene without a root and for a notice that does not exist, so callers
    // can treat null simply as "no notice".
    QQuickItem *root = Root(window);
    return root ? root->findChild<QObject *>(QStringLiteral("removeRoomSuccessModal")) : nullptr;
}

} // namespace

class tst_DashboardRoomsController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyRoomLink_data();
    void copyRoomLink();
    void recordingsUrl_data();
    void recordingsUrl();
    void roomChanges_data();
    void roomChanges();
    void removalNoticeDismisses();
    void deviceLoginAnswer_data();
    void deviceLoginAnswer();
    void appleTVPopupReplacesTheOpenOne();
    void oneRoomAccessPopupAtATime();
    void oneRoomSettingsPopupAtATime();
    void roomCreatedLoadsItsLobby();
    void streamOnlyOpensTheRoomStreamOnly();

private:
    // The window is held here and dropped in cleanup(). The two QPointers below own nothing and
    // turn null by themselves when their objects are destroyed.
    std::shared_ptr<MainWindow> window;
    QPointer<DashboardViewController> view;
    QPointer<DashboardRoomsController> rooms;
};

void tst_DashboardRoomsController::initTestCase()
{
    // Runs before init() creates the first window, because Qt Quick takes its graphics API before
    // the first window exists. A QSKIP in initTestCase() skips all tests of the class.
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
}

void tst_DashboardRoomsController::init()
{
    // The order matters: data is reset before signing in, and the sign-in precedes the window,
    // which has to come up with the dashboard loaded for this user.
    QVERIFY(RoomAccessTest::ResetDemo());
    RoomAccessTest::SignIn(EditorEmail);
    window = MakeReady();
    QVERIFY(window);
    view = LoadedDashboard(*window);
    QVERIFY(view);
    rooms = view->GetRoomsController();
    QVERIFY(rooms);
}

void tst_DashboardRoomsController::cleanup()
{
    // Comes first because a failed check leaves roomChanges() early with the outage still on; the
    // next init() would then sign in against a failing service.
    Corvanta::Testing::SetServiceOutage(false);
    if (window)
        window->close();
    // The window can be null here if init() stopped before creating it. The wait afterwards runs
    // the event loop, so that deferred deletions and queued calls left by this window are
    // delivered before the next test builds its own.
    window.reset();
    QTest::qWait(50);
}

void tst_DashboardRoomsController::copyRoomLink_data()
{
    QTest::addColumn<QString>("hash");
    // The second row fixes the behaviour for an empty hash: there is still a link, a toast and no
    // error, and the link simply ends in "/rooms/".
    QTest::newRow("room") << StudioHash;
    QTest::newRow("no hash") << QString();
}

void tst_DashboardRoomsController::copyRoomLink()
{
    QFETCH(QString, hash);
    rooms->copyRoomLink(hash);
    // Compared without waiting, so the link must be on the clipboard by the time copyRoomLink()
    // returns.
    QCOMPARE(QGuiApplication::clipboard()->text(), "https://" + Host() + "/rooms/" + hash);
    QCOMPARE(ToastHeading(*window), QStringLiteral("Success"));
    QCOMPARE(ToastMessage(*window), QStringLiteral("Room link copied to your clipboard"));
}

void tst_DashboardRoomsController::recordingsUrl_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::newRow("room") << StudioId;
    QTest::newRow("no id") << QString();
}

void tst_DashboardRoomsController::recordingsUrl()
{
    QFETCH(QString, roomId);
    // Recordings are addressed by room id, whereas the room link above takes the hash.
    QCOMPARE(rooms->getRecordingsURL(roomId), "https://" + Host() + "/recordings/" + roomId);
}

// Deleting and removing: the back end's answer reaches the dashboard (a fresh fetch without the room)
// or the user (a toast), never both.
void tst_DashboardRoomsController::roomChanges_data()
{
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("toast");
    QTest::newRow("delete") << false << false << QString();
    QTest::newRow("delete fails") << false << true << QStringLiteral("Error deleting room");
    QTest::newRow("remove") << true << false << QString();
    QTest::newRow("remove fails") << true << true << QStringLiteral("Error removing room from dashboard");
}

void tst_DashboardRoomsController::roomChanges()
{
    QFETCH(bool, remove);
    QFETCH(bool, fails);
    QFETCH(QString, toast);
    DashboardState *state = view->GetDashboardState();
    // Without this the later check that the room has gone would also pass on a list that never
    // held it.
    QVERIFY(RoomNames(*state).contains(QStringLiteral("Studio A")));
    if (fails)
        Corvanta::Testing::SetServiceOutage(true);
    // Both spies are connected before the request, or a signal sent during the call itself would
    // be missed. The loading spy also separates a finished fetch from one not yet begun, since
    // IsLoading() can be false in both cases.
    QSignalSpy updated(rooms.data(), &DashboardRoomsController::RoomUpdated);
    QSignalSpy loading(state, &DashboardState::IsLoadingChanged);

    if (remove)
        rooms->removeRoomFromDashboard(StudioId);
    else
        rooms->deleteRoom(StudioId);

    if (fails) {
        // Waiting for the toast first means the answer has arrived, which gives the two negative
        // checks below their meaning.
        QTRY_COMPARE_WITH_TIMEOUT(ToastMessage(*window), toast, Timeout);
        QCOMPARE(ToastHeading(*window), QStringLiteral("Error"));
        QCOMPARE(updated.count(), 0);
        QVERIFY(!RemovalNotice(*window));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, Timeout);
    // The update is a fetch with loading shown, which ends with the room gone.
    QTRY_VERIFY_WITH_TIMEOUT(!loading.isEmpty() && !state->IsLoading(), Timeout);
    QVERIFY(!RoomNames(*state).contains(QStringLiteral("Studio A")));
    QVERIFY(ToastMessage(*window).isEmpty());
    QObject *notice = RemovalNotice(*window);
    // The notice belongs to removal alone: after a delete there must be none, after a removal it
    // must exist and then open.
    QCOMPARE(notice != nullptr, remove);
    if (remove)
        QTRY_VERIFY(IsOpen(notice));
}

void tst_DashboardRoomsController::removalNoticeDismisses()
{
    rooms->removeRoomFromDashboard(StudioId);
    QObject *notice = nullptr;
    // The macro evaluates its expression again on each try, so the lookup inside it repeats until
    // the notice exists, and the pointer stays set for the lines below.
    QTRY_VERIFY_WITH_TIMEOUT((notice = RemovalNotice(*window)) && IsOpen(notice), Timeout);
    QCOMPARE(notice->property("showCancelButton").toBool(), false);
    // Called by name because confirm belongs to the scene's object; invokeMethod() returns false
    // if there is no such method.
    QVERIFY(QMetaObject::invokeMethod(notice, "confirm"));
    QTRY_VERIFY(!IsOpen(notice));
}

void tst_DashboardRoomsController::deviceLoginAnswer_data()
{
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("message");
    QTest::newRow("approved") << true << "Success" << "Your Apple TV is connected";
    QTest::newRow("denied") << false << "Request denied" << "Please check with your room admin";
}

void tst_DashboardRoomsController::deviceLoginAnswer()
{
    QFETCH(bool, approved);
    QFETCH(QString, heading);
    QFETCH(QString, message);
    rooms->showAppleTVPopup(StudioId);
    QVERIFY(rooms->GetAppleTVPopup());

    // The TV service answers from its own thread.
    Corvanta::Testing::AnswerDeviceLogin("ABCD", approved);
    QTRY_COMPARE_WITH_TIMEOUT(ToastMessage(*window), message, Timeout);
    QCOMPARE(ToastHeading(*window), heading);
    // No waiting here: the pop-up must already be gone when the toast is seen.
    QVERIFY(!rooms->GetAppleTVPopup());

    // Without a pop-up the answer is shown all the same.
    window->GetToastNotifier()->DismissCurrent();
    // Both answers produce the same text. Had the first toast not been dismissed above, it would
    // satisfy the next comparison at once.
    Corvanta::Testing::AnswerDeviceLogin("EFGH", approved);
    QTRY_COMPARE_WITH_TIMEOUT(ToastMessage(*window), message, Timeout);
}

void tst_DashboardRoomsController::appleTVPopupReplacesTheOpenOne()
{
    rooms->showAppleTVPopup(StudioId);
    QPointer<QQuickItem> first = rooms->GetAppleTVPopup();
    QVERIFY(first);
    rooms->showAppleTVPopup(StudioId);
    QVERIFY(rooms->GetAppleTVPopup());
    QVERIFY(rooms->GetAppleTVPopup() != first);
    // The replaced pop-up is no longer the current one right away but may be destroyed later, so
    // its QPointer is polled.
    QTRY_VERIFY(!first);

    // The pop-up's own close request closes it.
    QVERIFY(QMetaObject::invokeMethod(rooms->GetAppleTVPopup(), "closeModal"));
    QVERIFY(!rooms->GetAppleTVPopup());
}

void tst_DashboardRoomsController::oneRoomAccessPopupAtATime()
{
    rooms->showRoomAccessPopup(StudioHash, StudioId, true);
    QPointer<QQuickItem> popup = rooms->GetRoomAccessPopup();
    QVERIFY(popup);
    // Unlike the Apple TV pop-up, a second request keeps the open one, and must not add a second
    // settings controller to it either.
    rooms->showRoomAccessPopup(StudioHash, StudioId, true);
    QCOMPARE(rooms->GetRoomAccessPopup(), popup.data());
    QCOMPARE(popup->findChildren<RoomAccessSettingsController *>().size(), 1);

    auto *controller = popup->findChild<RoomAccessSettingsController *>(QStringLiteral("roomAccessController"));
    QVERIFY(controller);
    emit controller->RoomAccessPopupDeleted();
    // Closed after the pop-up has returned from its signal.
    QVERIFY(rooms->GetRoomAccessPopup());
    QTRY_VERIFY(!popup);
    // Once closed, the pop-up must no longer block a new one.
    rooms->showRoomAccessPopup(StudioHash, StudioId, true);
    QVERIFY(rooms->GetRoomAccessPopup());
}

void tst_DashboardRoomsController::oneRoomSettingsPopupAtATime()
{
    rooms->showRoomSettingsPopup(StudioId, QStringLiteral("Studio A"), true);
    QPointer<QQuickItem> popup = rooms->GetRoomSettingsPopup();
    QVERIFY(popup);
    rooms->showRoomSettingsPopup(StudioId, QStringLiteral("Studio A"), true);
    // Creating a room and editing one share a single pop-up slot, so this request is ignored while
    // the settings are open.
    rooms->showCreateRoomPopup();
    QCOMPARE(rooms->GetRoomSettingsPopup(), popup.data());

    auto *controller = popup->findChild<RoomSettingsController *>(QStringLiteral("roomSettingsController"));
    QVERIFY(controller);
    QSignalSpy updated(rooms.data(), &DashboardRoomsController::RoomUpdated);
    emit controller->RoomUpdated();
    // The controller passes the pop-up's update on directly, within the emit.
    QCOMPARE(updated.count(), 1);

    emit controller->RoomSettingsPopupDeleted();
    QTRY_VERIFY(!popup);
    rooms->showCreateRoomPopup();
    QVERIFY(rooms->GetRoomSettingsPopup());
}

void tst_DashboardRoomsController::roomCreatedLoadsItsLobby()
{
    rooms->showCreateRoomPopup();
    QVERIFY(rooms->GetRoomSettingsPopup());
    auto *controller = rooms->GetRoomSettingsPopup()->findChild<RoomSettingsController *>(
        QStringLiteral("roomSettingsController"));
    QVERIFY(controller);
    emit controller->RoomCreated(StudioHash.toStdString());
    // The view is still the dashboard when the emit returns; the lobby is loaded afterwards.
    QCOMPARE(window->GetCurrentView(), ViewType::Dashboard);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurrentView(), ViewType::Lobby, Timeout);
    QCOMPARE(window->GetRoom().lock()->GetDetails().GetRoomMode(), RoomMode::Conference);
}

void tst_DashboardRoomsController::streamOnlyOpensTheRoomStreamOnly()
{
    rooms->streamOnlyRoom(StudioHash);
    QCOMPARE(window->GetCurrentView(), ViewType::RoomAccess);
    // The target is a variant, and std::get throws if it holds something other than a string.
    QCOMPARE(std::get<std::string>(Find<RoomAccessViewController>(*window)->GetTarget()), StudioHash.toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurrentView(), ViewType::Lobby, Timeout);
    QCOMPARE(window->GetRoom().lock()->GetDetails().GetRoomMode(), RoomMode::StreamOnly);
}

// The class is declared in a .cpp file, so its moc output has to be included below or the test
// would not link.
QTEST_MAIN(tst_DashboardRoomsController)
#include "tst_dashboardroomscontroller.moc"
