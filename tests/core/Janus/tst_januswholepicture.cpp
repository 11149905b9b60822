#include "EngineMember.h"
#include "JanusRoomBackendProbe.h"
#include "JanusTestServer.h"

#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/TestPatternSource.h"
#include "Streams/PublishedMedia.h"

#include <QScopeGuard>
#include <QtTest>

#include <atomic>

// A publisher that sends its video in layers and changes its picture's size, with a Janus server of
// the test's own: the receiver takes the layer that the picture's size now calls for.
namespace {

constexpr int Room = 1234;
constexpr int EntryTimeoutMs = 30000;
constexpr int MediaTimeoutMs = 40000;

struct Member : EngineMember {
    using EngineMember::EngineMember;
    int Join()
    {
        Corvanta::Backend::RoomJoin join;
        join.roomId = std::to_string(Room);
        join.signalingUrl = JanusTest::ServerUrl;
        join.publish = false;
        return engine.StartRoom(delegate, join);
    }
};

} // namespace

class TestJanusWholePicture : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(server.Start({{Room, {}}})); }
    void cleanup() { server.Finish(QTest::currentTestFailed()); }
    void shrinkingPublisherIsReceivedWhole();

private:
    JanusTest::Server server;
};

// Bob shows Ada's 1280 x 720 clip at 640 x 360 and receives its half layer; then her picture becomes
// 640 x 480, which that tile shows whole: he is sent its top layer, not the half of it.
void TestJanusWholePicture::shrinkingPublisherIsReceivedWhole()
{
    using Probe = Corvanta::Janus::JanusRoomBackendProbe;
    qputenv("CORVANTA_SIMULCAST", "1");
    const auto unset = qScopeGuard([] { qunsetenv("CORVANTA_SIMULCAST"); });
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(), 0);
    QCOMPARE(bob.Join(), 0);
    QVERIFY(QTest::qWaitFor([&] { return Probe::IsInRoom(ada.engine) && Probe::IsInRoom(bob.engine); }, EntryTimeoutMs));

    const auto pattern = [](int width, int height) {
        Corvanta::TestPatternSettings settings;
        settings.width = width;
        settings.height = height;
        settings.frameRate = 15;
        return std::make_shared<Corvanta::TestPatternSource>(settings);
    };
    const auto large = pattern(1280, 720), small = pattern(640, 480);
    auto shrunk = std::make_shared<std::atomic<bool>>(false);
    auto next = std::make_shared<int64_t>(0);
    const auto media = std::make_shared<Corvanta::PublishedMedia>(
        [=] { return (*shrunk ? small : large)->MakeFrame(++*next); }, 15, nullptr);
    const std::string clip = Corvanta::StreamIdentifier(Corvanta::StreamType::File, "ada", "clip").ToString(true);
    Probe::PublishCapture(ada.engine, clip, "Clip", media, false);
    const auto received = [&] {
        const auto seen = bob.delegate->ReceivedOf(clip);
        return QSize(seen.width, seen.height);
    };
    QTRY_COMPARE_WITH_TIMEOUT(received(), QSize(1280, 720), MediaTimeoutMs);
    bob.engine.SetVideoShownSize(clip, 640, 360);
    QTRY_COMPARE_WITH_TIMEOUT(received(), QSize(640, 360), MediaTimeoutMs);

    *shrunk = true;
    QTRY_COMPARE_WITH_TIMEOUT(received(), QSize(640, 480), MediaTimeoutMs);
    const int64_t frames = bob.delegate->FramesOf(clip);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(clip) > frames + 5, MediaTimeoutMs);
    QCOMPARE(received(), QSize(640, 480));
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load(), 0);
}

JANUS_TEST_MAIN(TestJanusWholePicture)
#include "tst_januswholepicture.moc"
