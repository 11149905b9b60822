#include "JanusRoomMember.h"

#include "Backend/DashboardBackend.h"
#include "Backend/RoomBackend.h"
#include "Backend/RoomChatBackend.h"
#include "Backend/ServiceBackend.h"
#include "Demo/DemoRoomBackend.h"
#include "Janus/JanusRoomBackend.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/RemoteInputHandler.h"

#include <QtTest>

class TestRoomEngineChoice : public QObject {
    Q_OBJECT
private slots:
    void signallingAddressChoosesTheEngine_data();
    void signallingAddressChoosesTheEngine();
    void roomOnAServerHasOnlyItsOwnPeople_data();
    void roomOnAServerHasOnlyItsOwnPeople();
    void serviceRoomIsFoundThroughTheHandedLookup_data();
    void serviceRoomIsFoundThroughTheHandedLookup();
};

void TestRoomEngineChoice::signallingAddressChoosesTheEngine_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("janus");
    QTest::newRow("the demo's server") << "wss://signal.corvanta.example/room-studio" << false;
    QTest::newRow("a test's server") << "wss://signal.test/room-live" << false;
    QTest::newRow("an invalid name") << "ws://nowhere.invalid" << false;
    QTest::newRow("the console client's default") << "wss://app.corvanta.example/websockets" << false;
    QTest::newRow("no address") << "" << false;
    QTest::newRow("not a WebSocket address") << "https://janus.studio.org/" << false;
    QTest::newRow("a local server") << "ws://127.0.0.1:8188" << true;
    QTest::newRow("a named server") << "wss://janus.studio.org/ws" << true;
    QTest::newRow("this machine by name") << "ws://localhost:8188" << true;
}

void TestRoomEngineChoice::signallingAddressChoosesTheEngine()
{
    QFETCH(QString, url);
    QFETCH(bool, janus);
    auto &chosen = Corvanta::Backend::RoomBackendFor(url.toStdString());
    QCOMPARE(&chosen == &Corvanta::Janus::JanusRoomBackend::Instance(), janus);
    QCOMPARE(&chosen == &Corvanta::Demo::DemoRoomBackend::Instance(), !janus);
}

// A room of the demo data that a Janus server carries holds whoever joined it there: the demo's
// simulated people (their chat, their count on the dashboard, their names in the lobby) stay out, and
// the room's members keep its chat among themselves.
void TestRoomEngineChoice::roomOnAServerHasOnlyItsOwnPeople_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("the demo's room") << "";
    QTest::newRow("a room on a Janus server") << "ws://127.0.0.1:8188";
}

void TestRoomEngineChoice::roomOnAServerHasOnlyItsOwnPeople()
{
    QFETCH(QString, server);
    const bool onServer = !server.isEmpty();
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::DemoSignalingURL, server.toStdString());
    const Corvanta::Backend::AccountInfoEntity editor{"user-editor", "editor@corvanta.example", "Demo Editor"};

    const auto chat = Corvanta::Backend::ChatBackendForRoom("room-studio");
    QCOMPARE(dynamic_cast<Corvanta::Backend::RoomChatBackend *>(chat.get()) != nullptr, onServer);
    const auto access =
        Corvanta::Backend::GetServiceBackend().GetRoomAccessByHash("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f", editor);
    QVERIFY(access.room);
    QCOMPARE(access.room->lobbyParticipants.has_value(), !onServer);
    for (const auto &room : Corvanta::Backend::GetDashboardBackend().GetDashboardRooms(editor))
        if (room.id == "room-studio")
            QCOMPARE(room.participantCount, std::string(onServer ? "" : "4"));
}

// The engine knows no service: a room joined by the service's id is found on the server only through
// the look-up its maker handed in, and one joined by its number needs none.
void TestRoomEngineChoice::serviceRoomIsFoundThroughTheHandedLookup_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("lookup");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("starts");
    QTest::newRow("by number, no look-up") << "1234" << false << false << true;
    QTest::newRow("by number, the look-up not asked") << "1234" << true << false << true;
    QTest::newRow("the service's room") << "room-secure" << true << true << true;
    QTest::newRow("a room the service does not know") << "room-gone" << true << false << false;
    QTest::newRow("the service's room, no look-up") << "room-secure" << false << false << false;
}

void TestRoomEngineChoice::serviceRoomIsFoundThroughTheHandedLookup()
{
    QFETCH(QString, roomId);
    QFETCH(bool, lookup);
    QFETCH(bool, known);
    QFETCH(bool, starts);
    std::vector<std::string> asked;
    Corvanta::Janus::JanusRoomBackend::ServerRoomLookup serverRooms;
    if (lookup)
        serverRooms = [&asked, known](const std::string &id) -> std::optional<Corvanta::Backend::VideoRoomServerRoom> {
            asked.push_back(id);
            if (!known)
                return std::nullopt;
            return Corvanta::Backend::VideoRoomServerRoom{1237, "secure-4711", "", ""};
        };
    Corvanta::Janus::JanusRoomBackend engine(std::make_shared<Corvanta::Backend::RemoteAppService>(),
                                             std::make_shared<Corvanta::RemoteInputHandler>(), nullptr, serverRooms);
    const auto member = std::make_shared<RoomMember>("ada", "Ada");
    Corvanta::Backend::RoomJoin join;
    join.roomId = roomId.toStdString();
    // Nothing answers there: the connection fails after the start, which is all this asks about.
    join.signalingUrl = "ws://127.0.0.1:9";
    QCOMPARE(engine.StartRoom(member, join) == 0, starts);
    const bool byNumber = roomId == "1234";
    QCOMPARE(asked, lookup && !byNumber ? std::vector<std::string>{roomId.toStdString()} : std::vector<std::string>{});
    engine.Shutdown();
}

QTEST_GUILESS_MAIN(TestRoomEngineChoice)
#include "tst_roomenginechoice.moc"
