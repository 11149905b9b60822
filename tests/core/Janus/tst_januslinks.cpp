#include "EngineMember.h"
#include "JanusRoomBackendProbe.h"
#include "JanusTestServer.h"
#include "LogCapture.h"
#include "TestPatternMedia.h"

#include "Corvanta/StreamIdentifier.h"
#include "Janus/JanusRoomBackend.h"
#include "Janus/EngineTimers.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <map>

using Corvanta::Janus::JanusRoomBackend;

// Links under strain with a Janus server of the test's own: packets lost on every hop, streams
// that come and go in any order while members leave and come back, decoders that stop.
namespace {

constexpr int Room = 1234;
constexpr int EntryTimeoutMs = 30000;
constexpr int MediaTimeoutMs = 40000;

Corvanta::Backend::RoomJoin JoinOf(bool publish)
{
    Corvanta::Backend::RoomJoin join;
    join.roomId = std::to_string(Room);
    join.signalingUrl = JanusTest::ServerUrl;
    join.publish = publish;
    return join;
}

// A member who publishes its camera, or nothing (a console client before its file starts).
struct Member : EngineMember {
    explicit Member(const std::string &user, bool publish = true) : EngineMember(user), publish(publish) {}
    void Join() { QCOMPARE(engine.StartRoom(delegate, JoinOf(publish)), 0); }

    const bool publish;
};

std::string FileStream(const std::string &owner, const std::string &name)
{
    return Corvanta::StreamIdentifier(Corvanta::StreamType::File, owner, name).ToString(true);
}

// The sender publishes a clip of 30 pictures a second to the receiver, both in the room, who publish
// nothing else; true once its first pictures came.
bool SendClip(Member &sender, Member &receiver, const std::string &clip)
{
    sender.Join();
    receiver.Join();
    if (!QTest::qWaitFor([&] { return Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(sender.engine) && Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(receiver.engine); }, EntryTimeoutMs))
        return false;
    Corvanta::Janus::JanusRoomBackendProbe::PublishCapture(sender.engine, clip, "Clip", TestPatternMedia(640, 360, 30), false);
    return QTest::qWaitFor([&] { return receiver.delegate->FramesOf(clip) >= 30; }, MediaTimeoutMs);
}

// Drops that share of every UDP packet sent in the test's namespace (each hop, both ways); 0 drops none.
bool LoseUdp(int percent)
{
    // There is no table the first time: its deletion's complaint is not news.
    QProcess clear;
    clear.setStandardErrorFile(QProcess::nullDevice());
    clear.start("nft", {"delete", "table", "inet", "lossy"});
    clear.waitForFinished();
    if (percent == 0)
        return true;
    return QProcess::execute("nft", {"add", "table", "inet", "lossy"}) == 0 &&
           QProcess::execute("nft", {"add", "chain", "inet", "lossy", "out",
                                     "{ type filter hook output priority 0; }"}) == 0 &&
           QProcess::execute("nft", {"add", "rule", "inet", "lossy", "out", "meta", "l4proto", "udp", "numgen",
                                     "random", "mod", "100", "<", QString::number(percent), "drop"}) == 0;
}

// One look of the receiver's decode watch: its timer runs once a look's worth of the stream's packets
// has come; false if they did not come.
bool LookAtDecoding(Member &receiver, const std::string &streamId)
{
    using Probe = Corvanta::Janus::JanusRoomBackendProbe;
    const int64_t packets = Probe::GetPacketsReceived(receiver.engine, streamId);
    if (!QTest::qWaitFor([&] { return Probe::GetPacketsReceived(receiver.engine, streamId) >= packets + 10; },
                         MediaTimeoutMs))
        return false;
    receiver.timers->Expire(Corvanta::Janus::DecodeWatchTimerName);
    return true;
}

// What a receiver got of a stream over a stretch of time: pictures, and the longest wait between two.
struct Watched {
    int64_t pictures = 0;
    qint64 longestGapMs = 0;
    // What the sender put out meanwhile: on a busy machine its source makes fewer than 30 a second.
    int64_t sent = 0;
    // The packets the server sent again on the receiver's request that came in time.
    int64_t retransmitted = 0;
};

Watched Watch(Member &receiver, Member &sender, const std::string &streamId, int durationMs)
{
    using Probe = Corvanta::Janus::JanusRoomBackendProbe;
    Watched watched;
    QElapsedTimer clock;
    clock.start();
    const int64_t firstSent = Probe::GetFramesPublished(sender.engine, streamId);
    const int64_t firstRetransmitted = Probe::GetPacketsRetransmitted(receiver.engine, streamId);
    const int64_t first = receiver.delegate->FramesOf(streamId);
    int64_t last = first;
    qint64 lastAt = 0;
    while (clock.elapsed() < durationMs) {
        QTest::qWait(5);
        const int64_t now = receiver.delegate->FramesOf(streamId);
        if (now != last) {
            last = now;
            lastAt = clock.elapsed();
        }
        watched.longestGapMs = std::max(watched.longestGapMs, clock.elapsed() - lastAt);
    }
    watched.pictures = last - first;
    watched.sent = Probe::GetFramesPublished(sender.engine, streamId) - firstSent;
    watched.retransmitted = Probe::GetPacketsRetransmitted(receiver.engine, streamId) - firstRetransmitted;
    return watched;
}

} // namespace

class TestJanusLinks : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(server.Start({{Room, {}}})); }
    void cleanup()
    {
        LoseUdp(0);
        server.Finish(QTest::currentTestFailed());
    }

    void lossIsAnswered_data();
    void lossIsAnswered();
    void streamThatStopsDecodingComesBack();
    void streamNobodyRendersIsNoStall();
    void churn();

private:
    JanusTest::Server server;
};

// Ada sends a 30 pictures-a-second stream to Bob over a clean link, then with 3 % and with 10 % of
// the packets dropped on every hop. At 3 % retransmissions, key frames on request and the receiver's
// requests keep nearly every picture and no freeze; at 10 % Ada's sender lowers its rate and the
// stream goes on. The long form (scripts/janus-links.sh) watches longer stretches.
void TestJanusLinks::lossIsAnswered_data()
{
    QTest::addColumn<bool>("layered");
    QTest::newRow("one layer") << false;
    // Each layer answers the key-frame requests that name it.
    QTest::newRow("three layers") << true;
}

void TestJanusLinks::lossIsAnswered()
{
    QFETCH(bool, layered);
    qputenv("CORVANTA_SIMULCAST", layered ? "1" : "0");
    const auto unset = qScopeGuard([] { qunsetenv("CORVANTA_SIMULCAST"); });
    const int WindowMs = qEnvironmentVariableIntValue("CORVANTA_LOSS_WINDOW_MS") > 0
                             ? qEnvironmentVariableIntValue("CORVANTA_LOSS_WINDOW_MS")
                             : 8000;
    LogCapture log;
    Member ada("ada", false), bob("bob", false);
    const std::string clip = FileStream("ada", "clip");
    QVERIFY(SendClip(ada, bob, clip));

    const Watched clean = Watch(bob, ada, clip, WindowMs);
    QVERIFY(LoseUdp(3));
    const Watched some = Watch(bob, ada, clip, WindowMs);
    QVERIFY(LoseUdp(10));
    const Watched more = Watch(bob, ada, clip, WindowMs);
    qInfo("pictures in %d ms, shown of sent: clean %lld of %lld (longest gap %lld ms), 3 %% lost %lld of %lld "
          "(%lld ms, %lld packets sent again), 10 %% lost %lld of %lld (%lld ms)",
          WindowMs, static_cast<long long>(clean.pictures), static_cast<long long>(clean.sent), clean.longestGapMs,
          static_cast<long long>(some.pictures), static_cast<long long>(some.sent), some.longestGapMs,
          static_cast<long long>(some.retransmitted),
          static_cast<long long>(more.pictures), static_cast<long long>(more.sent), more.longestGapMs);
    QVERIFY(clean.pictures > 0 && some.sent > 0 && more.sent > 0);
    // What was lost on the way from the server comes again on request, not only with the next key picture.
    QVERIFY2(some.retransmitted > 0, "at 3 % lost, the server sent nothing again");
    QVERIFY2(some.pictures * 100 >= some.sent * 80, "at 3 % lost, under 80 % of the pictures sent came");
    QVERIFY2(some.longestGapMs <= 1000, "at 3 % lost, the picture froze for more than a second");
    QVERIFY2(more.pictures * 100 >= more.sent * 25, "at 10 % lost, the stream nearly stopped");
    QTRY_VERIFY_WITH_TIMEOUT(log.Contains(4, "Janus", "lowers its video to"), MediaTimeoutMs);
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load(), 0);
}

// Bob's decoders of Ada's stream stop while the server still sends it: the subscription notices,
// asks for a key frame, then makes its connection again, and the pictures come back.
void TestJanusLinks::streamThatStopsDecodingComesBack()
{
    LogCapture log;
    Member ada("ada"), bob("bob", false);
    ada.Join();
    bob.Join();
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) >= 15, MediaTimeoutMs);
    Corvanta::Janus::JanusRoomBackendProbe::StarveDecoders(bob.engine, ada.Camera());
    const auto looksUntil = [&](const std::string &text) {
        for (int look = 0; look < 8 && !log.Contains(2, "Janus", text); ++look)
            if (!LookAtDecoding(bob, ada.Camera()))
                return false;
        return log.Contains(2, "Janus", text);
    };
    QVERIFY(looksUntil("stopped decoding while the server still sends"));
    QVERIFY(looksUntil("stopped decoding " + ada.Camera() + ": establishing it again"));
    const int64_t frames = bob.delegate->FramesOf(ada.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > frames + 15, MediaTimeoutMs);
    QVERIFY(!bob.delegate->WasRemoved(ada.Camera()));
    QCOMPARE(bob.delegate->failed.load(), 0);
}

// Bob renders none of Ada's pictures for longer than the watch looks before it asks for a key frame
// and reconnects: the server holds them (what came before it did was dropped, and nothing was
// decoded), on purpose. Rendered again, the stream decodes from a key frame, and the watch neither asks
// for one nor reconnects.
void TestJanusLinks::streamNobodyRendersIsNoStall()
{
    using Probe = Corvanta::Janus::JanusRoomBackendProbe;
    LogCapture log;
    Member ada("ada"), bob("bob", false);
    ada.Join();
    bob.Join();
    const std::string camera = ada.Camera();
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(camera) >= 15, MediaTimeoutMs);
    bob.engine.SetVideoDecoding(camera, false);
    // Ada's pictures sent are the clock of the looks while none reach Bob.
    const auto lookWhileHeld = [&] {
        const int64_t sent = Probe::GetFramesPublished(ada.engine, camera);
        if (!QTest::qWaitFor([&] { return Probe::GetFramesPublished(ada.engine, camera) >= sent + 10; }, MediaTimeoutMs))
            return false;
        bob.timers->Expire(Corvanta::Janus::DecodeWatchTimerName);
        return Probe::WaitUntilIdle(bob.engine, MediaTimeoutMs);
    };
    QVERIFY(lookWhileHeld());
    const int64_t gated = bob.delegate->FramesOf(camera);
    for (int look = 0; look < 6; ++look)
        QVERIFY(lookWhileHeld());
    QCOMPARE(bob.delegate->FramesOf(camera), gated);

    bob.engine.SetVideoDecoding(camera, true);
    // A look while the decoder still waits for its key frame, then looks while it decodes.
    QVERIFY(LookAtDecoding(bob, camera));
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(camera) > gated + 5, MediaTimeoutMs);
    for (int look = 0; look < 3; ++look)
        QVERIFY(LookAtDecoding(bob, camera));
    QVERIFY(!log.Contains(2, "Janus", "stopped decoding"));
    QVERIFY(!log.Contains(2, "Janus", "decoded none"));
    QVERIFY(Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(bob.engine));
    QVERIFY(!bob.delegate->WasRemoved(camera));
    QCOMPARE(bob.delegate->failed.load(), 0);
}

// Three members and two publishers of files in one room: files start, stop and start again, and a
// member leaves and comes back, in quick succession. In the end everybody receives every stream
// that is up, and nobody was thrown out. The long form churns for minutes (CORVANTA_CHURN_ROUNDS).
void TestJanusLinks::churn()
{
    const int rounds = qEnvironmentVariableIntValue("CORVANTA_CHURN_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("CORVANTA_CHURN_ROUNDS")
                           : 6;
    LogCapture log;
    Member ada("ada"), bob("bob"), carol("carol"), dan("dan", false), erin("erin", false);
    std::vector<Member *> members{&ada, &bob, &carol};
    std::vector<Member *> publishers{&dan, &erin};
    for (Member *member : {&ada, &bob, &carol, &dan, &erin})
        member->Join();
    QTRY_VERIFY_WITH_TIMEOUT(Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(dan.engine) && Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(erin.engine), EntryTimeoutMs);
    // Which file each publisher has up, by round.
    std::map<Member *, std::string> up;
    const auto start = [&up](Member &publisher, int round) {
        const std::string id = FileStream(publisher.delegate->userId, "file-" + std::to_string(round));
        Corvanta::Janus::JanusRoomBackendProbe::PublishCapture(publisher.engine, id, "File " + std::to_string(round), TestPatternMedia(320, 180, 15), false);
        up[&publisher] = id;
    };
    start(dan, 0);
    start(erin, 0);
    for (int round = 1; round <= rounds; ++round) {
        Member &publisher = *publishers[size_t(round) % 2];
        if (const auto it = up.find(&publisher); it != up.end()) {
            publisher.engine.StopOutgoingStream(it->second);
            up.erase(it);
        }
        if (round % 3 != 0)
            start(publisher, round);
        if (round % 2 == 0) {
            Member &leaving = *members[size_t(round / 2) % members.size()];
            leaving.engine.StopRoom();
            leaving.Join();
        } else if (const auto it = up.find(&publisher); it != up.end()) {
            // Every other round waits until the room has the new stream; the others change it at once.
            QTRY_VERIFY_WITH_TIMEOUT(std::any_of(members.begin(), members.end(),
                                                 [&](Member *member) { return member->delegate->HasIncoming(it->second); }),
                                     MediaTimeoutMs);
        }
    }
    for (Member *each : publishers)
        if (!up.count(each))
            start(*each, rounds + 1);
    std::vector<std::string> streams;
    for (const auto &[publisher, id] : up)
        streams.push_back(id);
    for (Member *member : members)
        streams.push_back(member->Camera());
    QCOMPARE(streams.size(), size_t(5));
    for (Member *member : members) {
        for (const std::string &id : streams) {
            if (id == member->Camera())
                continue;
            const int64_t before = member->delegate->FramesOf(id);
            QTRY_VERIFY2_WITH_TIMEOUT(
                member->delegate->FramesOf(id) > before + 10,
                qPrintable(QString::fromStdString(member->delegate->userId + " receives " + id) +
                           QString(": %1 packets, %2 pictures decoded")
                               .arg(Corvanta::Janus::JanusRoomBackendProbe::GetPacketsReceived(member->engine, id))
                               .arg(Corvanta::Janus::JanusRoomBackendProbe::GetFramesReceived(member->engine, id))),
                MediaTimeoutMs);
        }
    }
    for (Member *member : {&ada, &bob, &carol, &dan, &erin}) {
        QVERIFY(Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(member->engine));
        QCOMPARE(member->delegate->failed.load(), 0);
    }
    QVERIFY(!log.Mentions("No answer to"));
    const std::string streamErrors = log.Matching(1, "Janus", "Internal data stream error");
    QVERIFY2(streamErrors.empty(), streamErrors.c_str());
}

JANUS_TEST_MAIN(TestJanusLinks)
#include "tst_januslinks.moc"
