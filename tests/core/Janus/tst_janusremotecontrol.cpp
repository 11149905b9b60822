// Remote control of a shared screen between members of one room on a real Janus server: Ada shares a
// window of an X server of the test's own, Bob takes control, and his pointer and keys reach that
// window through XTEST; a member who holds no control, a message that names Bob but comes from
// somebody else, a request the owner did not open the share to, and a press beside the picture do
// nothing there.
#include "ActingAs.h"
#include "JanusRoomMember.h"
#include "JanusTestServer.h"
#include "ManualEngineTimers.h"
#include "PrivateXServer.h"
#include "RecordingRemoteInput.h"
#include "XcbTestDisplay.h"

#include "Backend/RoomBackend.h"
#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/ScreenshareSettings.h"
#include "Corvanta/StreamIdentifier.h"
#include "Janus/JanusRoomBackend.h"
#include "Platform/XTestInputInjector.h"

#include <QtTest>

#include <X11/keysym.h>
#include <nlohmann/json.hpp>

using Corvanta::Janus::JanusRoomBackend;

namespace {

constexpr int Room = 1234;
// Bounds of waits for the server and the media on a loaded machine, no figures.
constexpr int EntryTimeoutMs = 30000;
constexpr int MediaTimeoutMs = 40000;
const QRect SharedWindow(40, 30, 200, 100);

// One member of the room: an engine of its own, whose repeats of who may control what the test runs
// out itself, and what its client keeps of the room's shared applications and of the control of its
// computer (the sharer's is the process's own, which the captures point at).
struct Member {
    Member(const std::string &user, std::shared_ptr<Corvanta::RemoteInputHandler> handler)
        : delegate(std::make_shared<RoomMember>(user, "Member " + user)), input(std::move(handler)),
          engine(apps, input, timers)
    {
        engine.SetRoomDelegate(delegate);
    }
    int Join()
    {
        Corvanta::Backend::RoomJoin join;
        join.roomId = std::to_string(Room);
        join.signalingUrl = JanusTest::ServerUrl;
        return engine.StartRoom(delegate, join);
    }
    bool Sees(const Member &other) const { return delegate->FramesOf(RoomMember::CameraOf(other.delegate->userId)) > 0; }
    // Hands the messages received since the last call to the member's remote input, as the client's
    // room does, with the sender the server named.
    void Hear()
    {
        const auto messages = delegate->Messages();
        for (; delivered < messages.size(); ++delivered) {
            input->HandleMessage(messages[delivered].text, messages[delivered].senderUserId);
            senders.insert(messages[delivered].senderUserId);
        }
    }
    bool Send(const nlohmann::json &message) { return engine.SendDataChannelMessage(message.dump()); }

    std::shared_ptr<RoomMember> delegate;
    const std::shared_ptr<ManualEngineTimers> timers = std::make_shared<ManualEngineTimers>();
    const std::shared_ptr<Corvanta::Backend::RemoteAppService> apps =
        std::make_shared<Corvanta::Backend::RemoteAppService>();
    const std::shared_ptr<Corvanta::RemoteInputHandler> input;
    JanusRoomBackend engine;
    size_t delivered = 0;
    std::set<std::string> senders;
};

nlohmann::json Input(const std::string &target, const std::string &claimed, const std::string &event,
                     const nlohmann::json &payload)
{
    return {{"type", "app-ctrl"}, {"a", target}, {"u", claimed}, {"e", event}, {"p", payload}};
}

nlohmann::json Pointer(double x, double y, int button = 0)
{
    nlohmann::json payload = {{"x", x}, {"y", y}, {"f", 0}, {"s", 0}, {"m", 0}};
    if (button)
        payload["b"] = button;
    return payload;
}

QPoint PointerPosition(XcbTestDisplay &display)
{
    auto *pointer = xcb_query_pointer_reply(display.Get(), xcb_query_pointer(display.Get(), display.Root()), nullptr);
    const QPoint at(pointer->root_x, pointer->root_y);
    std::free(pointer);
    return at;
}

// The events of one kind that reached the test's windows, by their detail (key code or button).
std::vector<uint8_t> Take(XcbTestDisplay &display, uint8_t type)
{
    display.Sync();
    std::vector<uint8_t> details;
    while (xcb_generic_event_t *event = xcb_poll_for_event(display.Get())) {
        if ((event->response_type & 0x7f) == type)
            details.push_back(reinterpret_cast<xcb_key_press_event_t *>(event)->detail);
        std::free(event);
    }
    return details;
}

xcb_keysym_t SymbolOf(XcbTestDisplay &display, uint8_t keycode)
{
    const xcb_setup_t *setup = xcb_get_setup(display.Get());
    auto *mapping = xcb_get_keyboard_mapping_reply(display.Get(), xcb_get_keyboard_mapping(display.Get(), keycode, 1),
                                                   nullptr);
    const xcb_keysym_t symbol = mapping && keycode >= setup->min_keycode ? xcb_get_keyboard_mapping_keysyms(mapping)[0] : 0;
    std::free(mapping);
    return symbol;
}

} // namespace

class TestJanusRemoteControl : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(server.Start({{Room, {}}})); }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning().noquote() << server.Output();
        server.Stop();
        // The process's remote input outlives the rows.
        for (const auto &user : Corvanta::RemoteInputHandler::Instance()->UsersAllowedControl())
            Corvanta::RemoteInputHandler::Instance()->RevokeControlPermission(user);
    }
    void memberDrivesASharedWindow_data();
    void memberDrivesASharedWindow();

private:
    JanusTest::Server server;
};

void TestJanusRemoteControl::memberDrivesASharedWindow_data()
{
    // Whether the sharer's client asks its user (the graphical client), or lets the others in from the
    // start and asks nobody (the console client's --enable-remote-control).
    QTest::addColumn<bool>("askUser");
    QTest::newRow("console client's open share") << false;
    QTest::newRow("window its owner opens and grants") << true;
}

void TestJanusRemoteControl::memberDrivesASharedWindow()
{
    QFETCH(bool, askUser);
    PrivateXServer x;
    QVERIFY2(x.IsRunning(), x.Error().constData());
    XcbTestDisplay display;
    QVERIFY(display.IsOpen());
    // What the pointer would land on beside the share.
    display.MakeWindow({260, 30, 200, 100}, 0x00ff00, XCB_WINDOW_NONE, XCB_EVENT_MASK_BUTTON_PRESS);
    const xcb_window_t window = display.MakeWindow(SharedWindow, 0x3366cc, XCB_WINDOW_NONE,
                                                   XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS);

    const auto sharerInput = Corvanta::RemoteInputHandler::Instance();
    sharerInput->Init({askUser, false, !askUser});
    sharerInput->SetInjector(std::make_shared<Platform::XTestInputInjector>());
    const auto asker = std::make_shared<RecordingInputDelegate>();
    sharerInput->SetDelegate(asker);
    Member ada("ada", sharerInput), bob("bob", std::make_shared<Corvanta::RemoteInputHandler>()),
        carol("carol", std::make_shared<Corvanta::RemoteInputHandler>());
    for (Member *member : {&ada, &bob, &carol})
        QCOMPARE(member->Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && ada.Sees(carol) && bob.Sees(ada) && carol.Sees(ada), MediaTimeoutMs);

    Corvanta::ScreenshareParameters parameters;
    parameters.sourceKind = 1;
    parameters.sourceId = int32_t(window);
    parameters.captureAudio = false;
    const std::string share =
        Corvanta::StreamIdentifier(Corvanta::StreamType::Screenshare, "ada", "window-1").ToString(true);
    ada.engine.PublishStream(share, Corvanta::ScreenshareSettings(parameters));
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(share) > 0 && bob.apps->GetRemoteApp(share), MediaTimeoutMs);
    const auto bobApp = bob.apps->GetRemoteApp(share);
    QCOMPARE(bobApp->GetOwnerId(), std::string("ada"));

    const auto request = [&share](const std::string &user) {
        return nlohmann::json{{"type", "app-ctrl-permission-request"}, {"u", user}, {"a", share}};
    };
    if (askUser) {
        // Not opened to the others: a request goes nowhere, and Ada is not asked.
        QVERIFY(!bobApp->MayControl());
        QVERIFY(bob.Send(request("bob")));
        QTRY_VERIFY_WITH_TIMEOUT((ada.Hear(), ada.senders.count("bob")), MediaTimeoutMs);
        QVERIFY(asker->asked.empty());
        ActingAs acting(ada);
        ada.apps->GetRemoteApp(share)->SetAllowNonOwnerControl(true);
    }
    // Bob hears that he may take control; said again while members may still be subscribing.
    QTRY_VERIFY_WITH_TIMEOUT((ada.timers->Expire(JanusRoomBackend::OwnedControlTimerName), bob.Hear(),
                              bobApp->MayControl()),
                             MediaTimeoutMs);
    {
        ActingAs acting(bob);
        bobApp->TakeControl();
    }
    if (askUser) {
        QTRY_VERIFY_WITH_TIMEOUT((ada.Hear(), !asker->asked.empty()), MediaTimeoutMs);
        QCOMPARE(asker->asked, std::vector<std::string>{share + "|bob"});
        ada.input->GrantControlPermission("bob");
    } else {
        QTRY_VERIFY_WITH_TIMEOUT((ada.Hear(), ada.input->HasControlPermission("bob")), MediaTimeoutMs);
    }
    {
        ActingAs acting(bob);
        QTRY_VERIFY_WITH_TIMEOUT((bob.Hear(), bobApp->HasControl()), MediaTimeoutMs);
    }

    // Bob's pointer lands on the same point of the shared window.
    QVERIFY(bob.Send(Input(share, "bob", "mouse-move", Pointer(0.5, 0.25))));
    const QPoint centre(SharedWindow.x() + 100, SharedWindow.y() + 25);
    QTRY_VERIFY_WITH_TIMEOUT((ada.Hear(), PointerPosition(display) == centre), MediaTimeoutMs);
    // Carol holds no control, and a message of hers that names Bob is still hers.
    for (const std::string &claimed : {"carol", "bob"})
        QVERIFY(carol.Send(Input(share, claimed, "mouse-move", Pointer(0.1, 0.9))));
    // Where the owner is asked, asking is all a member can do.
    if (askUser)
        QVERIFY(carol.Send(request("carol")));
    QTRY_VERIFY_WITH_TIMEOUT((ada.Hear(), ada.senders.count("carol")), MediaTimeoutMs);
    QVERIFY(bob.Send(Input(share, "bob", "mouse-down", Pointer(1.5, 0.5, 1))));
    QVERIFY(bob.Send(Input(share, "bob", "key-down", {{"k", int(Qt::Key_A)}, {"m", 0}})));
    QVERIFY(bob.Send(Input(share, "bob", "key-up", {{"k", int(Qt::Key_A)}, {"m", 0}})));
    std::vector<uint8_t> keys;
    const auto typed = [&] {
        ada.Hear();
        const auto more = Take(display, XCB_KEY_PRESS);
        keys.insert(keys.end(), more.begin(), more.end());
        return !keys.empty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(typed(), MediaTimeoutMs);
    QCOMPARE(keys.size(), size_t(1));
    QCOMPARE(SymbolOf(display, keys.front()), xcb_keysym_t(XK_a));
    QCOMPARE(PointerPosition(display), centre);
    // The press beside the picture reached neither window.
    QVERIFY(Take(display, XCB_BUTTON_PRESS).empty());
    QVERIFY(!ada.input->HasControlPermission("carol"));
    if (askUser)
        QCOMPARE(asker->asked, (std::vector<std::string>{share + "|bob", share + "|carol"}));

    // The share ends, and its control with it, for both.
    ada.engine.StopOutgoingStream(share);
    QTRY_VERIFY_WITH_TIMEOUT(!bob.apps->GetRemoteApp(share), EntryTimeoutMs);
    QVERIFY(!ada.input->HasControlPermission("bob"));
}

JANUS_TEST_MAIN(TestJanusRemoteControl)
#include "tst_janusremotecontrol.moc"
