// What a Janus room's engine reads of the others without media: the stream state a member's client says
// (taken only for a stream of the member the server names as its sender), and the members of a room as
// the server lists its handles (each user once, no devices).
#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/VideoRoom.h"
#include "Janus/JanusRoster.h"
#include "Janus/JanusRosterCount.h"
#include "Janus/JanusRosterStates.h"

#include <QtTest>

using namespace Corvanta;

namespace {

constexpr const char *AdaCamera = "0:ada:camera";

std::string Member(const std::string &user, const std::string &name, const std::string &stream = {}, bool device = false)
{
    return Janus::DescribeMember({user, name, stream, {}, device});
}

} // namespace

class TestJanusRosterReads : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown(); }
    void theOwnerSaysItsStreamState_data();
    void theOwnerSaysItsStreamState();
    void eachUserCountsOnce();
};

void TestJanusRosterReads::theOwnerSaysItsStreamState_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("video");
    const auto state = [](bool audio, bool video) {
        return QString::fromStdString(RoomMessages::StreamState(AdaCamera, audio, video));
    };
    QTest::newRow("muted") << "ada" << state(false, true) << false << true;
    QTest::newRow("camera off") << "ada" << state(true, false) << true << false;
    QTest::newRow("the mic message") << "ada" << QString::fromStdString(RoomMessages::StreamMic(AdaCamera, false, true))
                                     << false << true;
    // Nobody mutes another member by claiming to speak for them.
    QTest::newRow("another member's stream") << "bob" << state(false, false) << true << true;
    QTest::newRow("no switches") << "ada"
                                 << R"({"type":"stream-state-broadcast","streamId":"0:ada:camera","message":{}})"
                                 << true << true;
    QTest::newRow("switches of no kind") << "ada"
                                         << R"({"type":"stream-state-broadcast","streamId":"0:ada:camera",)"
                                            R"("message":{"isAudioEnabled":0,"isVideoEnabled":"no"}})"
                                         << true << true;
    QTest::newRow("no stream") << "ada" << R"({"type":"stream-state-broadcast","message":{"isAudioEnabled":false,)"
                                           R"("isVideoEnabled":true}})"
                               << true << true;
    QTest::newRow("another kind naming the state") << "ada"
                                                    << R"({"type":"keep-alive","note":"stream-state-broadcast"})"
                                                    << true << true;
    QTest::newRow("no JSON") << "ada" << "stream-state-broadcast {" << true << true;
}

void TestJanusRosterReads::theOwnerSaysItsStreamState()
{
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(bool, audio);
    QFETCH(bool, video);
    Janus::FollowPublisherState(DataChannelMessage{sender.toStdString(), text.toStdString()});
    const auto incoming = VideoRoom::Instance()->GetIncomingStreamManager();
    QCOMPARE(incoming->IsAudioCaptureEnabled(AdaCamera), audio);
    QCOMPARE(incoming->IsVideoCaptureEnabled(AdaCamera), video);
}

void TestJanusRosterReads::eachUserCountsOnce()
{
    // Ada's own handle and the handle of her camera; a recorder; a console client that names no user;
    // another kind of client, a member of its own by its handle.
    const std::vector<std::pair<uint64_t, std::string>> handles{
        {1, Member("ada", "Ada")},          {2, Member("ada", "Ada", AdaCamera)},
        {3, Member("", "Recorder", {}, true)}, {4, Member("", "Console")},
        {5, Member("bob", "Bob")},          {6, "Browser guest"},
    };
    std::vector<std::string> names;
    for (const auto &member : Janus::DistinctParticipants(handles))
        names.push_back(member.displayName);
    QCOMPARE(names, (std::vector<std::string>{"Ada", "Bob", "Browser guest"}));
    QVERIFY(Janus::DistinctParticipants({}).empty());
}

QTEST_GUILESS_MAIN(TestJanusRosterReads)

#include "tst_janusrosterreads.moc"
