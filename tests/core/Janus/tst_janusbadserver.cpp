/*
 * Lets a room engine enter a server that answers from a script, and checks that a bad answer ends
 * the entry in a reported failure with its reason in the log. A data row pairs a script with the
 * texts expected in the log. The test starts the engine on that script; where the bad answer is
 * merely dropped, it waits for the log to say so and then expires the engine's timers by hand, so
 * no row sits out a real deadline.
 */
#include "JanusRoomBackendProbe.h"
#include "JanusRoomMember.h"
#include "LogCapture.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Janus/JanusRoomBackend.h"
#include "ScriptedJanusServer.h"

#include <QtTest>

using Corvanta::Janus::JanusRoomBackend;
using Probe = Corvanta::Janus::JanusRoomBackendProbe;

class TestJanusBadServer : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row; the counter is no member of the class and would
    // carry its value over to the next row.
    void init() { handles = 0; }
    void failsCleanlyOnBadAnswers_data();
    void failsCleanlyOnBadAnswers();
};

void TestJanusBadServer::failsCleanlyOnBadAnswers_data()
{
    QTest::addColumn<ScriptedServer::Script>("script");
    // Where the server goes silent: what the client logs of what it dropped, before the entry's
    // deadline is made to pass; empty where the client fails by itself.
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("reason");
    QTest::newRow("answers nothing the protocol knows")
        << ScriptedServer::Script([](const Json &, const auto &reply) { reply("<html>hello</html>"); })
        << "not one of its protocol" << "did not let the client into the room";
    QTest::newRow("answers other transactions")
        << ScriptedServer::Script([](const Json &, const auto &reply) {
               reply(R"({"janus":"success","transaction":"nobody-asked","data":{"id":5}})");
           })
        << "no known transaction" << "did not let the client into the room";
    QTest::newRow("a number no JSON reader holds")
        << ScriptedServer::Script([](const Json &request, const auto &reply) {
               // The transaction is the right one and 1e99999 is valid JSON grammar, but it
               // overflows a double, so the number alone spoils the answer.
               reply(R"({"janus":"success","transaction":")" + Transaction(request) + R"(","data":{"id":1e99999}})");
           })
        << "not one of its protocol" << "did not let the client into the room";
    // The escaped quotes make the id a JSON string. The answer still reaches its request, so the
    // client fails without a deadline.
    QTest::newRow("a session id of the wrong type")
        << ScriptedServer::Script([](const Json &request, const auto &reply) { reply(Success(request, "\"one\"")); })
        << "" << "no session on the server";
    QTest::newRow("a refused token")
        << ScriptedServer::Script([](const Json &request, const auto &reply) {
               // The raw string that follows needs its own delimiter, because the reason text
               // contains a parenthesis followed by a quote, which would end a plain one.
               reply(R"({"janus":"error","transaction":")" + Transaction(request) +
                     R"json(","error":{"code":403,"reason":"Unauthorized request (wrong or missing secret/token)"}})json");
           })
        << "" << "refused the signalling token";
    QTest::newRow("closes during the entry")
        << ScriptedServer::Script([](const Json &request, const auto &reply) {
               // The session is granted first, so the connection goes in the middle of the entry,
               // not before it.
               if (request.value("janus", std::string()) == "create")
                   reply(Success(request, "1"));
               else
                   reply("close");
           })
        << "" << "cannot be reached";
    QTest::newRow("a message larger than the client takes")
        << ScriptedServer::Script([](const Json &request, const auto &reply) {
               // 5 MiB of padding against the limit of 4 MiB that the expected reason names.
               if (request.value("janus", std::string()) == "create")
                   reply(R"({"janus":"event","sender":1,"padding":")" + std::string(5 * 1024 * 1024, 'x') + R"("})");
           })
        << "" << "larger than the client takes (4 MiB), so the client closed the connection";
    QTest::newRow("a join answered with what is no join")
        << ScriptedServer::Script([](const Json &request, const auto &reply) {
               if (request.contains("body") && request["body"].value("request", std::string()) == "join")
                   reply(Event(request, R"({"videoroom":"joined","id":"eleven"})"));
               else
                   AnswerEntry(request, reply);
           })
        << "not one of its protocol" << "did not let the client into the room";
    QTest::newRow("an offer that is not SDP")
        << ScriptedServer::Script([](const Json &request, const auto &reply) {
               if (AnswerEntry(request, reply))
                   return;
               // Reached only by requests AnswerEntry left unanswered, so the entry itself
               // succeeds and the failure comes with the subscriber's offer.
               if (request.contains("body") && request["body"].value("ptype", std::string()) == "subscriber")
                   reply(Event(request, R"({"videoroom":"attached","room":1234,"streams":[{"mid":"0","type":"video","feed_id":9}]})",
                               R"({"type":"offer","sdp":"v=0\r\nthis is no session description\r\n"})"));
           })
        << "" << "offer of the room's media cannot be taken";
}

void TestJanusBadServer::failsCleanlyOnBadAnswers()
{
    QFETCH(ScriptedServer::Script, script);
    QFETCH(QString, dropped);
    QFETCH(QString, reason);
    ScriptedServer server(script);
    LogCapture log;
    auto member = std::make_shared<RoomMember>("ada", "Ada");
    JanusRoomBackend engine{std::make_shared<Corvanta::Backend::RemoteAppService>(),
                            std::make_shared<Corvanta::RemoteInputHandler>()};
    engine.SetRoomDelegate(member);
    Corvanta::Backend::RoomJoin join;
    join.roomId = "1234";
    join.signalingUrl = server.Url();
    join.publish = false;
    // Zero tells only that the start was accepted; the failure comes later, hence the waits below.
    QCOMPARE(engine.StartRoom(member, join), 0);
    if (!dropped.isEmpty()) {
        // Expiring the timers before the answer was dropped would fail the entry by deadline
        // alone, and the row would pass without its bad answer having been read.
        QTRY_VERIFY_WITH_TIMEOUT(log.Mentions(dropped.toStdString()), 30000);
        Probe::ExpireTimers(engine);
    }
    QTRY_COMPARE_WITH_TIMEOUT(member->failed.load(), 1, 30000);
    QVERIFY2(log.Contains(1, "Janus", reason.toStdString()), qPrintable(reason));
    QVERIFY(!Probe::IsInRoom(engine));
    // Participants may remain only where the member was told once that it had connected, as a
    // script that spoils just the later offer allows.
    QVERIFY(member->Participants().empty() || member->connected.load() == 1);
}

QTEST_GUILESS_MAIN(TestJanusBadServer)
#include "tst_janusbadserver.moc"
