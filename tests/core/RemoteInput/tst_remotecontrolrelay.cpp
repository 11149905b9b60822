// Control of an App Share in a room whose members reach each other only through its data channel: a
// member's request reaches the sharer, the sharer's grant lets that member's input in, and giving
// control up, taking it back or ending the share ends it. This process plays one member; the other
// members' messages arrive as the room would deliver them, with the sender the room names.
#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/CaptureSurface.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/VideoRoom.h"
#include "Room/RemoteControlRelay.h"

#include <JanusRoomMember.h>
#include <RecordingRemoteInput.h>

#include <QTest>

#include <nlohmann/json.hpp>

namespace {

constexpr auto App = "remote-browser-3";
constexpr uint32_t SharedWindow = 0x4a0001;

std::string Move()
{
    return nlohmann::json{{"type", "app-ctrl"}, {"a", App}, {"e", "mouse-move"}, {"p", {{"x", 0.5}, {"y", 0.5}}}}.dump();
}

std::string Permission(const std::string &type, const std::string &user)
{
    return nlohmann::json{{"type", "app-ctrl-permission-" + type}, {"a", App}, {"u", user}}.dump();
}

} // namespace

class tst_RemoteControlRelay : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sharerGrantsControl();
    void oneMemberDrivesAtATime();
    void controlEnds_data();
    void controlEnds();
    void memberAsksTheOwner();
    void lateMemberLearnsTheControl_data();
    void lateMemberLearnsTheControl();
    void leavingRoomLetsGoOfItsRelayOnly();

private:
    // This process as `user`, with the application shared by `owner`.
    void Play(const std::string &user, const std::string &owner);
    // What this member said to the room since the last look.
    std::vector<std::string> Said() { return std::exchange(said, {}); }
    void Receive(const std::string &text, const std::string &sender) { handler->HandleMessage(text, sender); }

    const std::shared_ptr<Corvanta::RemoteInputHandler> handler = Corvanta::RemoteInputHandler::Instance();
    std::shared_ptr<RoomMember> member;
    std::shared_ptr<RecordingInjector> injector;
    std::shared_ptr<RecordingInputDelegate> delegate;
    std::shared_ptr<Corvanta::CaptureSurface> surface;
    std::shared_ptr<Corvanta::RemoteControlRelay> relay;
    std::shared_ptr<Corvanta::Backend::RemoteApp> app;
    std::vector<std::string> said;
};

void tst_RemoteControlRelay::init()
{
    said.clear();
    injector = std::make_shared<RecordingInjector>();
    delegate = std::make_shared<RecordingInputDelegate>();
    surface = std::make_shared<Corvanta::CaptureSurface>();
    surface->Set({10, 10, 200, 100, SharedWindow, true});
    handler->Init({true, false});
    handler->SetInjector(injector);
    handler->SetDelegate(delegate);
    handler->AddInputSurface(surface);
}

void tst_RemoteControlRelay::cleanup()
{
    if (relay)
        relay->WithdrawAll();
    for (const auto &user : handler->UsersAllowedControl())
        handler->RevokeControlPermission(user);
    handler->SetControlRelay({});
    handler->SetDelegate({});
    handler->SetInjector({});
    Corvanta::VideoRoom::Instance()->Init({});
    relay.reset();
    app.reset();
}

void tst_RemoteControlRelay::Play(const std::string &user, const std::string &owner)
{
    member = std::make_shared<RoomMember>(user, "Member " + user);
    Corvanta::VideoRoom::Instance()->Init(member);
    relay = std::make_shared<Corvanta::RemoteControlRelay>(
        [this](const std::string &text) {
            said.push_back(text);
            return true;
        },
        [user] { return user; }, Corvanta::Backend::RemoteAppService::Instance(), handler);
    handler->SetControlRelay(relay);
    app = std::make_shared<Corvanta::Backend::RemoteApp>(App, owner, false);
    relay->Announce(app);
    QCOMPARE(Corvanta::Backend::RemoteAppService::Instance()->GetRemoteApp(App), app);
}

// Ada shares the application; Bob asks for control and, once she grants it, drives the shared window.
void tst_RemoteControlRelay::sharerGrantsControl()
{
    Play("ada", "ada");
    Receive(Move(), "bob");
    Receive(Permission("request", "bob"), "bob");
    // Nobody but the owner may control it yet: nobody is asked.
    QVERIFY(delegate->asked.empty());

    app->SetAllowNonOwnerControl(true);
    QCOMPARE(Said(), std::vector<std::string>{Permission("grant", "")});
    // Whom the request is for is the sender the room names, whatever the request says.
    Receive(Permission("request", "mallory"), "bob");
    QCOMPARE(delegate->asked, std::vector<std::string>{std::string(App) + "|bob"});
    Receive(Move(), "bob");
    QVERIFY(injector->windows.empty());

    handler->GrantControlPermission("bob");
    QCOMPARE(Said(), std::vector<std::string>{Permission("grant", "bob")});
    QCOMPARE(app->GetRemoteControllers(), std::vector<std::string>{"bob"});
    Receive(Move(), "bob");
    Receive(Move(), "mallory");
    // Bob's input lands on the shared window; Mallory's nowhere.
    QCOMPARE(injector->windows, std::vector<uint32_t>{SharedWindow});
}

// Carol takes over from Bob: his input no longer lands, and the others learn who drives it now.
void tst_RemoteControlRelay::oneMemberDrivesAtATime()
{
    Play("ada", "ada");
    app->SetAllowNonOwnerControl(true);
    for (const std::string user : {"bob", "carol"}) {
        Receive(Permission("request", user), user);
        handler->GrantControlPermission(user);
    }
    QCOMPARE(app->GetRemoteControllers(), std::vector<std::string>{"carol"});
    QCOMPARE(handler->UsersAllowedControl(), std::set<std::string>{"carol"});
    QCOMPARE(Said(), (std::vector<std::string>{Permission("grant", ""), Permission("grant", "bob"),
                                               Permission("grant", "carol")}));
    Receive(Move(), "bob");
    QVERIFY(injector->windows.empty());
    Receive(Move(), "carol");
    QCOMPARE(injector->windows, std::vector<uint32_t>{SharedWindow});
}

void tst_RemoteControlRelay::controlEnds_data()
{
    // How Bob's control of Ada's application is to end, and whether it does.
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("ended");
    QTest::newRow("Bob gives it up") << "bob" << true;
    QTest::newRow("Ada takes it back") << "ada" << true;
    QTest::newRow("the share ends") << "share" << true;
    QTest::newRow("another member says Bob gave it up") << "mallory" << false;
}

void tst_RemoteControlRelay::controlEnds()
{
    QFETCH(QString, end);
    QFETCH(bool, ended);
    Play("ada", "ada");
    app->SetAllowNonOwnerControl(true);
    Receive(Permission("request", "bob"), "bob");
    handler->GrantControlPermission("bob");
    Said();

    if (end == "share")
        relay->Withdraw(App);
    else if (end == "ada")
        handler->RevokeControlPermission("bob");
    else
        Receive(Permission("revoke", "bob"), end.toStdString());
    Receive(Move(), "bob");
    QCOMPARE(injector->windows.empty(), ended);
    QCOMPARE(handler->HasControlPermission("bob"), !ended);
    QCOMPARE(app->GetRemoteControllers().empty(), ended);
    // The others hear that Bob's control ended.
    QCOMPARE(Said(), ended ? std::vector<std::string>{Permission("revoke", "bob")} : std::vector<std::string>{});
    QCOMPARE(bool(Corvanta::Backend::RemoteAppService::Instance()->GetRemoteApp(App)), end != "share");
}

// Bob's side of it: he asks Ada, controls once she grants it, and gives it up; only Ada's word counts.
void tst_RemoteControlRelay::memberAsksTheOwner()
{
    Play("bob", "ada");
    app->TakeControl();
    QVERIFY(Said().empty());
    Receive(Permission("grant", ""), "mallory");
    QVERIFY(!app->MayControl());
    Receive(Permission("grant", ""), "ada");
    QVERIFY(app->MayControl());

    app->TakeControl();
    QCOMPARE(Said(), std::vector<std::string>{Permission("request", "bob")});
    QVERIFY(!app->HasControl());
    Receive(Permission("grant", "bob"), "mallory");
    QVERIFY(!app->HasControl());
    Receive(Permission("grant", "bob"), "ada");
    QVERIFY(app->HasControl());
    QCOMPARE(app->GetRemoteControllers(), std::vector<std::string>{"bob"});

    app->RelinquishControl();
    QVERIFY(!app->HasControl());
    QCOMPARE(Said(), std::vector<std::string>{Permission("revoke", "bob")});
    // Ada's share leaves the room with its stream.
    relay->Withdraw(App);
    QVERIFY(!Corvanta::Backend::RemoteAppService::Instance()->GetRemoteApp(App));
    QVERIFY(Said().empty());
}

void tst_RemoteControlRelay::lateMemberLearnsTheControl_data()
{
    // Whether Ada lets the others control her application, and who controls it when Carol joins.
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("controller");
    QTest::newRow("allowed, Bob controls") << true << "bob";
    QTest::newRow("allowed, nobody controls") << true << "";
    QTest::newRow("allowed, Ada controls") << true << "ada";
    QTest::newRow("only Ada may control") << false << "";
}

// Carol joins after Ada changed who may control her application: Ada says it again, and Carol, who
// knew only the default, learns it from her, and from nobody else.
void tst_RemoteControlRelay::lateMemberLearnsTheControl()
{
    QFETCH(bool, allowed);
    QFETCH(QString, controller);
    const bool bobControls = controller == "bob";
    Play("ada", "ada");
    app->SetAllowNonOwnerControl(true);
    Receive(Permission("request", "bob"), "bob");
    handler->GrantControlPermission("bob");
    if (!bobControls)
        handler->RevokeControlPermission("bob");
    app->SetAllowNonOwnerControl(allowed);
    // Ada's own control of her application is never said to the others.
    if (controller == "ada")
        app->TakeControl();
    Said();

    relay->RepeatOwnedControl();
    const auto repeated = Said();
    std::vector<std::string> expected;
    if (allowed)
        expected.push_back(Permission("grant", ""));
    if (bobControls)
        expected.push_back(Permission("grant", "bob"));
    QCOMPARE(repeated, expected);

    // Ada's room ends here; what she said of it is no more part of this case.
    cleanup();
    Said();
    Play("carol", "ada");
    for (const auto &text : repeated)
        Receive(text, "mallory");
    QVERIFY(!app->MayControl());
    QVERIFY(app->GetRemoteControllers().empty());
    for (const auto &text : repeated)
        Receive(text, "ada");
    QCOMPARE(app->MayControl(), allowed);
    QCOMPARE(app->GetRemoteControllers(), bobControls ? std::vector<std::string>{"bob"} : std::vector<std::string>{});
    QVERIFY(Said().empty());
}

// An engine leaving its room lets go of its own relay, never of the one another room set since.
void tst_RemoteControlRelay::leavingRoomLetsGoOfItsRelayOnly()
{
    Play("bob", "ada");
    const auto other = std::make_shared<Corvanta::RemoteControlRelay>(
        [](const std::string &) { return true; }, [] { return std::string("bob"); },
        Corvanta::Backend::RemoteAppService::Instance(), handler);
    handler->ReleaseControlRelay(other);
    Receive(Permission("grant", ""), "ada");
    QVERIFY(app->MayControl());

    handler->ReleaseControlRelay(relay);
    app->TakeControl();
    Receive(Permission("grant", "bob"), "ada");
    QVERIFY(!app->HasControl());
}

QTEST_GUILESS_MAIN(tst_RemoteControlRelay)
#include "tst_remotecontrolrelay.moc"
