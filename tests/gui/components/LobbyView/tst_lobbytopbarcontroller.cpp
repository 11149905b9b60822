/*
 * Exercises LobbyTopBarController directly, without its QML: the signals it sends when a room is
 * attached, how its values follow the room, and what backToDashboard() does to the window and the
 * tracked events. Rooms and controllers are made anew in each test, while one real main window
 * serves the whole class and is put back to the login view before each test. That window needs a
 * Vulkan device; without one the whole class is skipped.
 */
#include "ShownMainWindow.h"
#include "TelemetryEvents.h"

#include "components/LobbyView/LobbyTopBarController.h"
#include "room/StreamRoom.h"

#include <Corvanta/VideoRoom.h>

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <thread>

using namespace ShownMainWindow;
using ViewType = MainWindow::ViewType;

namespace {

// What the bar shows of the room, and how the room stores a new value of each.
struct FollowedValue {
    const char *property;
    // A pointer to the setter, so one test body can serve every value.
    void (RoomDetails::*store)(const std::string &);
};

// The room id is absent: it is stored through SetRoomInformation(), which takes two arguments and
// does not fit the pointer's type. It has a test of its own.
const FollowedValue followedValues[] = {
    {"roomName", &RoomDetails::SetRoomName},
    {"userDisplayName", &RoomDetails::SetUserDisplayName},
    {"userEmail", &RoomDetails::SetUserEmail},
    {"userId", &RoomDetails::SetUserId},
    {"userAuthType", &RoomDetails::SetUserAuthType},
};

// ReadAll() returns the values in this order, so the expected lists have to keep it too.
const char *const allProperties[] = {"roomId", "roomName", "userEmail", "userDisplayName", "userId", "userAuthType"};

// The values all differ from each other, so a property that reads the wrong field is noticed.
std::shared_ptr<StreamRoom> MakeRoom()
{
    auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetRoomInformation("room-7", "hash-7");
    room->GetDetails().SetRoomName("Grading suite");
    room->GetDetails().SetUserDisplayName("Ann");
    room->GetDetails().SetUserEmail("ann@example.com");
    room->GetDetails().SetUserId("user-1");
    room->GetDetails().SetUserAuthType("SSO");
    return room;
}

// Finds the signal through the property's own declaration, which ties the check to the signal QML
// bindings listen to.
QMetaMethod NotifySignal(const QObject &object, const char *property)
{
    const QMetaObject *meta = object.metaObject();
    return meta->property(meta->indexOfProperty(property)).notifySignal();
}

// Reads by property name through the meta-object, as QML does, and not through the C++ getters.
QStringList ReadAll(const QObject &bar)
{
    QStringList values;
    for (const char *property : allProperties)
        values << bar.property(property).toString();
    return values;
}

} // namespace

class TestLobbyTopBarController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void attachingAnnouncesEveryValueInOrder();
    void withoutRoomEverythingReadsEmpty();
    void valuesFollowTheRoom_data();
    void valuesFollowTheRoom();
    void roomIdIsReadAgainButNotAnnounced();
    void changesStoredOnAnotherThreadArriveOnTheGuiThread();
    void backToDashboard_data();
    void backToDashboard();

private:
    // Made once in initTestCase() and shared, so a test must not rely on the view an earlier one
    // left; init() resets it.
    std::shared_ptr<MainWindow> window;
};

void TestLobbyTopBarController::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase() skips every test of the class, so none of them meets a null window.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::TelemetryService::Instance()->Init();
    window = MakeReady();
    QVERIFY(window);
}

void TestLobbyTopBarController::init()
{
    // Each test starts on the login view, so arriving at the dashboard is a real change. The
    // account is cached only once that view is up.
    SetCachedAccount(false);
    window->LoadLogin();
    QCOMPARE(window->GetCurrentView(), ViewType::Login);
    SetCachedAccount(true);
}

void TestLobbyTopBarController::cleanup()
{
    SetCachedAccount(false);
}

void TestLobbyTopBarController::attachingAnnouncesEveryValueInOrder()
{
    const auto room = MakeRoom();
    LobbyTopBarController bar;
    using Notify = void (LobbyTopBarController::*)();
    // Connected in exactly the reverse of the expected order, so the recorded order can come only
    // from the order in which the bar emits.
    const std::pair<const char *, Notify> notifications[] = {
        {"userAuthType", &LobbyTopBarController::UserAuthTypeChanged},
        {"userId", &LobbyTopBarController::UserIdChanged},
        {"userDisplayName", &LobbyTopBarController::UserDisplayNameChanged},
        {"userEmail", &LobbyTopBarController::UserEmailChanged},
        {"roomName", &LobbyTopBarController::RoomNameChanged},
        {"roomId", &LobbyTopBarController::RoomIdChanged},
    };
    QStringList announced;
    // The name is copied into a variable of the lambda's own, because before C++20 a structured
    // binding cannot be captured directly.
    for (const auto &[property, notify] : notifications)
        connect(&bar, notify, &bar, [&announced, property = property] { announced << property; });

    bar.SetStreamRoom(room);

    // Compared without running the event loop: all six signals have to be sent before
    // SetStreamRoom() returns.
    QCOMPARE(announced, QStringList({"roomId", "roomName", "userEmail", "userDisplayName", "userId", "userAuthType"}));
    QCOMPARE(ReadAll(bar), QStringList({"room-7", "Grading suite", "ann@example.com", "Ann", "user-1", "SSO"}));
}

// Before a room, after it is gone, and when the room handed over had already gone.
void TestLobbyTopBarController::withoutRoomEverythingReadsEmpty()
{
    const QStringList empty(std::size(allProperties), QString());
    LobbyTopBarController bar;
    QCOMPARE(ReadAll(bar), empty);

    // The temporary shared pointer is the only owner and dies at the end of this statement, so the
    // weak pointer has already expired when it is handed over.
    std::weak_ptr<StreamRoom> expired = MakeRoom();
    QSignalSpy names(&bar, &LobbyTopBarController::RoomNameChanged);
    bar.SetStreamRoom(expired);
    QCOMPARE(names.count(), 0);
    QCOMPARE(ReadAll(bar), empty);

    auto room = MakeRoom();
    bar.SetStreamRoom(room);
    QCOMPARE(bar.GetUserEmail(), "ann@example.com");
    // Drops the only owner. The values can turn empty here only because the bar holds no owning
    // reference to the room.
    room.reset();
    QCOMPARE(ReadAll(bar), empty);
}

void TestLobbyTopBarController::valuesFollowTheRoom_data()
{
    // An index into followedValues, which keeps the column a plain int.
    QTest::addColumn<int>("value");
    for (int i = 0; i < int(std::size(followedValues)); ++i)
        QTest::newRow(followedValues[i].property) << i;
}

void TestLobbyTopBarController::valuesFollowTheRoom()
{
    QFETCH(int, value);
    const FollowedValue &followed = followedValues[value];
    const auto room = MakeRoom();
    LobbyTopBarController bar;
    bar.SetStreamRoom(room);
    // The spies start after the room is attached, so the signals sent on attaching are not
    // counted.
    QSignalSpy changed(&bar, NotifySignal(bar, followed.property));
    QSignalSpy ids(&bar, &LobbyTopBarController::RoomIdChanged);

    (room->GetDetails().*followed.store)("changed value");

    QCOMPARE(changed.count(), 1);
    QCOMPARE(ids.count(), 0);
    QCOMPARE(bar.property(followed.property).toString(), "changed value");
}

void TestLobbyTopBarController::roomIdIsReadAgainButNotAnnounced()
{
    const auto room = MakeRoom();
    LobbyTopBarController bar;
    bar.SetStreamRoom(room);
    QSignalSpy ids(&bar, &LobbyTopBarController::RoomIdChanged);

    // The id changes and the hash stays. The getter asks the room on each call and therefore sees
    // "room-8", although no signal was sent.
    room->GetDetails().SetRoomInformation("room-8", "hash-7");

    QCOMPARE(ids.count(), 0);
    QCOMPARE(bar.GetRoomId(), "room-8");
}

// QML reads the bar on the GUI thread only, whichever thread the room stored the value on.
void TestLobbyTopBarController::changesStoredOnAnotherThreadArriveOnTheGuiThread()
{
    const auto room = MakeRoom();
    LobbyTopBarController bar;
    bar.SetStreamRoom(room);
    QThread *announcedOn = nullptr;
    // A direct connection runs the lambda on whichever thread emits the signal. A queued one would
    // move it to the GUI thread and hide an emission from the wrong thread.
    connect(&bar, &LobbyTopBarController::UserEmailChanged, &bar,
            [&announcedOn] { announcedOn = QThread::currentThread(); }, Qt::DirectConnection);

    // Joined at once, so the value is stored and the thread has ended before the check. The retry
    // below runs the event loop, which delivers the change to the GUI thread.
    std::thread([&room] { room->GetDetails().SetUserEmail("ann@studio.example"); }).join();

    QTRY_VERIFY(announcedOn);
    QCOMPARE(announcedOn, QThread::currentThread());
    QCOMPARE(bar.GetUserEmail(), "ann@studio.example");
}

void TestLobbyTopBarController::backToDashboard_data()
{
    QTest::addColumn<bool>("roomAlive");
    QTest::addColumn<bool>("windowAlive");
    QTest::newRow("room and window") << true << true;
    QTest::newRow("room gone") << false << true;
    QTest::newRow("window gone") << true << false;
}

void TestLobbyTopBarController::backToDashboard()
{
    QFETCH(bool, roomAlive);
    QFETCH(bool, windowAlive);
    auto room = MakeRoom();
    LobbyTopBarController bar;
    bar.SetMainWindow(windowAlive ? window : std::weak_ptr<MainWindow>());
    bar.SetStreamRoom(room);
    // Dropped only after attaching, so the bar had a room and lost it.
    if (!roomAlive)
        room.reset();
    const auto before = TrackedEvents("room_lobby_left").count();

    bar.backToDashboard();

    const auto left = TrackedEvents("room_lobby_left");
    // The event depends on the room alone: it is sent even when the window is gone, and not sent
    // when the room is gone.
    QCOMPARE(left.count(), before + (roomAlive ? 1 : 0));
    if (roomAlive) {
        QCOMPARE(left.last()["room_id"].toString(), "room-7");
        QCOMPARE(left.last()["room_name"].toString(), "Grading suite");
    }
    // With no window handed to the bar, the real one must still be on the login view where init()
    // put it.
    QCOMPARE(window->GetCurrentView(), windowAlive ? ViewType::Dashboard : ViewType::Login);
}

QTEST_MAIN(TestLobbyTopBarController)
#include "tst_lobbytopbarcontroller.moc"
