/*
 * Tests the input controller directly, without its QML: handlers are called by hand with picture
 * fractions, and the results are read from its properties, its signals, the log and the messages
 * that reach the data channel. A fixture supplies tiles, connected applications and a clock the
 * test moves, while the last test goes through a joined demo room instead. State flows from the
 * tile to its stream and on to the application of the same id, which may connect later than the
 * tile is set; input flows the other way and is sent only while the local user has control. The
 * core's instances are shared by the tests, so the fixture undoes its changes to them.
 */
#include "../../room/RoomJoinFixture.h"
#include "LogCapture.h"
#include "ToastRecordingContext.h"

#include "components/RemoteAppInput/RemoteAppInputController.h"
#include "components/Stream/StreamController.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/Backend/RemoteApp.h>
#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using Corvanta::StreamDirection;
using Corvanta::StreamType;
using Corvanta::Backend::RemoteApp;

namespace {

// Clock ticks in one millisecond. The clock is finer than the messages, which carry whole
// milliseconds.
constexpr int64_t Ms = 1'000'000;

// The local user "me" in a room, the input item of 400 × 300 on a clock the test drives, and tiles of
// the room's streams made on demand, in a window that hands out the room engine. Shared applications
// connect to the core's service by hand.
struct InputFixture {
    InputFixture()
    {
        room->GetDetails().SetUserId("me");
        Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
        room->Init();
        // Messages left from setup or an earlier test would otherwise be counted as this test's
        // own.
        Corvanta::Testing::TakeSentDataChannelMessages();
        input.setSize({400, 300});
        // The controller reads the time through this lambda, so moving the member "now" is enough
        // to let time pass without waiting.
        input.SetClock([this] { return now; });
    }
    // The input lets go of its tile first, so it is no longer attached when the applications are
    // reported gone. Permissions and the data channel's state live outside the fixture; they are
    // reset here because a check that fails midway returns before the test's own resetting lines.
    ~InputFixture()
    {
        input.SetStreamController(nullptr);
        for (const auto &app : apps)
            Corvanta::Backend::RemoteAppService::Instance()->OnRemoteAppDisconnected(app->GetId());
        const auto handler = Corvanta::RemoteInputHandler::Instance();
        for (const auto &user : handler->UsersAllowedControl())
            handler->RevokeControlPermission(user);
        Corvanta::VideoRoom::Instance()->Terminate();
        Corvanta::Testing::SetDataChannelOpen(true);
    }

    // The fixture owns the tile; the returned plain pointer stays valid until the fixture ends,
    // since growing the vector moves the owning pointers and not the tiles. An owner of "me" makes
    // the stream outgoing, any other name incoming.
    StreamController *Tile(StreamType type, const std::string &owner, const std::string &coreId)
    {
        const auto direction = owner == "me" ? StreamDirection::Outgoing : StreamDirection::Incoming;
        const std::string id = Corvanta::StreamIdentifier(type, owner, coreId).ToString(true);
        streams.push_back(std::make_shared<StreamItem>(room, id, type, direction, coreId, true, nullptr));
        tiles.push_back(std::make_unique<StreamController>());
        tiles.back()->SetViewContext(context);
        tiles.back()->SetStream(streams.back());
        return tiles.back().get();
    }

    // May be called after the tile is shown, to play a late arrival, and again with a known id, to
    // replace an application by one with other rights. The id has to be the one the tile's stream
    // looks for, or the input keeps waiting.
    std::shared_ptr<RemoteApp> Connect(const std::string &id, const std::string &owner, bool othersMayControl)
    {
        apps.push_back(std::make_shared<RemoteApp>(id, owner, othersMayControl));
        Corvanta::Backend::RemoteAppService::Instance()->OnRemoteAppConnected(apps.back());
        return apps.back();
    }

    // A shared application of another member that everybody may control, shown by the item.
    std::shared_ptr<RemoteApp> ShowOpenApp()
    {
        input.SetStreamController(Tile(StreamType::RemoteApp, "u-ada", "suite"));
        return Connect("suite", "u-ada", true);
    }

    // Empties the store as it reads it, so a test can also call it just to drop messages it does
    // not want to count.
    static std::vector<nlohmann::json> Sent()
    {
        std::vector<nlohmann::json> sent;
        for (const auto &text : Corvanta::Testing::TakeSentDataChannelMessages())
            sent.push_back(nlohmann::json::parse(text));
        return sent;
    }

    // With control this yields four messages, in the order move, down, up, scroll. The clock first
    // goes on by 100 ms, more than the 50 ms between two moves, so the move is not dropped even
    // when the helper is called twice in a row.
    void SendOneOfEach()
    {
        now += 100 * Ms;
        input.mouseMoved(0.5, 0.5, {}, {}, {});
        input.mousePressed(Qt::LeftButton, 0.5, 0.5, {}, Qt::LeftButton, {});
        input.mouseReleased(Qt::LeftButton, 0.5, 0.5, {}, {}, {}, false);
        input.scroll({0, 120}, {}, false, 0.5, 0.5, {}, {});
    }

    std::shared_ptr<StreamRoom> room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    std::shared_ptr<ToastRecordingContext> context =
        std::make_shared<ToastRecordingContext>(Corvanta::VideoRoom::Instance());
    std::vector<std::shared_ptr<StreamItem>> streams;
    std::vector<std::unique_ptr<StreamController>> tiles;
    std::vector<std::shared_ptr<RemoteApp>> apps;
    // Declared after the tiles, so it is destroyed before them and does not outlive the tile it
    // points to.
    RemoteAppInputController input;
    int64_t now = 1000 * Ms;
};

// Reduces messages to their names for comparing order. Input messages are named by "e"; a message
// without it, such as a permission request, falls back to "type". Each message has to be a JSON
// object, as value() throws on other kinds.
std::vector<std::string> Events(const std::vector<nlohmann::json> &messages)
{
    std::vector<std::string> events;
    for (const auto &message : messages)
        events.push_back(message.value("e", message.value("type", std::string())));
    return events;
}

} // namespace

class TestRemoteAppInputController : public QObject {
    Q_OBJECT
private slots:
    void stateFollowsTheTile_data();
    void stateFollowsTheTile();
    void frameSizeIsThePictureArea_data();
    void frameSizeIsThePictureArea();
    void controlIsTakenOnlyWithTheRight();
    void onlyTheOwnerOpensControl();
    void inputLeavesOnlyUnderControl();
    void pressInTheCentre();
    void movesAreThrottled();
    void keysFollowTheClickedPicture();
    void unknownButtonsStayHome();
    void refusedMessageIsReportedOnce();
    void requestsNameTheScreen();
    void revokeEndsEveryRemoteController();
    void waitsForTheApplicationToConnect();
    void repointingDropsTheOldTile();
    void demoRoomSharesAnApplication();
};

void TestRemoteAppInputController::stateFollowsTheTile_data()
{
    // A type of -1 stands for no tile, and an empty appOwner means that no application connects.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("appOwner");
    QTest::addColumn<bool>("othersMayControl");
    QTest::addColumn<QList<bool>>("expected"); // canControl, mayControl, canRequestControl, canSetPermissions

    // The rows pin down four rules. An application's tile can be controlled even before its
    // application connects, a screen's tile only afterwards. Control may be taken by the owner, or
    // by anybody once it is opened. Requests are for another member's screen that has no
    // application, and permissions belong to the owner of a connected one.
    const int app = int(StreamType::RemoteApp);
    QTest::newRow("no tile") << -1 << "" << "" << false << QList<bool>{false, false, false, false};
    QTest::newRow("camera") << int(StreamType::Participant) << "u-ada" << "" << false
                            << QList<bool>{false, false, false, false};
    QTest::newRow("another's screen") << int(StreamType::Screenshare) << "u-ada" << "" << false
                                      << QList<bool>{false, false, true, false};
    QTest::newRow("own screen") << int(StreamType::Screenshare) << "me" << "" << false
                                << QList<bool>{false, false, false, false};
    // Where the room carries a screen's control, the screen is driven as an application is.
    const int screen = int(StreamType::Screenshare);
    QTest::newRow("another's screen its owner keeps") << screen << "u-ada" << "u-ada" << false
                                                     << QList<bool>{true, false, false, false};
    QTest::newRow("another's screen open to all") << screen << "u-ada" << "u-ada" << true
                                                 << QList<bool>{true, true, false, false};
    QTest::newRow("own screen the room carries") << screen << "me" << "me" << false
                                                << QList<bool>{true, true, false, true};
    QTest::newRow("application not connected yet") << app << "u-ada" << "" << false
                                                   << QList<bool>{true, false, false, false};
    QTest::newRow("application its owner keeps") << app << "u-ada" << "u-ada" << false
                                                 << QList<bool>{true, false, false, false};
    QTest::newRow("application open to all") << app << "u-ada" << "u-ada" << true
                                             << QList<bool>{true, true, false, false};
    QTest::newRow("own application") << app << "me" << "me" << false << QList<bool>{true, true, false, true};
}

void TestRemoteAppInputController::stateFollowsTheTile()
{
    QFETCH(int, type);
    QFETCH(QString, owner);
    QFETCH(QString, appOwner);
    QFETCH(bool, othersMayControl);
    QFETCH(QList<bool>, expected);
    InputFixture fixture;
    if (type >= 0)
        fixture.input.SetStreamController(fixture.Tile(StreamType(type), owner.toStdString(), "suite"));
    auto &input = fixture.input;
    // Created after the tile is set, so the announcements that setting it brings are not counted
    // and a later one has to come from the application connecting.
    QSignalSpy canControl(&input, &RemoteAppInputController::CanControlChanged);
    // A screen's application goes by the screen's whole stream id.
    const std::string appId = type == int(StreamType::Screenshare)
                                  ? Corvanta::StreamIdentifier(StreamType::Screenshare, owner.toStdString(), "suite")
                                        .ToString(true)
                                  : "suite";
    // The application connects after the tile is shown, so the rows also cover the path on which
    // the input has to notice an arrival.
    if (!appOwner.isEmpty())
        fixture.Connect(appId, appOwner.toStdString(), othersMayControl);
    // The additional parentheses keep the commas inside the braces from being read as separate
    // macro arguments.
    QCOMPARE((QList<bool>{input.CanControl(), input.MayControl(), input.CanRequestControl(), input.CanSetPermissions()}),
             expected);
    // A screen's application that connects after its tile came tells the play bar.
    if (type == int(StreamType::Screenshare) && !appOwner.isEmpty())
        QVERIFY(!canControl.isEmpty());
    QCOMPARE(input.HasControl(), false);
    // Without an application there is nothing to read the permission from, and the answer is
    // false.
    QCOMPARE(input.GetAllowNonOwnerControl(), othersMayControl && !appOwner.isEmpty());
}

void TestRemoteAppInputController::frameSizeIsThePictureArea_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("withTile");
    QTest::addColumn<QSizeF>("expected");
    // The picture is scaled by the smaller of 400 / width and 300 / height. For 1920 × 1080 the
    // width decides and 1080 × 400 / 1920 = 225; for 1080 × 1920 the height decides and 1080 × 300
    // / 1920 = 168.75.
    QTest::newRow("wide picture") << QSize(1920, 1080) << true << QSizeF(400, 225);
    QTest::newRow("tall picture") << QSize(1080, 1920) << true << QSizeF(168.75, 300);
    QTest::newRow("same shape") << QSize(800, 600) << true << QSizeF(400, 300);
    // A source of 0 × 0 has no shape to fit, so the whole item counts as the picture.
    QTest::newRow("before the first frame") << QSize(0, 0) << true << QSizeF(400, 300);
    QTest::newRow("no tile") << QSize(1920, 1080) << false << QSizeF(400, 300);
}

void TestRemoteAppInputController::frameSizeIsThePictureArea()
{
    QFETCH(QSize, source);
    QFETCH(bool, withTile);
    QFETCH(QSizeF, expected);
    InputFixture fixture;
    QSignalSpy changed(&fixture.input, &RemoteAppInputController::FrameSizeChanged);
    if (withTile) {
        fixture.input.SetStreamController(fixture.Tile(StreamType::RemoteApp, "u-ada", "suite"));
        // Setting the tile announces the size once by itself; the source size comes later, as it
        // does when a first frame arrives.
        QCOMPARE(changed.count(), 1);
        fixture.streams.back()->SetSourceSize(source.width(), source.height());
    }
    QCOMPARE(fixture.input.GetFrameSize(), expected);

    changed.clear();
    // The frame size is derived from the item's own size too, so a resize has to announce it, or
    // bindings to it would go stale.
    fixture.input.setWidth(200);
    QCOMPARE(changed.count(), 1);
}

// The core decides: without the right nothing changes and nothing is announced; taking control
// tells the room, whose drawing tools make way.
void TestRemoteAppInputController::controlIsTakenOnlyWithTheRight()
{
    InputFixture fixture;
    auto &input = fixture.input;
    input.SetStreamController(fixture.Tile(StreamType::RemoteApp, "u-ada", "suite"));
    const auto app = fixture.Connect("suite", "u-ada", false);
    QSignalSpy hasControl(&input, &RemoteAppInputController::HasControlChanged);
    QSignalSpy started(fixture.room.get(), &StreamRoom::RemoteAppControlStarted);

    // Control is tried both through the input and on the application itself, and neither way gets
    // past the missing right.
    input.SetHasControl(true);
    app->TakeControl();
    QVERIFY(!input.HasControl());
    QCOMPARE(hasControl.count(), 0);

    // The owner opens it to everybody; "me" may now take control.
    const auto opened = fixture.Connect("suite", "u-ada", true);
    // The input still follows the application object it connected to first. Subscribing again
    // makes it follow the one that now holds the id.
    input.SubscribeToRemoteAppStateChange();
    // Subscribing to a connected application announces HasControlChanged itself; clearing leaves
    // just the change that taking control causes.
    hasControl.clear();
    input.SetHasControl(true);
    QVERIFY(input.HasControl());
    QCOMPARE(hasControl.count(), 1);
    QCOMPARE(started.count(), 1);

    input.SetHasControl(false);
    QVERIFY(!input.HasControl());
    QCOMPARE(hasControl.count(), 2);
    // The room is told when control starts, not when it ends, so this count stays at 1 while
    // hasControl goes from 1 to 2.
    QCOMPARE(started.count(), 1);
}

void TestRemoteAppInputController::onlyTheOwnerOpensControl()
{
    InputFixture fixture;
    auto &input = fixture.input;
    input.SetStreamController(fixture.Tile(StreamType::RemoteApp, "u-ada", "theirs"));
    fixture.Connect("theirs", "u-ada", false);
    QSignalSpy allowed(&input, &RemoteAppInputController::AllowNonOwnerControlChanged);
    // The local user is not the owner here, so the call changes nothing and announces nothing.
    input.SetAllowNonOwnerControl(true);
    QVERIFY(!input.GetAllowNonOwnerControl());
    QVERIFY(!input.MayControl());
    QCOMPARE(allowed.count(), 0);

    input.SetStreamController(fixture.Tile(StreamType::RemoteApp, "me", "mine"));
    fixture.Connect("mine", "me", false);
    QSignalSpy may(&input, &RemoteAppInputController::MayControlChanged);
    // Drops the announcements made by changing tiles and connecting, so that the counts below
    // belong to the one setter call.
    allowed.clear();
    input.SetAllowNonOwnerControl(true);
    QVERIFY(input.GetAllowNonOwnerControl());
    QCOMPARE(allowed.count(), 1);
    // An owner may control their application whether or not it is open to others, so the signal
    // comes although the value of MayControl() stays true.
    QCOMPARE(may.count(), 1);
}

// Nothing leaves without control, and control ending between a press and its release keeps the
// release at home too.
void TestRemoteAppInputController::inputLeavesOnlyUnderControl()
{
    InputFixture fixture;
    auto &input = fixture.input;
    const auto app = fixture.ShowOpenApp();
    fixture.SendOneOfEach();
    QCOMPARE(fixture.Sent().size(), size_t(0));

    input.SetHasControl(true);
    fixture.SendOneOfEach();
    QCOMPARE(Events(fixture.Sent()), (std::vector<std::string>{"mouse-move", "mouse-down", "mouse-up", "scroll"}));

    input.mousePressed(Qt::LeftButton, 0.5, 0.5, {}, Qt::LeftButton, {});
    // Control ends in the application and not through the input's setter; the input has to learn
    // of it before the release arrives.
    app->RelinquishControl();
    input.mouseReleased(Qt::LeftButton, 0.5, 0.5, {}, {}, {}, false);
    QCOMPARE(Events(fixture.Sent()), (std::vector<std::string>{"mouse-down"}));

    // Messages take the engine of the tile's window: a window without one sends nothing.
    input.SetHasControl(true);
    // Control is still held here, so the missing engine alone is what keeps the messages back. The
    // permission request, which needs no control, is held back as well.
    fixture.context->engine = nullptr;
    fixture.SendOneOfEach();
    input.requestControl();
    QCOMPARE(fixture.Sent().size(), size_t(0));
}

void TestRemoteAppInputController::pressInTheCentre()
{
    InputFixture fixture;
    fixture.ShowOpenApp();
    fixture.input.SetHasControl(true);
    // The 999'999 ticks are one short of a further millisecond: the message carries t 123456, so
    // the time is cut off and not rounded up.
    fixture.now = 123'456 * Ms + 999'999;
    fixture.input.mousePressed(Qt::LeftButton, 0.5, 0.5, {}, Qt::LeftButton, {});
    const auto sent = fixture.Sent();
    // Exactly one message also shows that taking control sends nothing over the data channel by
    // itself.
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(QString::fromStdString(sent[0].dump()),
             QStringLiteral(R"({"a":"suite","e":"mouse-down","p":{"b":1,"f":0,"m":0,"s":1,"x":0.5,"y":0.5},)"
                            R"("t":123456,"type":"app-ctrl","u":"me"})"));
}

// At most one move per 50 ms, counted from the last one sent; the others are dropped.
void TestRemoteAppInputController::movesAreThrottled()
{
    InputFixture fixture;
    auto &input = fixture.input;
    fixture.ShowOpenApp();
    input.SetHasControl(true);
    // The move at 0 goes out; 30 is too early; 50 goes out; 99 is 49 ms after that and is dropped;
    // 100 goes out; 149 is again 49 ms later and is dropped. Were the wait counted from the
    // presses, the move at 50 would come 20 ms after the press at 30 and be lost.
    for (const int64_t at : {0, 30, 50, 99, 100, 149}) {
        fixture.now = 5000 * Ms + at * Ms;
        // The x fraction carries the time, 50 becoming 0.05, so the surviving messages tell which
        // moves were sent.
        input.mouseMoved(double(at) / 1000, 0, {}, {}, {});
        // A press does not reset the wait.
        input.mousePressed(Qt::LeftButton, 0, 0, {}, Qt::LeftButton, {});
    }
    std::vector<double> moved;
    for (const auto &message : fixture.Sent())
        if (message["e"] == "mouse-move")
            moved.push_back(message["p"]["x"].get<double>());
    QCOMPARE(moved, (std::vector<double>{0.0, 0.05, 0.1}));
}

// The first press with control takes the keyboard; keys then go to the application and stop there.
void TestRemoteAppInputController::keysFollowTheClickedPicture()
{
    InputFixture fixture;
    LogCapture log;
    QQuickWindow window;
    auto &input = fixture.input;
    // Keyboard focus exists only within a window, so the item is placed in one for this test.
    input.setParentItem(window.contentItem());
    window.show();
    // Some platforms do not activate windows; a window that is merely exposed is accepted there.
    QVERIFY(QTest::qWaitForWindowActive(&window) || QTest::qWaitForWindowExposed(&window));
    fixture.ShowOpenApp();

    // The item has neither control nor focus yet, so this key must not reach the application.
    QTest::keyClick(&window, Qt::Key_A);
    QCOMPARE(fixture.Sent().size(), size_t(0));

    input.SetHasControl(true);
    input.mousePressed(Qt::LeftButton, 0.5, 0.5, {}, Qt::LeftButton, {});
    input.mousePressed(Qt::LeftButton, 0.5, 0.5, {}, Qt::LeftButton, {});
    // Two presses but one log line: the second finds the focus already taken and does not claim it
    // again.
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Taking focus"), 1);
    QVERIFY(input.hasActiveFocus());
    // Drops the two presses, so the next reading holds key messages alone.
    fixture.Sent();

    // The events are built by hand to fix key, modifier and text exactly, which gives one key-down
    // and one key-up to compare.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &release);
    const auto sent = fixture.Sent();
    QCOMPARE(Events(sent), (std::vector<std::string>{"key-down", "key-up"}));
    // The Qt values go out unchanged, in decimal: 65 is 0x41, Qt::Key_A, and 33554432 is
    // 0x2000000, Qt::ShiftModifier.
    QCOMPARE(QString::fromStdString(sent[0]["p"].dump()), QStringLiteral(R"({"k":65,"m":33554432})"));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Key pressed: 0x41 (modifiers=0x2000000 repeat=0 text=\"A\")"));

    // Without control the focused item swallows keys and sends nothing.
    input.SetHasControl(false);
    QTest::keyClick(&window, Qt::Key_B);
    QCOMPARE(fixture.Sent().size(), size_t(0));
    // The window is declared after the fixture and is destroyed first, so the item is taken out of
    // it while both exist.
    input.setParentItem(nullptr);
}

void TestRemoteAppInputController::unknownButtonsStayHome()
{
    InputFixture fixture;
    LogCapture log;
    fixture.ShowOpenApp();
    fixture.input.SetHasControl(true);
    fixture.input.mousePressed(Qt::BackButton, 0.5, 0.5, {}, Qt::BackButton, {});
    fixture.input.mouseReleased(Qt::BackButton, 0.5, 0.5, {}, {}, {}, false);
    QCOMPARE(fixture.Sent().size(), size_t(0));
    // The press is logged before its button is judged, so the log shows it although no message
    // follows. 0x8 is Qt::BackButton.
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Mouse pressed: 0x8 at 0.500000, 0.500000"));
    // One error for the press and one for the release. The unknown press does not claim the
    // keyboard either.
    QCOMPARE(log.Count(Corvanta::Logger::Error, "Unexpected mouse button value: 0x8"), 2);
    QVERIFY(!log.Mentions("Taking focus"));
}

// The core refuses a message: it is reported at level 1 and lost, and the next one goes as usual.
void TestRemoteAppInputController::refusedMessageIsReportedOnce()
{
    InputFixture fixture;
    LogCapture log;
    fixture.ShowOpenApp();
    fixture.input.SetHasControl(true);
    // This switch belongs to the core and not to the fixture, so it has to be opened again before
    // the next scroll can leave.
    Corvanta::Testing::SetDataChannelOpen(false);
    fixture.input.scroll({0, 120}, {}, false, 0.5, 0.5, {}, {});
    QCOMPARE(log.Count(Corvanta::Logger::Error, "Failed to send data channel message"), 1);
    // The text is logged even though sending fails, so a lost message can still be found at trace
    // level.
    QVERIFY(log.Contains(Corvanta::Logger::Trace, R"(Sending data channel message: {"a":"suite","e":"scroll")"));
    Corvanta::Testing::SetDataChannelOpen(true);
    fixture.input.scroll({0, -120}, {}, false, 0.5, 0.5, {}, {});
    const auto sent = fixture.Sent();
    QCOMPARE(sent.size(), size_t(1));
    // Qt gives wheel angles in eighths of a degree, and the message carries degrees: -120 / 8 =
    // -15. The sign shows that this is the second scroll and that the refused one, +120, was not
    // sent after all.
    QCOMPARE(sent[0]["p"]["d"]["y"].get<int>(), -15);
    QCOMPARE(log.Count(Corvanta::Logger::Error, "Failed to send data channel message"), 1);
}

// A request goes out in any state and names the screen; logged at level 4.
void TestRemoteAppInputController::requestsNameTheScreen()
{
    InputFixture fixture;
    LogCapture log;
    // No application is connected and no control is held; a request depends on neither.
    fixture.input.SetStreamController(fixture.Tile(StreamType::Screenshare, "u-grace", "screen"));
    fixture.input.requestControl();
    fixture.input.SetStreamController(fixture.Tile(StreamType::Participant, "u-grace", "camera"));
    fixture.input.requestControl();
    const auto sent = fixture.Sent();
    QCOMPARE(sent.size(), size_t(2));
    // The screen is named by its whole stream id, type, owner and core id joined by colons. The
    // camera's request below goes out without "a".
    QCOMPARE(QString::fromStdString(sent[0].dump()),
             QStringLiteral(R"({"a":"14:u-grace:screen","type":"app-ctrl-permission-request","u":"me"})"));
    QCOMPARE(QString::fromStdString(sent[1].dump()),
             QStringLiteral(R"({"type":"app-ctrl-permission-request","u":"me"})"));
    // Requests are logged at debug level, where input messages such as a scroll go to trace.
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Sending data channel message: {"), 2);
}

void TestRemoteAppInputController::revokeEndsEveryRemoteController()
{
    InputFixture fixture;
    auto &input = fixture.input;
    const auto handler = Corvanta::RemoteInputHandler::Instance();
    QSignalSpy changed(&input, &RemoteAppInputController::HasRemoteControllersChanged);
    // With nobody to revoke, the call stays silent. No tile is set either: remote controllers are
    // followed through the input handler and not through the stream.
    input.revokeControl();
    QCOMPARE(changed.count(), 0);

    handler->GrantControlPermission("u-ada");
    handler->GrantControlPermission("u-grace");
    QVERIFY(input.HasRemoteControllers());
    // Granting announces changes of its own, so the spy starts over before the revocation.
    changed.clear();
    input.revokeControl();
    QVERIFY(!input.HasRemoteControllers());
    QVERIFY(!handler->HasControlPermission("u-ada") && !handler->HasControlPermission("u-grace"));
    // One announcement for each of the two users, although HasRemoteControllers() turns false only
    // once.
    QCOMPARE(changed.count(), 2);
}

// An application that connects after its stream appeared is picked up when it connects; after that
// the item stops listening for arrivals.
void TestRemoteAppInputController::waitsForTheApplicationToConnect()
{
    InputFixture fixture;
    LogCapture log;
    auto &input = fixture.input;
    input.SetStreamController(fixture.Tile(StreamType::RemoteApp, "u-ada", "late"));
    input.SubscribeToRemoteAppStateChange();
    // Setting the tile subscribes once and the explicit call a second time; both find no
    // application and go on waiting.
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Waiting for instance to become available for signal connection"), 2);

    QSignalSpy may(&input, &RemoteAppInputController::MayControlChanged);
    fixture.Connect("other", "u-grace", true);
    QVERIFY(!input.MayControl());
    // The third attempt is the one caused by "other" arriving. Two subscriptions led to one retry,
    // so waiting twice does not double the listener.
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Connecting to remote app signals"), 3);

    fixture.Connect("late", "u-ada", true);
    QVERIFY(input.MayControl());
    QVERIFY(may.count() >= 1);
    // The fourth attempt finds "late" and ends the waiting, which is why "third" below leaves the
    // count at 4.
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Connecting to remote app signals"), 4);
    fixture.Connect("third", "u-grace", true);
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Connecting to remote app signals"), 4);
}

// Re-pointed, the item announces its whole state again and no longer hears the old tile's application.
void TestRemoteAppInputController::repointingDropsTheOldTile()
{
    InputFixture fixture;
    auto &input = fixture.input;
    const auto app = fixture.ShowOpenApp();
    auto *next = fixture.Tile(StreamType::RemoteApp, "u-grace", "second");
    // Connected before the input is re-pointed, so the subscription finds the application at once
    // and makes its announcements within the setter call.
    fixture.Connect("second", "u-grace", true);

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The braced list compiles only while these signals share one signature. Its order is also the
    // order of the expected counts below.
    for (const auto signal : {&RemoteAppInputController::StreamControllerChanged,
                              &RemoteAppInputController::FrameSizeChanged, &RemoteAppInputController::CanControlChanged,
                              &RemoteAppInputController::MayControlChanged, &RemoteAppInputController::HasControlChanged,
                              &RemoteAppInputController::CanRequestControlChanged,
                              &RemoteAppInputController::CanSetPermissionsChanged,
                              &RemoteAppInputController::AllowNonOwnerControlChanged})
        spies.push_back(std::make_unique<QSignalSpy>(&input, signal));
    input.SetStreamController(next);
    QList<int> counts;
    for (const auto &spy : spies)
        counts << int(spy->count());
    // The four that the subscription to a connected application announces come twice.
    QCOMPARE(counts, (QList<int>{1, 1, 1, 2, 2, 1, 2, 2}));

    for (const auto &spy : spies)
        spy->clear();
    // The old application is open to everybody, so control really changes hands there; the silence
    // of the spies comes from the dropped connections and not from a refusal.
    app->TakeControl();
    app->RelinquishControl();
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
}

// A member of the demo room shares an application open to everybody: the local user takes control,
// drives it under their own id, and loses it when the member leaves.
void TestRemoteAppInputController::demoRoomSharesAnApplication()
{
    QFile data(QStringLiteral(CORVANTA_SOURCE_DIR "/tests/gui/room/data/liveroom.json"));
    QVERIFY(data.open(QIODevice::ReadOnly));
    JoinFixture join(true, true, data.readAll().toStdString());
    QVERIFY(Finish(join.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    join.room->Connect();
    // The join finishes asynchronously; the member is added only once the room's services are up.
    QTRY_VERIFY(join.room->GetServices().GetSharedPlaybackManager());
    Corvanta::Testing::AddRoomParticipant(R"({"userId": "u-c", "displayName": "Cy", "streams": [
        {"type": 13, "coreId": "cy-suite", "name": "Cy's suite", "allowNonOwnerControl": true,
         "pattern": {"width": 64, "height": 36, "frameRate": 30}}]})");
    std::shared_ptr<StreamItem> stream;
    // The assignment is repeated on each poll, until the room has made the stream of the new
    // member.
    QTRY_VERIFY((stream = join.room->GetStream("13:u-c:cy-suite")) != nullptr);
    const auto window = std::make_shared<ToastRecordingContext>(Corvanta::VideoRoom::Instance());
    StreamController tile;
    tile.SetViewContext(window);
    tile.SetStream(stream);
    RemoteAppInputController input;
    input.SetStreamController(&tile);
    QTRY_VERIFY(input.MayControl());
    QVERIFY(!input.CanSetPermissions());

    input.SetHasControl(true);
    QVERIFY(input.HasControl());
    // Drops what was sent up to here, so the press below is the single message.
    Corvanta::Testing::TakeSentDataChannelMessages();
    input.mousePressed(Qt::RightButton, 0.25, 0.75, {}, Qt::RightButton, {});
    const auto sent = Corvanta::Testing::TakeSentDataChannelMessages();
    QCOMPARE(sent.size(), size_t(1));
    const auto message = nlohmann::json::parse(sent[0]);
    // The application is named by its core id alone, unlike a screen, which goes by its whole
    // stream id.
    QCOMPARE(message["a"].get<std::string>(), std::string("cy-suite"));
    QCOMPARE(message["u"].get<std::string>(), std::string("me"));
    // The message numbers buttons in its own way: the right button is 3, while Qt::RightButton has
    // the value 2.
    QCOMPARE(message["p"]["b"].get<int>(), 3);

    Corvanta::Testing::RemoveRoomParticipant("u-c");
    // The test's own shared pointer keeps the stream item alive after the member has left, so it
    // can be polled until its application is gone.
    QTRY_VERIFY(!stream->GetRemoteApp());
    QVERIFY(!input.HasControl());
    // Detaches the input while tile, window and room still exist.
    input.SetStreamController(nullptr);
}

QTEST_MAIN(TestRemoteAppInputController)
#include "tst_remoteappinputcontroller.moc"
