#include "JanusRoomBackendProbe.h"
#include "JanusRoomMember.h"
#include "LogCapture.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Janus/JanusRoomBackend.h"
#include "ScriptedJanusServer.h"

#include <QtTest>

#include <memory>

using Corvanta::Janus::JanusRoomBackend;
using Probe = Corvanta::Janus::JanusRoomBackendProbe;

namespace {

// What a media server offers a subscriber of one VP8 feed with the room's data channel.
constexpr auto Offer = R"({"type":"offer","sdp":"v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=VideoRoom 1234\r\nt=0 0\r\n)"
                       R"(a=group:BUNDLE 0 1\r\na=ice-options:trickle\r\n)"
                       R"(a=fingerprint:sha-256 D2:FA:0E:C3:22:59:5E:14:95:69:92:3D:13:B4:84:24:2C:C2:A2:C0:3E:FD:34:8E:5E:EA:6F:AF:52:CE:E6:0F\r\n)"
                       R"(a=msid-semantic: WMS *\r\n)"
                       R"(m=video 9 UDP/TLS/RTP/SAVPF 96\r\nc=IN IP4 127.0.0.1\r\na=sendonly\r\na=mid:0\r\na=rtcp-mux\r\n)"
                       R"(a=ice-ufrag:Fx3b\r\na=ice-pwd:n6Dw5GF5xMNyCBs9rwTcTuE8\r\na=setup:actpass\r\n)"
                       R"(a=rtpmap:96 VP8/90000\r\na=rtcp-fb:96 nack\r\na=rtcp-fb:96 nack pli\r\na=ssrc:271828182 cname:feed\r\n)"
                       R"(m=application 9 UDP/DTLS/SCTP webrtc-datachannel\r\nc=IN IP4 127.0.0.1\r\na=sendrecv\r\na=mid:1\r\n)"
                       R"(a=ice-ufrag:Fx3b\r\na=ice-pwd:n6Dw5GF5xMNyCBs9rwTcTuE8\r\na=setup:actpass\r\na=sctp-port:5000\r\n"})";

std::string Camera(const std::string &user)
{
    return RoomMember::CameraOf(user);
}

// A room on a scripted server as Ada, who only watches, sees it: Eve (feed 9) publishes when Ada
// enters, and the test says who comes and goes next. Ada's subscription is joined, answered and
// reported up at once; its updates wait until the test answers them.
class ScriptedRoom {
public:
    struct Request {
        Json request;
        uint64_t handle = 0;
        std::vector<uint64_t> feeds;
        std::vector<uint64_t> dropped;
    };

    ScriptedRoom()
    {
        handles = 0;
        ada->SetRoomDelegate(member);
    }

    bool Enter()
    {
        Corvanta::Backend::RoomJoin join;
        join.roomId = "1234";
        join.signalingUrl = server.Url();
        join.publish = false;
        return ada->StartRoom(member, join) == 0;
    }

    // Entered and subscribed to Eve, and Frank (feed 10) comes: the update that adds him waits for the
    // test to answer it.
    bool EnterAndAddFrank()
    {
        if (!Enter() || !QTest::qWaitFor([this] { return Subscribed(); }, 20000))
            return false;
        Publish(10, "frank");
        return QTest::qWaitFor([this] { return updates.size() == 1; }, 5000);
    }

    // A member's camera with its data channel starts publishing, or stops.
    void Publish(uint64_t feed, const std::string &user)
    {
        const Json display = {{"user", user}, {"name", user}, {"stream", Camera(user)}};
        const Json media = Json::array({{{"type", "video"}, {"mid", "0"}}, {{"type", "data"}, {"mid", "1"}}});
        const Json publisher = {{"id", feed}, {"display", display.dump()}, {"streams", media}};
        Announce(Json{{"videoroom", "event"}, {"room", 1234}, {"publishers", Json::array({publisher})}}.dump());
    }
    void Unpublish(uint64_t feed)
    {
        Announce(R"({"videoroom":"event","room":1234,"unpublished":)" + std::to_string(feed) + "}");
    }

    void AnswerUpdate(size_t index)
    {
        push(Event(updates.at(index).request, R"({"videoroom":"updated","room":1234,"streams":[]})"));
    }
    // As the server answers an update whose feed it put on a line that carried feed 9 (video, mid 0).
    void AnswerUpdateOnEvesLine(size_t index, uint64_t feed)
    {
        push(Event(updates.at(index).request,
                   R"({"videoroom":"updated","room":1234,"streams":[{"mid":"0","type":"video","feed_id":)" +
                       std::to_string(feed) + R"(},{"mid":"1","type":"data"}]})",
                   Offer));
    }
    // As the server answers a request on a handle it no longer has.
    void RefuseUpdate(size_t index)
    {
        push(R"({"janus":"error","transaction":")" + Transaction(updates.at(index).request) +
             R"(","error":{"code":458,"reason":"No such handle"}})");
    }

    // The handle asked for while attaches were held comes now.
    uint64_t AnswerAttach(size_t index)
    {
        const uint64_t id = ++handles;
        push(Success(heldAttaches.at(index), std::to_string(id)));
        return id;
    }

    void AnswerJoin(size_t index)
    {
        const Request &join = joins.at(index);
        push(Event(join.request, R"({"videoroom":"attached","room":1234,"streams":[{"mid":"0","type":"video","feed_id":)" +
                                     std::to_string(join.feeds.front()) + R"(},{"mid":"1","type":"data"}]})",
                   Offer));
    }

    void ReportUp(uint64_t handle)
    {
        push(R"({"janus":"webrtcup","session_id":1,"sender":)" + std::to_string(handle) + "}");
    }
    // The server's own new offer to the subscription, as when a feed it carries leaves.
    // `line` is what the server says of mid 0.
    void OfferAnew(uint64_t handle, const std::string &line = R"({"mid":"0","type":"video","feed_id":9})")
    {
        push(R"({"janus":"event","session_id":1,"sender":)" + std::to_string(handle) +
             R"(,"plugindata":{"plugin":"janus.plugin.videoroom","data":{"videoroom":"updated","room":1234,)"
             R"("streams":[)" + line + R"(,{"mid":"1","type":"data"}]}},"jsep":)" + Offer + "}");
    }

    // As the server ends a connection whose ICE or DTLS did not complete.
    void HangUp(uint64_t handle)
    {
        push(R"({"janus":"hangup","session_id":1,"sender":)" + std::to_string(handle) + R"(,"reason":"DTLS timeout"})");
    }

    bool Closed(uint64_t handle) const
    {
        return std::count(hungUp.begin(), hungUp.end(), handle) == 1 && std::count(detached.begin(), detached.end(), handle) == 1;
    }

    // Joined with Eve's feed, and its media reported up.
    bool Subscribed() const { return started > 0 && joins.size() == 1; }

    std::shared_ptr<RoomMember> member = std::make_shared<RoomMember>("ada", "Ada");
    std::unique_ptr<JanusRoomBackend> ada = std::make_unique<JanusRoomBackend>(
        std::make_shared<Corvanta::Backend::RemoteAppService>(), std::make_shared<Corvanta::RemoteInputHandler>());
    std::vector<Request> joins;
    std::vector<Request> updates;
    std::vector<uint64_t> hungUp;
    std::vector<uint64_t> detached;
    int started = 0;
    // Subscriber joins wait for AnswerJoin; a started connection is reported up by ReportUp.
    bool holdJoins = false;
    // Handles asked for once the member has joined wait for AnswerAttach.
    bool holdAttaches = false;
    std::vector<Json> heldAttaches;
    bool holdUp = false;
    struct Switch {
        uint64_t handle;
        std::string mid;
        bool send;
        bool operator==(const Switch &other) const
        {
            return handle == other.handle && mid == other.mid && send == other.send;
        }
    };
    std::vector<Switch> switches;

private:
    static std::vector<uint64_t> FeedsOf(const Json &list)
    {
        std::vector<uint64_t> feeds;
        for (const auto &entry : list)
            feeds.push_back(entry.value("feed", uint64_t(0)));
        return feeds;
    }

    void Announce(const std::string &data)
    {
        push(R"({"janus":"event","session_id":1,"sender":)" + std::to_string(publisherHandle) +
             R"(,"plugindata":{"plugin":"janus.plugin.videoroom","data":)" + data + "}}");
    }

    void Take(const Json &request, const std::function<void(const std::string &)> &reply)
    {
        push = reply;
        const std::string kind = request.value("janus", std::string());
        const Json body = request.value("body", Json::object());
        const std::string what = body.value("request", std::string());
        const uint64_t handle = request.value("handle_id", uint64_t(0));
        if (what == "join" && body.value("ptype", std::string()) == "publisher")
            publisherHandle = handle;
        if (kind == "attach" && holdAttaches && publisherHandle != 0) {
            heldAttaches.push_back(request);
            return;
        }
        if (what == "join" && body.value("ptype", std::string()) == "subscriber") {
            joins.push_back({request, handle, FeedsOf(body.value("streams", Json::array()))});
            if (!holdJoins)
                AnswerJoin(joins.size() - 1);
        } else if (what == "configure") {
            for (const auto &entry : body.value("streams", Json::array()))
                switches.push_back({handle, entry.value("mid", std::string()), entry.value("send", true)});
            reply(Event(request, R"({"videoroom":"event","room":1234,"configured":"ok"})"));
        } else if (what == "start") {
            ++started;
            reply(Event(request, R"({"videoroom":"event","room":1234,"started":"ok"})"));
            if (!holdUp)
                ReportUp(handle);
        } else if (what == "update") {
            updates.push_back({request, handle, FeedsOf(body.value("subscribe", Json::array())),
                               FeedsOf(body.value("unsubscribe", Json::array()))});
        } else if (kind == "hangup" || kind == "detach" || kind == "trickle" || kind == "keepalive") {
            if (kind == "hangup")
                hungUp.push_back(handle);
            else if (kind == "detach")
                detached.push_back(handle);
            reply(R"({"janus":"success","transaction":")" + Transaction(request) + R"("})");
        } else {
            AnswerEntry(request, reply);
        }
    }

    uint64_t publisherHandle = 0;
    std::function<void(const std::string &)> push;
    ScriptedServer server{[this](const Json &request, const auto &reply) { Take(request, reply); }};
};

using Feeds = std::vector<uint64_t>;

} // namespace

class TestJanusSubscription : public QObject {
    Q_OBJECT
private slots:
    void lastFeedsLeaveDuringAnUpdate_data();
    void lastFeedsLeaveDuringAnUpdate();
    void burstOfJoinsDuringAnUpdate_data();
    void burstOfJoinsDuringAnUpdate();
    void connectionTheServerEndsIsMadeAgain();
    void aSwitchAskedEarlyReachesEveryConnection_data();
    void aSwitchAskedEarlyReachesEveryConnection();
    void anOfferBeforeTheConnectionIsUpWaitsForIt();
    void aFeedAfterALostOneComesOnANewConnection_data();
    void aFeedAfterALostOneComesOnANewConnection();
    void aStreamSubscribedAfreshMovesAlone();
    void aLineHandedToAnotherFeedHasItsConnectionMadeAgain();
    void aHandleThatComesAfterItsFeedsLeftGoesAgain();
};

void TestJanusSubscription::lastFeedsLeaveDuringAnUpdate_data()
{
    // How the server answers the update the client no longer waits for.
    QTest::addColumn<bool>("refused");
    QTest::newRow("late answer") << false;
    QTest::newRow("no such handle") << true;
}

// Frank's feed is being added when he and Eve, the only feeds, leave: the subscription's handle and
// connection close, and Gina, who comes next, is received on a new handle that joins with her alone.
void TestJanusSubscription::lastFeedsLeaveDuringAnUpdate()
{
    QFETCH(bool, refused);
    LogCapture log;
    ScriptedRoom room;
    QVERIFY(room.Enter());
    QTRY_VERIFY_WITH_TIMEOUT(room.Subscribed(), 20000);
    QCOMPARE(room.joins.front().feeds, Feeds{9});
    room.Publish(10, "frank");
    QTRY_COMPARE(room.updates.size(), size_t(1));
    QCOMPARE(room.updates.front().feeds, Feeds{10});

    room.Unpublish(9);
    room.Unpublish(10);
    const uint64_t first = room.joins.front().handle;
    QTRY_VERIFY(room.Closed(first));
    QVERIFY(room.member->WasRemoved(Camera("eve")) && room.member->WasRemoved(Camera("frank")));

    room.Publish(11, "gina");
    QTRY_COMPARE(room.joins.size(), size_t(2));
    QVERIFY(room.joins.back().handle != first);
    QCOMPARE(room.joins.back().feeds, Feeds{11});
    QTRY_COMPARE(room.started, 2);
    refused ? room.RefuseUpdate(0) : room.AnswerUpdate(0);
    QVERIFY(Probe::WaitUntilIdle(*room.ada, 5000));
    // The answer of the closed handle changes nothing: Gina's feed is no update of it.
    room.Publish(12, "hal");
    QTRY_COMPARE(room.updates.size(), size_t(2));
    QCOMPARE(room.updates.back().handle, room.joins.back().handle);
    QCOMPARE(room.updates.back().feeds, Feeds{12});
    QVERIFY(room.member->HasIncoming(Camera("gina")));
    QCOMPARE(room.member->failed.load(), 0);
    QVERIFY(Probe::IsInRoom(*room.ada));
    QVERIFY(log.Contains(4, "Janus", "Nothing is left to receive"));
}

void TestJanusSubscription::burstOfJoinsDuringAnUpdate_data()
{
    // Who comes (+feed) and goes (-feed), one event each, while the update for Frank (10) is pending,
    // and what the next update asks for.
    QTest::addColumn<QList<int>>("burst");
    QTest::addColumn<Feeds>("next");
    QTest::newRow("three join") << QList<int>{11, 12, 13} << Feeds{11, 12, 13};
    QTest::newRow("one joins and leaves again") << QList<int>{11, 12, -12, 13} << Feeds{11, 13};
}

// Feeds that join while an update is pending wait for its answer and then go together in one update.
void TestJanusSubscription::burstOfJoinsDuringAnUpdate()
{
    QFETCH(QList<int>, burst);
    QFETCH(Feeds, next);
    ScriptedRoom room;
    QVERIFY(room.Enter());
    QTRY_VERIFY_WITH_TIMEOUT(room.Subscribed(), 20000);
    room.Publish(10, "frank");
    QTRY_COMPARE(room.updates.size(), size_t(1));
    for (const int feed : burst) {
        if (feed > 0)
            room.Publish(uint64_t(feed), "member" + std::to_string(feed));
        else
            room.Unpublish(uint64_t(-feed));
    }
    const std::string last = Camera("member" + std::to_string(burst.back()));
    QTRY_VERIFY(room.member->HasIncoming(last));
    QCOMPARE(room.updates.size(), size_t(1));
    room.AnswerUpdate(0);
    QTRY_COMPARE(room.updates.size(), size_t(2));
    QCOMPARE(room.updates.back().feeds, next);
    room.AnswerUpdate(1);
    QVERIFY(Probe::WaitUntilIdle(*room.ada, 5000));
    QCOMPARE(room.updates.size(), size_t(2));
    QCOMPARE(room.member->failed.load(), 0);
}

// The server hangs up the subscription's connection: its streams come on a new handle that joins with
// them, and the member keeps them and stays in the room.
void TestJanusSubscription::connectionTheServerEndsIsMadeAgain()
{
    LogCapture log;
    ScriptedRoom room;
    QVERIFY(room.Enter());
    QTRY_VERIFY_WITH_TIMEOUT(room.Subscribed(), 20000);
    const uint64_t first = room.joins.front().handle;
    room.HangUp(first);
    QTRY_COMPARE(room.joins.size(), size_t(2));
    QVERIFY(room.joins.back().handle != first);
    QCOMPARE(room.joins.back().feeds, Feeds{9});
    QTRY_COMPARE(room.started, 2);
    QVERIFY(room.member->HasIncoming(Camera("eve")));
    QVERIFY(!room.member->WasRemoved(Camera("eve")));
    QCOMPARE(room.member->failed.load(), 0);
    QVERIFY(Probe::IsInRoom(*room.ada));
    QVERIFY(log.Contains(2, "Janus", "was ended by the server (DTLS timeout)"));
}

void TestJanusSubscription::aSwitchAskedEarlyReachesEveryConnection_data()
{
    // Whether the client switches the video off itself, or stops rendering it.
    QTest::addColumn<bool>("switchedOff");
    QTest::newRow("switched off") << true;
    QTest::newRow("nothing renders it") << false;
}

// The client switches Eve's video off, or stops rendering it, as soon as it hears of her stream,
// before the server has said which media line carries it: the switch goes out once it has, and again
// on the next connection.
void TestJanusSubscription::aSwitchAskedEarlyReachesEveryConnection()
{
    QFETCH(bool, switchedOff);
    using Switch = ScriptedRoom::Switch;
    ScriptedRoom room;
    room.holdJoins = true;
    QVERIFY(room.Enter());
    QTRY_VERIFY_WITH_TIMEOUT(room.member->HasIncoming(Camera("eve")) && room.joins.size() == 1, 20000);
    Corvanta::StreamComponentConfiguration off;
    off.video = false;
    if (switchedOff)
        room.ada->ConfigureStream(Camera("eve"), off, false);
    else
        room.ada->SetVideoDecoding(Camera("eve"), false);
    QVERIFY(Probe::WaitUntilIdle(*room.ada, 5000));
    QVERIFY(room.switches.empty());
    room.AnswerJoin(0);
    const uint64_t first = room.joins.front().handle;
    QTRY_COMPARE(room.switches, (std::vector<Switch>{{first, "0", false}}));
    QTRY_COMPARE(room.started, 1);

    room.holdJoins = false;
    room.HangUp(first);
    QTRY_COMPARE(room.joins.size(), size_t(2));
    const uint64_t second = room.joins.back().handle;
    QTRY_COMPARE(room.switches, (std::vector<Switch>{{first, "0", false}, {second, "0", false}}));
    QCOMPARE(room.member->failed.load(), 0);
}

// The server offers anew (a feed left) after the first answer, before the connection is up: the
// offer is answered once the server reports the connection up, on the same connection.
void TestJanusSubscription::anOfferBeforeTheConnectionIsUpWaitsForIt()
{
    LogCapture log;
    ScriptedRoom room;
    room.holdUp = true;
    QVERIFY(room.Enter());
    QTRY_VERIFY_WITH_TIMEOUT(room.started == 1, 20000);
    const uint64_t handle = room.joins.front().handle;
    room.OfferAnew(handle);
    QTRY_VERIFY(log.Contains(4, "Janus", "offer waits until the connection is up"));
    QCOMPARE(room.started, 1);
    room.ReportUp(handle);
    QTRY_COMPARE(room.started, 2);
    QCOMPARE(room.joins.size(), size_t(1));
    QVERIFY(room.member->HasIncoming(Camera("eve")));
    QCOMPARE(room.member->failed.load(), 0);
}

void TestJanusSubscription::aFeedAfterALostOneComesOnANewConnection_data()
{
    // How Eve's connection comes to hold a line without its feed.
    QTest::addColumn<QString>("lost");
    QTest::newRow("a feed of it left") << "left";
    QTest::newRow("the server made a line inactive") << "inactive";
}

// The server would hand a line that lost its feed to the next feed of its kind, which the connection
// cannot take without every stream of it starting again: Gina comes on a new handle that joins with her
// alone, Eve's stays as it is, and Hal, who comes next, is added to Gina's.
void TestJanusSubscription::aFeedAfterALostOneComesOnANewConnection()
{
    QFETCH(QString, lost);
    ScriptedRoom room;
    QVERIFY(room.EnterAndAddFrank());
    const uint64_t first = room.joins.front().handle;
    room.AnswerUpdate(0);
    if (lost == "left") {
        room.Unpublish(10);
        QTRY_VERIFY(room.member->WasRemoved(Camera("frank")));
    } else {
        room.OfferAnew(first, R"({"mid":"0","type":"video","active":false})");
        QTRY_COMPARE(room.started, 2);
    }
    room.Publish(11, "gina");
    QTRY_COMPARE(room.joins.size(), size_t(2));
    const uint64_t second = room.joins.back().handle;
    QVERIFY(second != first);
    QCOMPARE(room.joins.back().feeds, Feeds{11});
    QTRY_COMPARE(room.started, lost == "left" ? 2 : 3);
    room.Publish(12, "hal");
    QTRY_COMPARE(room.updates.size(), size_t(2));
    QCOMPARE(room.updates.back().handle, second);
    QCOMPARE(room.updates.back().feeds, Feeds{12});
    QVERIFY(!room.Closed(first));
    QVERIFY(!room.member->WasRemoved(Camera("eve")));
    QCOMPARE(room.member->failed.load(), 0);
}

// Frank's stream is subscribed afresh: it goes from the connection it shares with Eve (an update that
// unsubscribes it alone) to a new one that joins with it, and Eve's connection stays.
void TestJanusSubscription::aStreamSubscribedAfreshMovesAlone()
{
    ScriptedRoom room;
    QVERIFY(room.EnterAndAddFrank());
    const uint64_t first = room.joins.front().handle;
    room.AnswerUpdate(0);
    QVERIFY(Probe::WaitUntilIdle(*room.ada, 5000));

    room.ada->RestartInboundPeerConnection(Camera("frank"), {});
    QTRY_COMPARE(room.joins.size(), size_t(2));
    QCOMPARE(room.joins.back().feeds, Feeds{10});
    QTRY_COMPARE(room.updates.size(), size_t(2));
    QCOMPARE(room.updates.back().handle, first);
    QCOMPARE(room.updates.back().feeds, Feeds{});
    QCOMPARE(room.updates.back().dropped, Feeds{10});
    QVERIFY(!room.Closed(first));
    QVERIFY(!room.member->WasRemoved(Camera("frank")));
    QCOMPARE(room.member->failed.load(), 0);
}

// Eve left at the server as Frank was added, before the client heard of it: the server puts Frank on
// her line. The connection is made again with the streams it carries, on a new handle.
void TestJanusSubscription::aLineHandedToAnotherFeedHasItsConnectionMadeAgain()
{
    LogCapture log;
    ScriptedRoom room;
    QVERIFY(room.EnterAndAddFrank());
    const uint64_t first = room.joins.front().handle;
    room.AnswerUpdateOnEvesLine(0, 10);
    QTRY_COMPARE(room.joins.size(), size_t(2));
    QTRY_VERIFY(room.Closed(first));
    auto feeds = room.joins.back().feeds;
    std::sort(feeds.begin(), feeds.end());
    QCOMPARE(feeds, (Feeds{9, 10}));
    QVERIFY(log.Contains(3, "Janus", "The server handed mid 0 to feed 10"));
    QCOMPARE(room.started, 2);
    QCOMPARE(room.member->failed.load(), 0);
}

// Eve leaves while the handle for receiving her is still on its way: the connection it was for is gone
// when it comes, so the handle is given back, and Frank, who comes next, is received on a handle of his own.
void TestJanusSubscription::aHandleThatComesAfterItsFeedsLeftGoesAgain()
{
    ScriptedRoom room;
    room.holdAttaches = true;
    QVERIFY(room.Enter());
    QTRY_COMPARE_WITH_TIMEOUT(room.heldAttaches.size(), size_t(1), 20000);
    room.Unpublish(9);
    QTRY_VERIFY(room.member->WasRemoved(Camera("eve")));
    QVERIFY(Probe::WaitUntilIdle(*room.ada, 5000));

    const uint64_t late = room.AnswerAttach(0);
    QTRY_COMPARE(std::count(room.detached.begin(), room.detached.end(), late), 1);
    QVERIFY(room.joins.empty());

    room.holdAttaches = false;
    room.Publish(10, "frank");
    QTRY_COMPARE(room.joins.size(), size_t(1));
    QVERIFY(room.joins.front().handle != late);
    QCOMPARE(room.joins.front().feeds, Feeds{10});
    QCOMPARE(room.member->failed.load(), 0);
    QVERIFY(Probe::IsInRoom(*room.ada));
}

QTEST_GUILESS_MAIN(TestJanusSubscription)
#include "tst_janussubscription.moc"
