// Remote input reaches this computer only from the member the room says holds control, decoded once,
// aimed at the share that runs, and never as a browser's page-leaving shortcut when those are off.
#include "Corvanta/CaptureSurface.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoomDelegate.h"

#include <LogCapture.h>

#include <QTest>

#include <nlohmann/json.hpp>

using Corvanta::RemoteInputEvent;
using Kind = Corvanta::RemoteInputEvent::Kind;

namespace {

// Event and area are copied, so a recorded entry still shows where input was aimed after the share
// it came from has ended.
struct InjectedEvent {
    RemoteInputEvent event;
    Corvanta::CaptureArea area;
};

// Takes the place of whatever would move the pointer or press keys, so nothing is carried out on
// the machine. Entries stay in arrival order, which lets tests identify a missing event by what
// sits at index 0.
class RecordingInjector : public Corvanta::RemoteInputInjector {
public:
    void Inject(const RemoteInputEvent &event, const Corvanta::CaptureArea &area) override { events.push_back({event, area}); }
    void ReleaseHeld() override { ++releases; }

    std::vector<InjectedEvent> events;
    int releases = 0;
};

class RecordingDelegate : public Corvanta::RemoteInputDelegate {
public:
    void RequestControlPermission(const std::string &remoteAppId, const std::string &userId) override
    {
        // Both arguments go into one string, so a single comparison checks them and their order,
        // as in "14:me:screen|u-a".
        requests.push_back(remoteAppId + "|" + userId);
    }
    std::vector<std::string> requests;
};

// Builds a 100 by 100 area whose left edge, or window number, is the mark by which tests tell
// shares apart. A test ends a share by dropping the returned pointer, so a helper that kept
// another copy would keep that share running.
std::shared_ptr<Corvanta::CaptureSurface> Surface(int x, uint32_t window = 0)
{
    auto surface = std::make_shared<Corvanta::CaptureSurface>();
    surface->Set({x, 0, 100, 100, window, true});
    return surface;
}

// Positions are fractions of the picture, not pixels. An empty target leaves "a" out of the
// message altogether, which is a different case from naming an application.
std::string Move(double x, double y, const std::string &target = {})
{
    nlohmann::json message = {{"type", "app-ctrl"}, {"e", "mouse-move"}, {"p", {{"x", x}, {"y", y}}}};
    if (!target.empty())
        message["a"] = target;
    return message.dump();
}

std::string Key(int key, int modifiers)
{
    // The JSON library reads a brace list as an object only while each item is a pair that starts
    // with a string; one bare value added here would turn the message into an array.
    return nlohmann::json{{"type", "app-ctrl"}, {"e", "key-down"}, {"p", {{"k", key}, {"m", modifiers}}}}.dump();
}

} // namespace

// Lets the event travel through a QTest data column. It has to stand outside the namespaces and
// before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(RemoteInputEvent)

class tst_RemoteInputHandler : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inputOnlyFromTheController_data();
    void inputOnlyFromTheController();
    void refusalIsLoggedOncePerMember();
    void membersOfTheWrongTypeAreDropped();
    void decodesEachEvent_data();
    void decodesEachEvent();
    void aimsAtTheNewestRunningShare();
    void inputForAnotherApplicationIsNotApplied();
    void browserHotkeysWhenSwitchedOff_data();
    void browserHotkeysWhenSwitchedOff();
    void revokingLetsGoOfHeldInput();
    void requestsAskTheUserOnlyWhereOneIsAsked();

private:
    // One handler serves the whole run, so grants, options, injector and delegate carry over from
    // test to test unless init, cleanup or the test itself puts them back.
    std::shared_ptr<Corvanta::RemoteInputHandler> handler = Corvanta::RemoteInputHandler::Instance();
    std::shared_ptr<RecordingInjector> injector;
    std::shared_ptr<Corvanta::CaptureSurface> surface;
};

// Runs before each test and each data row, and leaves one controller, u-ctl, and one share at x
// 10. Many expected values below rest on these two.
void tst_RemoteInputHandler::init()
{
    injector = std::make_shared<RecordingInjector>();
    surface = Surface(10);
    // Back to default options, since some tests leave {true, false} or {false, true} behind; the
    // empty input ID likewise undoes "app-7".
    handler->Init({});
    handler->SetInputID({});
    handler->SetInjector(injector);
    handler->AddInputSurface(surface);
    handler->GrantControlPermission("u-ctl");
    // Some tests never take their applied input. Emptying the record here keeps it out of later
    // counts, such as the three expected in aimsAtTheNewestRunningShare.
    Corvanta::Testing::TakeAppliedRemoteInput();
}

void tst_RemoteInputHandler::cleanup()
{
    // Asks the handler who holds control instead of naming u-ctl, so a grant made inside a test
    // cannot leak into the next one. It comes before the injector is removed because revoking a
    // controller calls ReleaseHeld.
    for (const auto &user : handler->UsersAllowedControl())
        handler->RevokeControlPermission(user);
    handler->SetInjector(nullptr);
    surface.reset();
}

void tst_RemoteInputHandler::inputOnlyFromTheController_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("applied");
    QTest::newRow("the controller") << "u-ctl" << true;
    QTest::newRow("a member without control") << "u-grace" << false;
    // A message names its sender in "u"; only the room's word counts.
    QTest::newRow("no sender the room knows") << "" << false;
}

void tst_RemoteInputHandler::inputOnlyFromTheController()
{
    QFETCH(QString, sender);
    QFETCH(bool, applied);
    // The body claims u-ctl in every row while the sender argument varies. For u-grace the two
    // disagree, and nothing may be applied.
    const std::string text = R"({"type":"app-ctrl","u":"u-ctl","e":"mouse-move","p":{"x":0.5,"y":0.25}})";
    handler->HandleMessage(text, sender.toStdString());
    QCOMPARE(injector->events.size(), size_t(applied ? 1 : 0));
    // What tests read back of the service sees the same.
    QCOMPARE(Corvanta::Testing::TakeAppliedRemoteInput(), applied ? std::vector<std::string>{text} : std::vector<std::string>{});
    // QCOMPARE leaves the function when it fails, so index 0 exists by the time it is read here.
    if (applied) {
        QCOMPARE(injector->events[0].event.x, 0.5);
        QCOMPARE(injector->events[0].area.x, 10);
    }
}

void tst_RemoteInputHandler::refusalIsLoggedOncePerMember()
{
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        handler->HandleMessage(Move(0.1, 0.1), "u-bob");
    handler->HandleMessage(Move(0.1, 0.1), "u-eve");
    // Three refusals of u-bob give one line, and u-eve still gets a line of her own: the memory of
    // what was logged is kept per member, not as one flag.
    QCOMPARE(log.Count(2, "without control dropped: u-bob"), 1);
    QCOMPARE(log.Count(2, "without control dropped: u-eve"), 1);
    // Granted and revoked again, a member's next refusal is news again.
    handler->GrantControlPermission("u-bob");
    handler->RevokeControlPermission("u-bob");
    handler->HandleMessage(Move(0.1, 0.1), "u-bob");
    // The capture counts from the start of the test, so 2 means the one line from the loop plus
    // one after the revocation.
    QCOMPARE(log.Count(2, "without control dropped: u-bob"), 2);
    QVERIFY(injector->events.empty());
}

// Messages come from other members: a member of the wrong type drops the message, never throws.
void tst_RemoteInputHandler::membersOfTheWrongTypeAreDropped()
{
    const auto delegate = std::make_shared<RecordingDelegate>();
    handler->SetDelegate(delegate);
    // Asking is switched on, so the empty request list checked below comes from the unreadable "u"
    // and not from requests being ignored.
    handler->Init({true, false});
    Corvanta::Testing::TakeRemoteInputMessages();
    LogCapture log;
    for (const char *text : {R"({"type":7,"e":"key-down"})", R"({"type":"app-ctrl","a":5,"e":"key-down","p":{"k":65}})",
                             R"({"type":"app-ctrl-permission-request","u":5})", R"([1,2])", "not json"})
        handler->HandleMessage(text, "u-ctl");
    // Of the five texts only the second carries a key payload, so it accounts for the one event:
    // an "a" that is a number does not stop the input.
    QCOMPARE(injector->events.size(), size_t(1));
    // What does not read is nobody's input: the service never sees it, the log says why once each.
    QCOMPARE(Corvanta::Testing::TakeRemoteInputMessages().size(), size_t(2));
    QCOMPARE(log.Count(Corvanta::Logger::Warning, "Dropped a message from u-ctl"), 3);
    QVERIFY(delegate->requests.empty());
    // cleanup leaves the delegate alone, so a test that sets one takes it out again.
    handler->SetDelegate({});
}

void tst_RemoteInputHandler::decodesEachEvent_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<RemoteInputEvent>("expected");
    // Starts from a default event and sets only the fields a row is about. Since decodesEachEvent
    // compares all of them, a row also demands that the fields it does not mention stay at their
    // defaults.
    const auto event = [](Kind kind, auto fill) {
        RemoteInputEvent e;
        e.kind = kind;
        fill(e);
        return e;
    };
    // Fills the third column of rows that must not decode; it is never compared.
    const RemoteInputEvent none;
    // JSON has no hexadecimal, so the message spells 0x02000000 as 33554432.
    QTest::newRow("key down") << R"({"type":"app-ctrl","e":"key-down","p":{"k":65,"m":33554432}})"
                              << true << event(Kind::KeyDown, [](auto &e) { e.key = 65, e.modifiers = 0x02000000; });
    QTest::newRow("key up") << R"({"type":"app-ctrl","e":"key-up","p":{"k":16777220,"m":0}})"
                            << true << event(Kind::KeyUp, [](auto &e) { e.key = 0x01000004; });
    // Positions outside 0 to 1 come through unchanged: decoding does not clamp them to the
    // picture.
    QTest::newRow("move past the picture") << R"({"type":"app-ctrl","e":"mouse-move","p":{"f":0,"m":0,"s":1,"x":1.25,"y":-0.5}})"
                                           << true << event(Kind::MouseMove, [](auto &e) { e.x = 1.25, e.y = -0.5; });
    QTest::newRow("right button down") << R"({"type":"app-ctrl","e":"mouse-down","p":{"b":3,"f":0,"m":0,"s":2,"x":0.5,"y":0.5}})"
                                       << true << event(Kind::MouseDown, [](auto &e) { e.button = 3, e.x = e.y = 0.5; });
    QTest::newRow("left button up") << R"({"type":"app-ctrl","e":"mouse-up","p":{"b":1,"f":0,"h":false,"m":0,"s":0,"x":0.0,"y":1.0}})"
                                    << true << event(Kind::MouseUp, [](auto &e) { e.button = 1, e.y = 1; });
    QTest::newRow("wheel notch") << R"({"type":"app-ctrl","e":"scroll","p":{"d":{"u":"deg","x":0,"y":15},"m":0,"s":0,"x":0.5,"y":0.5}})"
                                 << true << event(Kind::Scroll, [](auto &e) { e.scrollY = 15, e.x = e.y = 0.5; });
    // Unit "px" sets scrollInPixels, while the "deg" row above leaves it at its default. The row
    // without a unit is refused further down, as its amount could mean either.
    QTest::newRow("touch pad") << R"({"type":"app-ctrl","e":"scroll","p":{"d":{"u":"px","x":-4,"y":10},"x":0.5,"y":0.5}})"
                               << true << event(Kind::Scroll, [](auto &e) { e.scrollX = -4, e.scrollY = 10, e.scrollInPixels = true, e.x = e.y = 0.5; });
    QTest::newRow("unknown event") << R"({"type":"app-ctrl","e":"key","p":{"k":65}})" << false << none;
    QTest::newRow("no payload") << R"({"type":"app-ctrl","e":"key-down"})" << false << none;
    QTest::newRow("key as text") << R"({"type":"app-ctrl","e":"key-down","p":{"k":"a"}})" << false << none;
    // The value is the largest signed 64-bit number. It parses as JSON but does not fit an int, so
    // it must be refused and not cut down to some other key.
    QTest::newRow("key beyond int") << R"({"type":"app-ctrl","e":"key-down","p":{"k":9223372036854775807}})" << false << none;
    QTest::newRow("back button") << R"({"type":"app-ctrl","e":"mouse-down","p":{"b":8,"x":0.5,"y":0.5}})" << false << none;
    QTest::newRow("pointer without place") << R"({"type":"app-ctrl","e":"mouse-move","p":{"x":0.5}})" << false << none;
    QTest::newRow("wheel of no unit") << R"({"type":"app-ctrl","e":"scroll","p":{"d":{"x":0,"y":1},"x":0,"y":0}})" << false << none;
    QTest::newRow("event name a number") << R"({"type":"app-ctrl","e":3,"p":{"k":65}})" << false << none;
}

void tst_RemoteInputHandler::decodesEachEvent()
{
    QFETCH(QString, message);
    QFETCH(bool, decodes);
    QFETCH(RemoteInputEvent, expected);
    const auto decoded = RemoteInputEvent::FromMessage(nlohmann::json::parse(message.toStdString()));
    QCOMPARE(decoded.has_value(), decodes);
    // A refused message leaves the optional empty, and reading through it below would be undefined
    // behaviour.
    if (!decodes)
        return;
    QCOMPARE(int(decoded->kind), int(expected.kind));
    QCOMPARE(decoded->x, expected.x);
    QCOMPARE(decoded->y, expected.y);
    QCOMPARE(decoded->button, expected.button);
    QCOMPARE(decoded->key, expected.key);
    QCOMPARE(decoded->modifiers, expected.modifiers);
    QCOMPARE(decoded->scrollX, expected.scrollX);
    QCOMPARE(decoded->scrollY, expected.scrollY);
    QCOMPARE(decoded->scrollInPixels, expected.scrollInPixels);
}

// The same move is sent three times: first with both shares running, then with the older one, then
// with none. It lands on window 42, then on x 10, then nowhere, giving two injected events. This
// works only if the handler's list does not keep a surface alive by itself.
void tst_RemoteInputHandler::aimsAtTheNewestRunningShare()
{
    auto newer = Surface(500, 42);
    handler->AddInputSurface(newer);
    handler->HandleMessage(Move(0.5, 0.5), "u-ctl");
    newer.reset();
    handler->HandleMessage(Move(0.5, 0.5), "u-ctl");
    surface.reset();
    handler->HandleMessage(Move(0.5, 0.5), "u-ctl");
    QCOMPARE(injector->events.size(), size_t(2));
    QCOMPARE(injector->events[0].area.window, 42u);
    QCOMPARE(injector->events[1].area.x, 10);
    // With no share running there is nowhere to carry it out; the service still saw it applied.
    QCOMPARE(Corvanta::Testing::TakeAppliedRemoteInput().size(), size_t(3));
}

void tst_RemoteInputHandler::inputForAnotherApplicationIsNotApplied()
{
    handler->SetInputID("app-7");
    handler->HandleMessage(Move(0.1, 0.1, "app-9"), "u-ctl");
    handler->HandleMessage(Move(0.2, 0.2, "app-7"), "u-ctl");
    handler->HandleMessage(Move(0.3, 0.3), "u-ctl");
    QCOMPARE(injector->events.size(), size_t(2));
    // Finding 0.2 first shows that the move for app-9 was the one left out; the third move names
    // no application and is still applied.
    QCOMPARE(injector->events[0].event.x, 0.2);
}

// Key and modifiers are judged together: T counts with Ctrl but not alone, C with Ctrl does not
// count, and F5 needs no modifier.
void tst_RemoteInputHandler::browserHotkeysWhenSwitchedOff_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("hotkey");
    QTest::newRow("new tab") << int(Qt::Key_T) << int(Qt::ControlModifier) << true;
    QTest::newRow("close tab, from a Mac") << int(Qt::Key_W) << int(Qt::MetaModifier) << true;
    QTest::newRow("reload") << int(Qt::Key_F5) << 0 << true;
    QTest::newRow("back") << int(Qt::Key_Left) << int(Qt::AltModifier) << true;
    QTest::newRow("tab 3") << int(Qt::Key_3) << int(Qt::ControlModifier) << true;
    QTest::newRow("typing t") << int(Qt::Key_T) << 0 << false;
    QTest::newRow("copy") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
    QTest::newRow("caret left") << int(Qt::Key_Left) << 0 << false;
}

void tst_RemoteInputHandler::browserHotkeysWhenSwitchedOff()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, hotkey);
    handler->HandleMessage(Key(key, modifiers), "u-ctl");
    // The first send proves the key gets through while the option is off. After the switch a
    // hotkey leaves the total at 1 and any other key raises it to 2, which also shows that Init
    // keeps the grant, the injector and the share.
    QCOMPARE(injector->events.size(), size_t(1));
    handler->Init({false, true});
    handler->HandleMessage(Key(key, modifiers), "u-ctl");
    QCOMPARE(injector->events.size(), size_t(hotkey ? 1 : 2));
}

void tst_RemoteInputHandler::revokingLetsGoOfHeldInput()
{
    handler->RevokeControlPermission("u-nobody");
    // Revoking someone who has no control must not let go of what the real controller is holding
    // down.
    QCOMPARE(injector->releases, 0);
    handler->RevokeControlPermission("u-ctl");
    QCOMPARE(injector->releases, 1);
}

void tst_RemoteInputHandler::requestsAskTheUserOnlyWhereOneIsAsked()
{
    const auto delegate = std::make_shared<RecordingDelegate>();
    handler->SetDelegate(delegate);
    const std::string request = R"({"a":"14:me:screen","type":"app-ctrl-permission-request","u":"u-a"})";
    // The identical request goes out twice, so the changed option is the only thing that can
    // explain the different result. From the message, "a" becomes the application ID and "u" the
    // user.
    handler->HandleMessage(request, "u-a");
    QVERIFY(delegate->requests.empty());
    handler->Init({true, false});
    handler->HandleMessage(request, "u-a");
    QCOMPARE(delegate->requests, std::vector<std::string>{"14:me:screen|u-a"});
    handler->SetDelegate({});
}

QTEST_GUILESS_MAIN(tst_RemoteInputHandler)
#include "tst_remoteinputhandler.moc"
