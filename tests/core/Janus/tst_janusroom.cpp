#include "ActingAs.h"
#include "EngineMember.h"
#include "JanusRoomBackendProbe.h"
#include "JanusTestServer.h"
#include "LogCapture.h"
#include "ManualEngineTimers.h"
#include "OwnStreamSources.h"
#include "PaintedNumber.h"
#include "PrivateXServer.h"
#include "RecordingRemoteInput.h"
#include "TestPatternMedia.h"
#include "ToneSource.h"
#include "XcbTestDisplay.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/CaptureSurface.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/RoomConnectionParameters.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/IceRecovery.h"
#include "Janus/JanusRoomBackend.h"
#include "Corvanta/StreamIdentifier.h"
#include "Streams/AudioBlock.h"
#include "Streams/PublishedMedia.h"

#include <QtTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>

using Corvanta::Janus::JanusRoomBackend;
using Probe = Corvanta::Janus::JanusRoomBackendProbe;

namespace {

constexpr int OpenRoom = 1234;
constexpr int PinnedRoom = 4321;
constexpr int H264Room = 2642;
constexpr int ModeratedRoom = 5150;
// A room whose server asks its publishers for a key picture only every few seconds: a picture that
// comes sooner was asked for by its receiver.
constexpr int RareKeyFramesRoom = 8080;
constexpr int RareKeyFrameSeconds = 8;
// Pictures a second of a member's camera (its main-device settings give none).
constexpr int CameraRate = 15;
constexpr auto RoomPin = "open-sesame-4711";
constexpr auto RoomSecret = "moderators-only-0815";
// Upper bounds for what the server and the media take on a loaded machine (sanitizers, tests side by
// side): entry took up to 14 s there. They bound a wait for a condition, no figure is measured by them.
constexpr int EntryTimeoutMs = 30000;
constexpr int MediaTimeoutMs = 40000;

Corvanta::Backend::RoomJoin JoinOf(int room, const std::string &pin = {}, const std::string &url = JanusTest::ServerUrl)
{
    Corvanta::Backend::RoomJoin join;
    join.roomId = std::to_string(room);
    join.roomPin = pin;
    join.signalingUrl = url;
    return join;
}

// A member whose media connections' recoveries and wait for newcomers last until the test runs their
// timers out.
struct Member : EngineMember {
    using EngineMember::EngineMember;
    int Join(int room, const std::string &pin = {}) { return engine.StartRoom(delegate, JoinOf(room, pin)); }
    bool Sees(const Member &other, int64_t frames = 1) const { return delegate->FramesOf(other.Camera()) >= frames; }
    // As if the recoveries' timers ran out now: the grace of a disconnection, else the wait for a new
    // connection; with `deadline`, the time a recovery has, where one is under way.
    void ExpireIceTimers(bool deadline = false)
    {
        using Corvanta::Janus::IceRecovery;
        if (deadline && timers->Expire(IceRecovery::DeadlineTimerName))
            return;
        if (!timers->Expire(IceRecovery::GraceTimerName))
            timers->Expire(IceRecovery::AttemptTimerName);
    }

    // Hands the data-channel messages received since the last call to the member's remote input, as
    // the client's room does.
    void Hear()
    {
        const auto messages = delegate->Messages();
        for (; delivered < messages.size(); ++delivered) {
            input->HandleMessage(messages[delivered].text, messages[delivered].senderUserId);
            senders.insert(messages[delivered].senderUserId);
        }
    }
    bool HasHeard(const std::string &sender) const { return senders.count(sender) > 0; }

    size_t delivered = 0;
    std::set<std::string> senders;
};

// What the room's moderation tells the local users of this process.
struct ModerationListener : Corvanta::RoomStatusListener {
    ModerationListener() { Corvanta::VideoRoom::Instance()->AddRoomStatusListener(this); }
    ~ModerationListener() override { Corvanta::VideoRoom::Instance()->RemoveRoomStatusListener(this); }
    void KickedFromRoom() override { ++kicked; }
    void MutedByAdmin() override { ++muted; }
    std::atomic<int> kicked = 0;
    std::atomic<int> muted = 0;
};

// Whether the member's own microphone switch is on.
bool MicrophoneOn(const Member &member)
{
    const auto stream = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(member.Camera());
    return stream && stream->GetCapture()->IsAudioCaptureEnabled(false);
}

bool HasParticipant(const Member &member, const std::string &user)
{
    const auto list = member.delegate->Participants();
    return std::find(list.begin(), list.end(), RoomMember::CameraOf(user)) != list.end();
}

// A stream of a test picture with the tone as its sound, as a camera with a microphone publishes it.
std::shared_ptr<Corvanta::PublishedMedia> ToneStream()
{
    return TestPatternMedia(320, 180, 15, std::make_shared<ToneSource>());
}

// Takes the address of the server's media away from the test's network namespace, or gives it back:
// what travels over it stops, as on a network change; the signalling (on 127.0.0.1) goes on.
bool SetMediaAddress(bool present)
{
    return QProcess::execute("ip", {"addr", present ? "add" : "del", CORVANTA_JANUS_TEST_ADDRESS "/32", "dev", "jl0"}) == 0;
}

// Gives the address back, for a test that ends before it did.
struct MediaAddressCut {
    bool Cut() { return cut = SetMediaAddress(false); }
    bool Restore() { return !std::exchange(cut, false) || SetMediaAddress(true); }
    ~MediaAddressCut() { Restore(); }
    bool cut = false;
};

// The mean Y, U and V of a square of side `side` at (x, y) of an 8-bit 4:2:0 picture.
std::array<double, 3> MeanSamplesAt(const Corvanta::YUV8FrameBuffer &frame, int x, int y, int side)
{
    std::array<double, 3> sum{};
    for (int row = y - side / 2; row < y + side / 2; ++row)
        for (int col = x - side / 2; col < x + side / 2; ++col) {
            sum[0] += frame.GetDataY()[row * frame.GetStrideY() + col];
            sum[1] += frame.GetDataU()[row / 2 * frame.GetStrideU() + col / 2];
            sum[2] += frame.GetDataV()[row / 2 * frame.GetStrideV() + col / 2];
        }
    for (double &value : sum)
        value /= double(side / 2 * 2) * double(side / 2 * 2);
    return sum;
}

} // namespace

class TestJanusRoom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(media.Write()); }
    void init()
    {
        QVERIFY(server.Start({{OpenRoom, {}},
                              {PinnedRoom, RoomPin},
                              {H264Room, {}, "h264,vp8"},
                              {ModeratedRoom, {}, "vp8", RoomSecret},
                              {RareKeyFramesRoom, {}, "vp8", {}, RareKeyFrameSeconds}}));
    }
    void cleanup()
    {
        server.Finish(QTest::currentTestFailed());
    }

    void twoMembersExchangePictures();
    void ownStreamsGoByTheirSourcesNames_data();
    void ownStreamsGoByTheirSourcesNames();
    void videoRoomJoinsTheServerItsAddressNames();
    void feedThatJoinsLaterAndOneThatLeaves();
    void memberWhoGoesIsGoneAtOnce_data();
    void memberWhoGoesIsGoneAtOnce();
    void lastFeedLeaves_data();
    void lastFeedLeaves();
    void roomOfH264();
    void streamSettingsChangeSizeAndRate();
    void encoderThreadsFollowThePictureSize();
    void incomingVideoSwitchedOff();
    void ownCameraSwitchedOff();
    void simulcastLayerFollowsTheShownSize_data();
    void simulcastLayerFollowsTheShownSize();
    void coloursArriveAsSent_data();
    void coloursArriveAsSent();
    void picturesNobodyRendersAreNotDecoded_data();
    void picturesNobodyRendersAreNotDecoded();
    void serviceRoomIsMadeOnTheServer();
    void dataChannelMessagesKeepOrderAndSender();
    void soundOfAStreamReachesTheOthers();
    void stoppingOwnStreamsKeepsTheRoom_data();
    void stoppingOwnStreamsKeepsTheRoom();
    void appShareFollowsItsWindow_data();
    void appShareFollowsItsWindow();
    void memberControlsAnAppShare();
    void mediaConnectionsComeBack_data();
    void mediaConnectionsComeBack();
    void moderation_data();
    void moderation();
    void refusedEntries_data();
    void refusedEntries();
    void serverThatDoesNotAnswer();
    void serverThatStopsMidRoom_data();
    void serverThatStopsMidRoom();

private:
    JanusTest::Server server;
    OwnStreamMedia media;
};

void TestJanusRoom::twoMembersExchangePictures()
{
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ada.delegate->connected.load() + bob.delegate->connected.load(), 2, EntryTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada, 30) && ada.Sees(bob, 30), MediaTimeoutMs);

    const auto seen = bob.delegate->ReceivedOf(ada.Camera());
    QCOMPARE(seen.width, 640);
    QCOMPARE(seen.height, 360);
    // The room drops a picture that repeats the number of the one before.
    QCOMPARE(seen.lastFrameNumber, seen.frames);
    // The picture is Ada's test picture: the frame counter it paints has gone on counting.
    const auto painted = ReadPaintedNumber(*seen.last);
    QVERIFY(painted.has_value());
    QVERIFY(*painted >= 30);
    QTRY_VERIFY_WITH_TIMEOUT(ReadPaintedNumber(*bob.delegate->ReceivedOf(ada.Camera()).last) > painted, MediaTimeoutMs);

    QVERIFY(HasParticipant(ada, "bob") && HasParticipant(bob, "ada"));
    QCOMPARE(bob.engine.GetStreamDisplayName(ada.Camera()), std::string("Member ada"));
    QVERIFY(bob.engine.IsPublisherStream(ada.Camera()));
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load(), 0);
}

void TestJanusRoom::ownStreamsGoByTheirSourcesNames_data()
{
    AddOwnStreamSourceRows(media, "Member ada");
}

// Ada's tile of a stream she publishes shows the name the engine gives it, and so does Bob's, who
// learns it from her feed.
void TestJanusRoom::ownStreamsGoByTheirSourcesNames()
{
    const OwnStreamRow row = FetchOwnStreamRow();
    QVERIFY(row.DisplayReady());
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->HasIncoming(ada.Camera()), EntryTimeoutMs);
    const std::string streamId = row.settings->GenerateStreamID("ada").ToString(true);
    ada.engine.PublishStream(streamId, *row.settings);
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->OutgoingNameOf(streamId).has_value(), EntryTimeoutMs);
    QCOMPARE(*ada.delegate->OutgoingNameOf(streamId), row.name);
    // A screen share carries what it captures, over which the client lays its share overlay.
    const auto outgoing = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStreamSettings(streamId);
    QVERIFY(outgoing);
    QCOMPARE(outgoing->screenshare.has_value(),
             dynamic_cast<const Corvanta::ScreenshareSettings *>(row.settings.get()) != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->HasIncoming(streamId), EntryTimeoutMs);
    QCOMPARE(bob.engine.GetStreamDisplayName(streamId), row.name);
    // The camera keeps the member's name.
    QCOMPARE(bob.engine.GetStreamDisplayName(ada.Camera()), std::string("Member ada"));
}

// The road the clients take: VideoRoom hands the connection to the engine of the signalling address.
void TestJanusRoom::videoRoomJoinsTheServerItsAddressNames()
{
    Member bob("bob");
    QCOMPARE(bob.Join(OpenRoom), 0);
    auto ada = std::make_shared<RoomMember>("ada", "Ada");
    const auto room = Corvanta::VideoRoom::Instance();
    room->Init(ada);
    const Corvanta::GenericJanusVideoRoomParameters generic{JanusTest::ServerUrl, {}, std::to_string(OpenRoom), {}};
    QCOMPARE(room->StartConnection(ada, {{}, {}, JanusTest::ServerUrl, 3}, generic, true, {}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ada->connected.load(), 1, EntryTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(ada->FramesOf(bob.Camera()) > 0 && bob.delegate->FramesOf(RoomMember::CameraOf("ada")) > 0,
                             MediaTimeoutMs);
    QCOMPARE(room->GetIncomingStreamDisplayName(bob.Camera()), std::string("Member bob"));
    QVERIFY(room->GetParticipant("bob").has_value());
    bool sent = false;
    QTRY_VERIFY_WITH_TIMEOUT(sent || (sent = room->SendDataChannelMessage(R"({"type":"keep-alive"})")), EntryTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(bob.delegate->Messages().size(), size_t(1), MediaTimeoutMs);
    QCOMPARE(bob.delegate->Messages()[0].senderUserId, std::string("ada"));
    // Leaving tells the server at once: the others see the member go.
    room->Terminate();
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->WasRemoved(RoomMember::CameraOf("ada")), EntryTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!HasParticipant(bob, "ada"), EntryTimeoutMs);
    QVERIFY(room->GetParticipants().empty());
}

void TestJanusRoom::feedThatJoinsLaterAndOneThatLeaves()
{
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob), MediaTimeoutMs);
    {
        Member carol("carol");
        QCOMPARE(carol.Join(OpenRoom), 0);
        // A feed added to the running subscription: both old members see it, Carol sees both.
        QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(carol) && bob.Sees(carol) && carol.Sees(ada) && carol.Sees(bob), MediaTimeoutMs);
        QVERIFY(HasParticipant(ada, "carol"));
        carol.engine.StopRoom();
        QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->WasRemoved(carol.Camera()) && bob.delegate->WasRemoved(carol.Camera()),
                                 EntryTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!HasParticipant(ada, "carol"), EntryTimeoutMs);
    }
    // The others go on receiving each other on the same connection.
    const int64_t before = ada.delegate->FramesOf(bob.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->FramesOf(bob.Camera()) > before + 15, MediaTimeoutMs);
    QVERIFY(!ada.delegate->WasRemoved(bob.Camera()));
    QCOMPARE(ada.delegate->failed.load(), 0);
}

void TestJanusRoom::memberWhoGoesIsGoneAtOnce_data()
{
    QTest::addColumn<bool>("quits");
    QTest::newRow("leaves the room") << false;
    QTest::newRow("quits the client") << true;
}

// A member who leaves, or quits the client, is gone for the others at once, also on a server that keeps
// a dropped connection's session for a while to be taken up again: the server is told, the connection
// not just dropped. Quitting ends the room as the application does on its way out: the room is stopped
// and the engine goes right after, with no turn of its thread's event loop in between.
void TestJanusRoom::memberWhoGoesIsGoneAtOnce()
{
    QFETCH(bool, quits);
    constexpr int KeptSeconds = 120;
    server.Stop();
    server.reclaimSessionSeconds = KeptSeconds;
    const auto ownConfiguration = qScopeGuard([this] { server.reclaimSessionSeconds = 0; });
    QVERIFY(server.Start({{OpenRoom, {}}}));

    Member ada("ada");
    QCOMPARE(ada.Join(OpenRoom), 0);
    auto bob = std::make_unique<Member>("bob");
    QCOMPARE(bob->Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(*bob) && HasParticipant(ada, "bob"), MediaTimeoutMs);
    bob->engine.StopRoom();
    if (quits)
        bob.reset();
    // Well inside the time the server keeps a dropped session.
    static_assert(EntryTimeoutMs < KeptSeconds * 1000 / 2);
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->WasRemoved(RoomMember::CameraOf("bob")) && !HasParticipant(ada, "bob"),
                             EntryTimeoutMs);
    QCOMPARE(ada.delegate->failed.load(), 0);
}

void TestJanusRoom::lastFeedLeaves_data()
{
    // Whether the path of Ada's media is cut and her subscription's recovery under way when Bob leaves.
    QTest::addColumn<bool>("recovering");
    QTest::newRow("then a new one joins") << false;
    QTest::newRow("while its recovery is pending") << true;
}

// Ada only watches. Bob, the one feed she receives, leaves: her subscription's connection closes, and
// what its recovery waited for with it. Carol, who comes next, reaches her on a new one.
void TestJanusRoom::lastFeedLeaves()
{
    QFETCH(bool, recovering);
    LogCapture log;
    Member ada("ada"), bob("bob");
    auto join = JoinOf(OpenRoom);
    join.publish = false;
    QCOMPARE(ada.engine.StartRoom(ada.delegate, join), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob), MediaTimeoutMs);
    MediaAddressCut path;
    if (recovering) {
        QVERIFY(path.Cut());
        Probe::ReportIceState(ada.engine, 2);
        QTRY_VERIFY_WITH_TIMEOUT(log.Contains(2, "Janus", "subscription failed: establishing it again"), EntryTimeoutMs);
    }
    bob.engine.StopRoom();
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->WasRemoved(bob.Camera()), EntryTimeoutMs);
    QVERIFY(log.Contains(4, "Janus", "Nothing is left to receive"));
    ada.ExpireIceTimers(true);
    QVERIFY(Probe::WaitUntilIdle(ada.engine, EntryTimeoutMs));
    QCOMPARE(ada.delegate->failed.load(), 0);
    QVERIFY(Probe::IsInRoom(ada.engine));

    QVERIFY(path.Restore());
    Member carol("carol");
    QCOMPARE(carol.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(carol, 15), MediaTimeoutMs);
    QCOMPARE(ada.delegate->failed.load(), 0);
}

void TestJanusRoom::roomOfH264()
{
    LogCapture log;
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(H264Room), 0);
    QCOMPARE(bob.Join(H264Room), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada, 15) && ada.Sees(bob, 15), MediaTimeoutMs);
    QVERIFY(log.Contains(4, "Janus", "receiving H264"));
    QVERIFY(ReadPaintedNumber(*bob.delegate->ReceivedOf(ada.Camera()).last).has_value());
}

void TestJanusRoom::streamSettingsChangeSizeAndRate()
{
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada), MediaTimeoutMs);
    QVERIFY(ada.engine.ApplyStreamSettings(ada.Camera(), 320, 180, 5));
    QTRY_COMPARE_WITH_TIMEOUT(bob.delegate->ReceivedOf(ada.Camera()).width, 320, MediaTimeoutMs);
    QCOMPARE(bob.delegate->ReceivedOf(ada.Camera()).height, 180);
    // Of the camera's 15 pictures a second, a third go out.
    const int64_t captured = ada.delegate->FramesOf(ada.Camera());
    const int64_t sent = Probe::GetFramesPublished(ada.engine, ada.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->FramesOf(ada.Camera()) >= captured + 30, MediaTimeoutMs);
    const double share = double(Probe::GetFramesPublished(ada.engine, ada.Camera()) - sent) /
                         double(ada.delegate->FramesOf(ada.Camera()) - captured);
    QVERIFY2(share > 0.25 && share < 0.45, qPrintable(QString::number(share)));
    QVERIFY(!ada.engine.ApplyStreamSettings({}, 320, 180, 5));
}

// Ada's camera is sent at 4K and back at a small size: her encoder is made again with the threads
// of each size, and Bob receives every size.
void TestJanusRoom::encoderThreadsFollowThePictureSize()
{
    LogCapture log;
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada), MediaTimeoutMs);
    QVERIFY(log.Contains(4, "Janus", "encoding 640x360 pictures, threads: 1"));
    QVERIFY(ada.engine.ApplyStreamSettings(ada.Camera(), 3840, 2160, 5));
    QTRY_COMPARE_WITH_TIMEOUT(bob.delegate->ReceivedOf(ada.Camera()).width, 3840, MediaTimeoutMs);
    QVERIFY(log.Contains(4, "Janus", "encoding 3840x2160 pictures, threads: 2"));
    const int64_t frames = bob.delegate->FramesOf(ada.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > frames + 5, MediaTimeoutMs);
    QVERIFY(ada.engine.ApplyStreamSettings(ada.Camera(), 320, 180, 15));
    QTRY_COMPARE_WITH_TIMEOUT(bob.delegate->ReceivedOf(ada.Camera()).width, 320, MediaTimeoutMs);
    QVERIFY(log.Contains(4, "Janus", "encoding 320x180 pictures, threads: 1"));
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load(), 0);
}

void TestJanusRoom::incomingVideoSwitchedOff()
{
    Member ada("ada"), bob("bob"), carol("carol");
    for (Member *member : {&ada, &bob, &carol})
        QCOMPARE(member->Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(carol.Sees(ada) && carol.Sees(bob), MediaTimeoutMs);
    carol.engine.ConfigureStream(ada.Camera(), {false, std::nullopt}, false);
    // Carol's frames of Bob are the clock: once 30 more have come, Ada's have long stopped.
    QVERIFY(Probe::WaitUntilIdle(carol.engine, EntryTimeoutMs));
    const int64_t bobBefore = carol.delegate->FramesOf(bob.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(carol.delegate->FramesOf(bob.Camera()) > bobBefore + 15, MediaTimeoutMs);
    const int64_t adaOff = carol.delegate->FramesOf(ada.Camera());
    const int64_t bobMark = carol.delegate->FramesOf(bob.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(carol.delegate->FramesOf(bob.Camera()) > bobMark + 15, MediaTimeoutMs);
    QCOMPARE(carol.delegate->FramesOf(ada.Camera()), adaOff);
    carol.engine.ConfigureStream(ada.Camera(), {true, std::nullopt}, false);
    QTRY_VERIFY_WITH_TIMEOUT(carol.delegate->FramesOf(ada.Camera()) > adaOff, MediaTimeoutMs);
}

// Ada switches her camera off: nobody gets a picture of it any more, not Bob and not her own preview;
// switched on, both get its moving picture again.
void TestJanusRoom::ownCameraSwitchedOff()
{
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada) && ada.Sees(ada) && ada.Sees(bob), MediaTimeoutMs);
    const auto own = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(ada.Camera());
    QVERIFY(own && own->GetCapture());
    own->GetCapture()->SetVideoCaptureEnabled(false);
    // Ada's frames of Bob are the clock: once 15 have come, what was on its way has arrived, and over
    // 15 more nothing of her camera comes.
    const int64_t bobBefore = ada.delegate->FramesOf(bob.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->FramesOf(bob.Camera()) > bobBefore + 15, MediaTimeoutMs);
    const int64_t seenOff = bob.delegate->FramesOf(ada.Camera());
    const int64_t previewOff = ada.delegate->FramesOf(ada.Camera());
    const int64_t bobMark = ada.delegate->FramesOf(bob.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->FramesOf(bob.Camera()) > bobMark + 15, MediaTimeoutMs);
    QCOMPARE(bob.delegate->FramesOf(ada.Camera()), seenOff);
    QCOMPARE(ada.delegate->FramesOf(ada.Camera()), previewOff);

    own->GetCapture()->SetVideoCaptureEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->FramesOf(ada.Camera()) > previewOff + 15, MediaTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > seenOff + 15, MediaTimeoutMs);
    const auto painted = ReadPaintedNumber(*bob.delegate->ReceivedOf(ada.Camera()).last);
    QVERIFY(painted.has_value());
    QTRY_VERIFY_WITH_TIMEOUT(ReadPaintedNumber(*bob.delegate->ReceivedOf(ada.Camera()).last) > painted, MediaTimeoutMs);
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load(), 0);
}

void TestJanusRoom::simulcastLayerFollowsTheShownSize_data()
{
    QTest::addColumn<bool>("layered");
    QTest::newRow("camera in layers") << true;
    // Nothing new is asked of the server for a stream in one layer.
    QTest::newRow("camera in one layer") << false;
}

// Ada's camera goes out in three layers; Bob receives the one that fits the size he shows it at, and
// the full picture where he bounds it by nothing, with pictures on across each change. Asking again
// for the layer he has asks nothing.
void TestJanusRoom::simulcastLayerFollowsTheShownSize()
{
    QFETCH(bool, layered);
    LogCapture log;
    qputenv("CORVANTA_SIMULCAST", layered ? "1" : "0");
    const auto unset = qScopeGuard([] { qunsetenv("CORVANTA_SIMULCAST"); });
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada), MediaTimeoutMs);
    for (const char *layer : {"160x90", "320x180"})
        QCOMPARE(log.Contains(4, "Janus", std::string("encoding ") + layer + " pictures"), layered);
    const auto received = [&] { return bob.delegate->ReceivedOf(ada.Camera()).width; };
    QTRY_COMPARE_WITH_TIMEOUT(received(), 640, MediaTimeoutMs);
    const struct {
        int width, height, expected;
    } steps[] = {{160, 90, 160}, {300, 170, 320}, {320, 180, 320}, {0, 0, 640}, {100, 56, 160}, {1920, 1080, 640}};
    for (const auto &step : steps) {
        const int asked = log.Count(4, "Receiving layer");
        bob.engine.SetVideoShownSize(ada.Camera(), step.width, step.height);
        const int expected = layered ? step.expected : 640;
        QTRY_COMPARE_WITH_TIMEOUT(received(), expected, MediaTimeoutMs);
        const int64_t frames = bob.delegate->FramesOf(ada.Camera());
        QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > frames + 5, MediaTimeoutMs);
        QCOMPARE(received(), expected);
        if (step.width == 320 || !layered)
            QCOMPARE(log.Count(4, "Receiving layer"), asked);
    }
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load(), 0);
}

void TestJanusRoom::coloursArriveAsSent_data()
{
    QTest::addColumn<bool>("layered");
    QTest::addColumn<QSize>("sent");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("receivedWidth");
    // The test picture at 1280x720; its lower layers are under 720 lines.
    QTest::newRow("quarter layer") << true << QSize() << QSize(160, 90) << 320;
    QTest::newRow("half layer") << true << QSize() << QSize(640, 360) << 640;
    QTest::newRow("full layer") << true << QSize() << QSize(0, 0) << 1280;
    QTest::newRow("one layer sent at half size") << false << QSize(640, 360) << QSize(0, 0) << 640;
}

// Ada sends the colour bars; whichever layer or size Bob receives, each bar's samples are the ones
// she sent, give or take the codec's rounding: nothing on the way recodes the colours for a smaller
// picture.
void TestJanusRoom::coloursArriveAsSent()
{
    QFETCH(bool, layered);
    QFETCH(QSize, sent);
    QFETCH(QSize, shown);
    QFETCH(int, receivedWidth);
    LogCapture log;
    qputenv("CORVANTA_SIMULCAST", layered ? "1" : "0");
    const auto unset = qScopeGuard([] { qunsetenv("CORVANTA_SIMULCAST"); });
    Corvanta::TestPatternSettings pattern;
    pattern.width = 1280;
    pattern.height = 720;
    const auto original = std::dynamic_pointer_cast<Corvanta::YUV8FrameBuffer>(
        Corvanta::TestPatternSource(pattern).MakeFrame(1));
    QVERIFY(original);
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada), MediaTimeoutMs);
    const std::string stream = Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "ada", "bars").ToString(true);
    Probe::PublishCapture(ada.engine, stream, "Ada's bars", TestPatternMedia(pattern.width, pattern.height, CameraRate), false);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(stream) > 0, MediaTimeoutMs);
    if (sent.isValid())
        QVERIFY(ada.engine.ApplyStreamSettings(stream, sent.width(), sent.height(), CameraRate));
    bob.engine.SetVideoShownSize(stream, shown.width(), shown.height());
    QTRY_COMPARE_WITH_TIMEOUT(bob.delegate->ReceivedOf(stream).width, receivedWidth, MediaTimeoutMs);
    // A few pictures on, the encoder has settled from its key picture.
    const int64_t frames = bob.delegate->FramesOf(stream);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(stream) > frames + 2 * CameraRate, MediaTimeoutMs);
    const auto received = std::dynamic_pointer_cast<Corvanta::YUV8FrameBuffer>(bob.delegate->ReceivedOf(stream).last);
    QVERIFY(received);
    QVERIFY2(received->GetWidth() == receivedWidth,
             (std::to_string(received->GetWidth()) + " wide, after: " + log.Matching(4, "Janus", "layer")).c_str());
    const double scale = double(receivedWidth) / pattern.width;
    // The middle of each of the seven bars, an eighth of the way down: clear of the moving box and
    // of the number.
    for (int bar = 0; bar < 7; ++bar) {
        const int x = pattern.width * (2 * bar + 1) / 14;
        const int y = pattern.height / 8;
        const auto want = MeanSamplesAt(*original, x, y, 16);
        const auto got = MeanSamplesAt(*received, int(x * scale), int(y * scale), std::max(4, int(16 * scale)));
        for (int plane = 0; plane < 3; ++plane)
            QVERIFY2(std::abs(got[plane] - want[plane]) <= 4,
                     qPrintable(QString("bar %1, plane %2: sent %3, received %4")
                                    .arg(bar)
                                    .arg("YUV"[plane])
                                    .arg(want[plane], 0, 'f', 1)
                                    .arg(got[plane], 0, 'f', 1)));
    }
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load(), 0);
}

void TestJanusRoom::picturesNobodyRendersAreNotDecoded_data()
{
    // What the client's own switch of the stream's video says meanwhile (-1: nothing, 0 off, 1 on), and
    // whether the pictures come back once rendered again, before the switch is turned on.
    QTest::addColumn<int>("switched");
    QTest::addColumn<bool>("backWhenRendered");
    // As a recorder in stand-by does: nothing shows the stream.
    QTest::newRow("not rendered") << -1 << true;
    // Rendered again, the stream stays off as the client switched it.
    QTest::newRow("switched off too") << 0 << false;
    // A tile that asks for the video does not bring it while nothing renders it.
    QTest::newRow("switched on meanwhile") << 1 << true;
}

// The server holds the video of a stream nobody renders, and sends it again once it is rendered; its
// sound plays on all the while.
void TestJanusRoom::picturesNobodyRendersAreNotDecoded()
{
    QFETCH(int, switched);
    QFETCH(bool, backWhenRendered);
    LogCapture log;
    Member ada("ada"), bob("bob"), carol("carol");
    for (Member *member : {&ada, &bob, &carol})
        QCOMPARE(member->Join(RareKeyFramesRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(carol.Sees(ada) && carol.Sees(bob, 5), MediaTimeoutMs);
    // Ada's stream of a picture and a tone is the one Carol stops rendering.
    const std::string stream = Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "ada", "tone").ToString(true);
    Probe::PublishCapture(ada.engine, stream, "Ada's tone", ToneStream(), true);
    QTRY_VERIFY_WITH_TIMEOUT(carol.delegate->FramesOf(stream) >= 5 && carol.delegate->ReceivedOf(stream).soundFrames > 0,
                             MediaTimeoutMs);

    // Carol's pictures of Bob are the clock.
    const auto tick = [&](int64_t pictures) {
        const int64_t mark = carol.delegate->FramesOf(bob.Camera());
        QTRY_VERIFY_WITH_TIMEOUT(carol.delegate->FramesOf(bob.Camera()) > mark + pictures, MediaTimeoutMs);
    };
    carol.engine.SetVideoDecoding(stream, false);
    if (switched >= 0)
        carol.engine.ConfigureStream(stream, {switched == 1, std::nullopt}, false);
    QVERIFY(Probe::WaitUntilIdle(carol.engine, EntryTimeoutMs));
    // Once 15 more have come, what was on its way is in.
    tick(15);
    const int64_t decodedOff = carol.delegate->FramesOf(stream);
    const int64_t arrivedOff = Probe::GetPacketsReceived(carol.engine, stream);
    const int64_t heardOff = carol.delegate->ReceivedOf(stream).soundFrames;
    tick(15);
    QCOMPARE(carol.delegate->FramesOf(stream), decodedOff);
    QCOMPARE(Probe::GetPacketsReceived(carol.engine, stream), arrivedOff);
    // A second of the clock is about 48000 sound frames.
    QVERIFY(carol.delegate->ReceivedOf(stream).soundFrames > heardOff + 12000);

    carol.engine.SetVideoDecoding(stream, true);
    QVERIFY(Probe::WaitUntilIdle(carol.engine, EntryTimeoutMs));
    if (!backWhenRendered) {
        tick(15);
        QCOMPARE(Probe::GetPacketsReceived(carol.engine, stream), arrivedOff);
        carol.engine.ConfigureStream(stream, {true, std::nullopt}, false);
        QVERIFY(Probe::WaitUntilIdle(carol.engine, EntryTimeoutMs));
    }
    QTRY_VERIFY_WITH_TIMEOUT(Probe::GetPacketsReceived(carol.engine, stream) > arrivedOff, MediaTimeoutMs);
    const int64_t clockOn = carol.delegate->FramesOf(bob.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(carol.delegate->FramesOf(stream) > decodedOff, MediaTimeoutMs);
    // Decoding starts again within a second of the first packet back, at a key picture asked for:
    // well before the server asks for one of its own accord, and before the sender's own next one
    // (120 pictures apart).
    static_assert(RareKeyFrameSeconds >= 4, "a second is well under the server's own period");
    const int64_t waited = carol.delegate->FramesOf(bob.Camera()) - clockOn;
    QVERIFY2(waited <= CameraRate, std::to_string(waited).c_str());
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load() + carol.delegate->failed.load(), 0);
}

void TestJanusRoom::serviceRoomIsMadeOnTheServer()
{
    LogCapture log;
    // The demo data's Secure Room has room 1237 on the server, with a pin; the server has no such room yet.
    auto join = JoinOf(0);
    join.roomId = "room-secure";
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.engine.StartRoom(ada.delegate, join), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ada.delegate->connected.load(), 1, EntryTimeoutMs);
    QVERIFY(log.Contains(3, "Janus", "Making room 1237"));
    QCOMPARE(bob.engine.StartRoom(bob.delegate, join), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada), MediaTimeoutMs);
    // In the room are only those who joined it: none of the demo's simulated people.
    QCOMPARE(ada.delegate->Participants(), (std::vector<std::string>{ada.Camera(), bob.Camera()}));
    // Made with the room's pin: a join by number without it is refused.
    Member eve("eve");
    QCOMPARE(eve.Join(1237, "guess"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(eve.delegate->failed.load(), 1, EntryTimeoutMs);
    QVERIFY(!log.Mentions("secure-4711"));
}

void TestJanusRoom::dataChannelMessagesKeepOrderAndSender()
{
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada), MediaTimeoutMs);
    // Sent once, as soon as the channel is open (the condition is looked at more than once).
    bool greeted = false;
    QTRY_VERIFY_WITH_TIMEOUT(greeted || (greeted = ada.engine.SendDataChannelMessage(R"({"type":"hello"})")),
                             EntryTimeoutMs);
    constexpr int Count = 1000;
    for (int i = 0; i < Count; ++i) {
        // What a message says of its sender does not count: the channel's feed does.
        const std::string text =
            R"({"type":"draw-canvas-broadcast","senderUserId":"mallory","seq":)" + std::to_string(i) + "}";
        QVERIFY(ada.engine.SendDataChannelMessage(text));
    }
    QTRY_COMPARE_WITH_TIMEOUT(bob.delegate->Messages().size(), size_t(Count + 1), MediaTimeoutMs);
    const auto messages = bob.delegate->Messages();
    for (int i = 0; i < Count; ++i) {
        QCOMPARE(messages[size_t(i) + 1].senderUserId, std::string("ada"));
        QVERIFY(messages[size_t(i) + 1].text.find("\"seq\":" + std::to_string(i) + "}") != std::string::npos);
    }
    QVERIFY(ada.delegate->Messages().empty());
}

void TestJanusRoom::soundOfAStreamReachesTheOthers()
{
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada, 15), MediaTimeoutMs);
    const std::string tone = Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "ada", "tone").ToString(true);
    Probe::PublishCapture(ada.engine, tone, "Ada's tone", ToneStream(), true);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->ReceivedOf(tone).soundFrames >= 24000, MediaTimeoutMs);
    const auto heard = bob.delegate->ReceivedOf(tone);
    QCOMPARE(heard.sampleRate, 48000);
    QVERIFY(heard.channels >= 1);
    // Opus carries the pitch: the tone's periods say 440 Hz, however a loaded machine delayed a packet.
    const double hz = heard.ToneHz();
    QVERIFY2(hz > 430 && hz < 450, qPrintable(QString::number(hz)));
    QVERIFY(heard.loudest > 0.2f);
    // The member who makes the sound is the room's active speaker.
    QCOMPARE(bob.engine.GetActiveSpeaker({}), tone);
    QCOMPARE(bob.engine.GetActiveSpeaker({tone}), std::string());
    // A stream that ends stops sounding at once.
    ada.engine.StopOutgoingStream(tone);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->WasRemoved(tone), EntryTimeoutMs);
}

void TestJanusRoom::stoppingOwnStreamsKeepsTheRoom_data()
{
    QTest::addColumn<int>("rounds");
    // Whether the server hangs as Ada ends her stream, so that the end is never answered.
    QTest::addColumn<bool>("unanswered");
    QTest::newRow("again and again") << 8 << false;
    QTest::newRow("an end the server does not answer") << 1 << true;
}

namespace {

// The long form's stops (scripts/janus-links.sh): how many, each after how many of the stream's
// pictures reached the subscriber.
int StopRounds(int rounds)
{
    return qEnvironmentVariableIntValue("CORVANTA_STOP_ROUNDS") > 0 ? qEnvironmentVariableIntValue("CORVANTA_STOP_ROUNDS")
                                                                     : rounds;
}
int64_t FramesBeforeStop()
{
    return qEnvironmentVariableIntValue("CORVANTA_STOP_AFTER_FRAMES") > 0
               ? qEnvironmentVariableIntValue("CORVANTA_STOP_AFTER_FRAMES")
               : 5;
}

} // namespace

// Ada starts and stops a stream of her own, again and again, while Bob receives it. The server
// takes each end in its own time; Ada waits for it before she lets the stream's handle go, so each
// end is answered. An end that is not answered ends that stream alone: her room, her camera and what
// Bob receives of her go on.
void TestJanusRoom::stoppingOwnStreamsKeepsTheRoom()
{
    QFETCH(int, rounds);
    QFETCH(bool, unanswered);
    if (!unanswered)
        rounds = StopRounds(rounds);
    const int64_t frames = unanswered ? 5 : FramesBeforeStop();
    LogCapture log;
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bob.Sees(ada, 15), MediaTimeoutMs);
    for (int round = 0; round < rounds; ++round) {
        const std::string clip =
            Corvanta::StreamIdentifier(Corvanta::StreamType::File, "ada", "clip-" + std::to_string(round)).ToString(true);
        Corvanta::Janus::JanusRoomBackendProbe::PublishCapture(ada.engine, clip, "Clip", ToneStream(), true);
        QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(clip) >= frames, MediaTimeoutMs + 1000 * frames / 15);
        if (unanswered)
            QVERIFY(server.Pause());
        ada.engine.StopOutgoingStream(clip);
        if (unanswered) {
            QVERIFY(Corvanta::Janus::JanusRoomBackendProbe::WaitUntilIdle(ada.engine, EntryTimeoutMs));
            Corvanta::Janus::JanusRoomBackendProbe::ExpireTimers(ada.engine);
            server.Resume();
            QVERIFY(log.Contains(2, "Janus", "The end of " + clip + " was not answered"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(log.Contains(4, "Janus", "The server ended the feed of " + clip), EntryTimeoutMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->WasRemoved(clip), EntryTimeoutMs);
    }
    QVERIFY(Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(ada.engine));
    QCOMPARE(ada.delegate->failed.load() + bob.delegate->failed.load(), 0);
    const int64_t camera = bob.delegate->FramesOf(ada.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > camera + 15, MediaTimeoutMs);
    QVERIFY(!bob.delegate->WasRemoved(ada.Camera()));
    QVERIFY(!log.Contains(1, "Janus", "Room connection failed"));
}

void TestJanusRoom::appShareFollowsItsWindow_data()
{
    // The window the test makes beside a terminal: its title and WM_CLASS (instance, class), and
    // whether it is the window of the application "syncsketch".
    QTest::addColumn<QString>("titleText");
    QTest::addColumn<QString>("instanceText");
    QTest::addColumn<QString>("classText");
    QTest::addColumn<bool>("shared");
    QTest::newRow("title is the name") << QString(" SyncSketch ") << QString() << QString() << true;
    QTest::newRow("class is the name") << QString("Review - Take 3") << QString("review")
                                       << QString("SyncSketch") << true;
    QTest::newRow("instance is the name") << QString("Review") << QString("syncsketch")
                                          << QString("Chromium") << true;
    QTest::newRow("title holds the name") << QString("SyncSketch - Review") << QString()
                                          << QString() << false;
    QTest::newRow("terminal in a folder of that name") << QString("ada@studio: ~/syncsketch")
                                                       << QString("xterm") << QString("XTerm") << false;
}

// Ada's App Share of "syncsketch" publishes that application's window, which the test makes on an X
// server of its own; Bob receives it in the window's size, as it changes, until the window goes. A
// window that only mentions the application is not shared.
void TestJanusRoom::appShareFollowsItsWindow()
{
    QFETCH(QString, titleText);
    QFETCH(QString, instanceText);
    QFETCH(QString, classText);
    const std::string title = titleText.toStdString();
    const std::string instance = instanceText.toStdString();
    const std::string className = classText.toStdString();
    QFETCH(bool, shared);
    PrivateXServer x;
    QVERIFY2(x.IsRunning(), x.Error().constData());
    XcbTestDisplay display;
    QVERIFY(display.IsOpen());
    const xcb_window_t other = display.MakeWindow({0, 0, 64, 64}, 0x202020);
    const xcb_window_t window = display.MakeWindow({20, 20, 160, 120}, 0x3366cc);
    for (const auto &[id, name] : {std::pair{other, std::string("Terminal")}, {window, title}})
        xcb_change_property(display.Get(), XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(name.size()), name.data());
    if (!instance.empty()) {
        const std::string classes = instance + '\0' + className + '\0';
        xcb_change_property(display.Get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(classes.size()), classes.data());
    }
    display.Sync();

    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada), MediaTimeoutMs);
    const std::string room = std::to_string(OpenRoom);
    // An application with no window open here cannot be shared.
    QVERIFY_THROWS_EXCEPTION(Corvanta::Backend::Exception,
                             ada.engine.PublishRemoteApp(room, "remote-browser-1", "Iconik | Member ada", "Iconik"));
    const std::string share =
        Corvanta::StreamIdentifier(Corvanta::StreamType::RemoteApp, "ada", "remote-browser-2").ToString(true);
    const auto &service = ada.apps;
    if (!shared) {
        QVERIFY_THROWS_EXCEPTION(Corvanta::Backend::Exception, ada.engine.PublishRemoteApp(
                                                                   room, "remote-browser-2", "SyncSketch | Member ada", "syncsketch"));
        QVERIFY(!service->GetRemoteApp("remote-browser-2"));
        QVERIFY(!ada.engine.EndRemoteApp("remote-browser-2"));
        QVERIFY(!Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(share));
        return;
    }
    ada.engine.PublishRemoteApp(room, "remote-browser-2", "SyncSketch | Member ada", "syncsketch");
    // The start returns once the server has taken the stream, and the application counts from then on.
    QVERIFY(service->GetRemoteApp("remote-browser-2"));
    QCOMPARE(service->GetRemoteApp("remote-browser-2")->GetOwnerId(), std::string("ada"));
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(share) >= 5, MediaTimeoutMs);
    // The share goes out in layers: the server may pass a lower one on until the top one has a key
    // picture.
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->ReceivedOf(share).width == 160 && bob.delegate->ReceivedOf(share).height == 120,
                             MediaTimeoutMs);
    QCOMPARE(bob.engine.GetStreamDisplayName(share), std::string("SyncSketch | Member ada"));

    const uint32_t size[] = {240, 96};
    xcb_configure_window(display.Get(), window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    display.Sync();
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->ReceivedOf(share).width == 240 &&
                                 bob.delegate->ReceivedOf(share).height == 96,
                             MediaTimeoutMs);

    // The window goes: the share leaves the room for both, and the other streams go on.
    display.Destroy(window);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->WasRemoved(share) && ada.delegate->WasRemoved(share), EntryTimeoutMs);
    QVERIFY(!ada.engine.EndRemoteApp("remote-browser-2"));
    QVERIFY(!service->GetRemoteApp("remote-browser-2"));
    const int64_t adaMark = bob.delegate->FramesOf(ada.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > adaMark + 5, MediaTimeoutMs);
    QVERIFY(Probe::IsInRoom(ada.engine));
}

// Ada shares an application and lets the others control it. Bob asks, Ada accepts, and his input
// reaches her computer; Carol, who joins later, learns that she may ask too, and her input, who holds
// no control, is refused.
void TestJanusRoom::memberControlsAnAppShare()
{
    PrivateXServer x;
    QVERIFY2(x.IsRunning(), x.Error().constData());
    XcbTestDisplay display;
    QVERIFY(display.IsOpen());
    const xcb_window_t window = display.MakeWindow({20, 20, 160, 120}, 0x3366cc);
    const std::string title = "syncsketch";
    xcb_change_property(display.Get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(title.size()), title.data());
    display.Sync();

    Member ada("ada"), bob("bob");
    const auto injector = std::make_shared<RecordingInjector>();
    const auto asker = std::make_shared<RecordingInputDelegate>();
    const auto surface = std::make_shared<Corvanta::CaptureSurface>();
    surface->Set({20, 20, 160, 120, window, true});
    ada.input->Init({true, false});
    ada.input->SetInjector(injector);
    ada.input->SetDelegate(asker);
    ada.input->AddInputSurface(surface);
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada), MediaTimeoutMs);
    const std::string appId = "remote-browser-4";
    ada.engine.PublishRemoteApp(std::to_string(OpenRoom), appId, "SyncSketch | Member ada", "syncsketch");
    const auto adaApp = ada.apps->GetRemoteApp(appId);
    QVERIFY(adaApp);
    {
        ActingAs acting(ada);
        adaApp->SetAllowNonOwnerControl(true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(bob.apps->GetRemoteApp(appId), MediaTimeoutMs);
    const auto bobApp = bob.apps->GetRemoteApp(appId);
    QTRY_VERIFY_WITH_TIMEOUT((bob.Hear(), bobApp->MayControl()), MediaTimeoutMs);

    // Carol comes after the permission was given. Ada's own switches (microphone, camera) say her
    // streams' state again and nothing of the control: Carol, whom Ada's messages reach by now, still
    // knows only the default.
    Member carol("carol");
    QCOMPARE(carol.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(carol.apps->GetRemoteApp(appId) && carol.Sees(ada), MediaTimeoutMs);
    const auto carolApp = carol.apps->GetRemoteApp(appId);
    const auto carolHeardFromAda = [&carol](const std::string &text) {
        const auto messages = carol.delegate->Messages();
        return std::any_of(messages.begin(), messages.end(), [&text](const Corvanta::DataChannelMessage &message) {
            return message.senderUserId == "ada" && message.text == text;
        });
    };
    const std::string reached = R"({"type":"keep-alive","n":1})";
    QTRY_VERIFY_WITH_TIMEOUT((ada.engine.SendDataChannelMessage(reached), carolHeardFromAda(reached)), MediaTimeoutMs);
    ada.engine.BroadcastLocalState(false);
    QVERIFY(Probe::WaitUntilIdle(ada.engine, EntryTimeoutMs));
    // The channel keeps the order: what the broadcast said came before this.
    const std::string after = R"({"type":"keep-alive","n":2})";
    QVERIFY(ada.engine.SendDataChannelMessage(after));
    QTRY_VERIFY_WITH_TIMEOUT(carolHeardFromAda(after), MediaTimeoutMs);
    carol.Hear();
    QVERIFY(!carolApp->MayControl());
    // Once Ada's client has given Carol, seen joining, the time to subscribe, it says all of its state
    // again for her.
    QTRY_VERIFY_WITH_TIMEOUT((ada.engine.BroadcastLocalState(true), Probe::WaitUntilIdle(ada.engine, EntryTimeoutMs),
                              ada.timers->Expire(JanusRoomBackend::NewcomersStateTimerName), carol.Hear(),
                              carolApp->MayControl()),
                             MediaTimeoutMs);

    {
        ActingAs acting(bob);
        bobApp->TakeControl();
        QVERIFY(!bobApp->HasControl());
    }
    QTRY_VERIFY_WITH_TIMEOUT((ada.Hear(), !asker->asked.empty()), MediaTimeoutMs);
    QCOMPARE(asker->asked, std::vector<std::string>{appId + "|bob"});
    ada.input->GrantControlPermission("bob");
    QCOMPARE(adaApp->GetRemoteControllers(), std::vector<std::string>{"bob"});
    {
        ActingAs acting(bob);
        QTRY_VERIFY_WITH_TIMEOUT((bob.Hear(), bobApp->HasControl()), MediaTimeoutMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT((carol.Hear(), carolApp->GetRemoteControllers() == std::vector<std::string>{"bob"}),
                             MediaTimeoutMs);

    // Carol's input claims to be Bob's; the room says it is hers, and it is dropped.
    const auto move = [&appId](const std::string &claimed) {
        return nlohmann::json{{"type", "app-ctrl"}, {"a", appId}, {"u", claimed}, {"senderUserId", claimed},
                              {"e", "mouse-move"}, {"p", {{"x", 0.5}, {"y", 0.5}}}}
            .dump();
    };
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(carol), MediaTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT((carol.engine.SendDataChannelMessage(move("bob")), ada.Hear(), ada.HasHeard("carol")), MediaTimeoutMs);
    QVERIFY(injector->windows.empty());
    QVERIFY(bob.engine.SendDataChannelMessage(move("bob")));
    QTRY_VERIFY_WITH_TIMEOUT((ada.Hear(), !injector->windows.empty()), MediaTimeoutMs);
    QCOMPARE(injector->windows, std::vector<uint32_t>{window});
    QVERIFY(ada.engine.EndRemoteApp(appId));
}

void TestJanusRoom::mediaConnectionsComeBack_data()
{
    // What ICE of Ada's connections reports: 1 disconnected (for longer than it may), 2 failed; and
    // whether the path comes back.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("back");
    QTest::newRow("failed") << 2 << true;
    QTest::newRow("stays disconnected") << 1 << true;
    QTest::newRow("failed for good") << 2 << false;
}

// The path of Ada's media breaks. Her publisher and her subscription are connected afresh on the same
// session, and once the path is back the pictures flow both ways again; while it stays away, the room
// ends as on a lost connection once the recovery's time is up.
void TestJanusRoom::mediaConnectionsComeBack()
{
    QFETCH(int, state);
    QFETCH(bool, back);
    LogCapture log;
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada), MediaTimeoutMs);
    MediaAddressCut path;
    QVERIFY(path.Cut());
    Probe::ReportIceState(ada.engine, state);
    if (state == 1) {
        QVERIFY(Probe::WaitUntilIdle(ada.engine, EntryTimeoutMs));
        QVERIFY(!log.Contains(2, "Janus", "establishing it again"));
        ada.ExpireIceTimers();
    }
    const std::string why = state == 1 ? "stayed disconnected" : "failed";
    QTRY_VERIFY_WITH_TIMEOUT(log.Contains(2, "Janus", "subscription " + why + ": establishing it again") &&
                                 log.Contains(2, "Janus", ada.Camera() + " " + why + ": establishing it again"),
                             EntryTimeoutMs);
    if (!back) {
        QVERIFY(Probe::WaitUntilIdle(ada.engine, EntryTimeoutMs));
        QCOMPARE(ada.delegate->failed.load(), 0);
        ada.ExpireIceTimers(true);
        QTRY_COMPARE_WITH_TIMEOUT(ada.delegate->failed.load(), 1, EntryTimeoutMs);
        QVERIFY(log.Contains(1, "Janus", "was lost and did not come back"));
        QVERIFY(!Probe::IsInRoom(ada.engine));
        return;
    }
    QVERIFY(path.Restore());
    // A connection made while the path was away has none: it is made again.
    ada.ExpireIceTimers();
    const int64_t bobSaw = bob.delegate->FramesOf(ada.Camera());
    const int64_t adaSaw = ada.delegate->FramesOf(bob.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > bobSaw + 15 &&
                                 ada.delegate->FramesOf(bob.Camera()) > adaSaw + 15,
                             MediaTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(log.Contains(3, "Janus", "The media connection of the subscription is back") &&
                                 log.Contains(3, "Janus", "The media connection of " + ada.Camera() + " is back"),
                             MediaTimeoutMs);
    // Nothing ended: the room, Ada's camera and what she receives go on under their ids.
    QVERIFY(Probe::IsInRoom(ada.engine));
    QCOMPARE(ada.delegate->failed.load(), 0);
    QVERIFY(!ada.delegate->WasRemoved(bob.Camera()));
    QVERIFY(!ada.delegate->WasRemoved(ada.Camera()));
}

void TestJanusRoom::moderation_data()
{
    QTest::addColumn<QString>("action");
    // Where the moderator's secret comes from: the join parameters of a room joined by its number, or,
    // for a room of the demo data that the first member makes on the server, the deployment's
    // environment or setting.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("mute one") << "mute" << "join" << RoomSecret << "";
    QTest::newRow("mute everyone") << "mute all" << "join" << RoomSecret << "";
    QTest::newRow("kick one") << "kick" << "join" << RoomSecret << "";
    QTest::newRow("kick with a wrong secret") << "kick" << "join" << "not-the-secret" << "secret is not the one";
    QTest::newRow("mute without the secret") << "mute" << "join" << "" << "was given none";
    QTest::newRow("demo room, secret in the environment") << "mute" << "environment" << RoomSecret << "";
    QTest::newRow("demo room, secret in the settings") << "kick" << "setting" << RoomSecret << "";
    QTest::newRow("demo room without a secret") << "kick" << "setting" << "" << "was given none";
}

// Ada moderates with the secret she was given; Bob, who holds none, is the member she moderates.
void TestJanusRoom::moderation()
{
    QFETCH(QString, action);
    QFETCH(QString, given);
    QFETCH(QString, secret);
    QFETCH(QString, refusal);
    LogCapture log;
    ModerationListener listener;
    Member ada("ada"), bob("bob");
    const auto incoming = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    incoming->ClearStreamState(bob.Camera());
    auto join = JoinOf(ModeratedRoom);
    auto bobsJoin = join;
    const auto forget = qScopeGuard([] {
        qunsetenv("CORVANTA_ROOM_SECRET");
        Corvanta::Configuration::RemoveProperty(Corvanta::Settings::DemoRoomSecret);
    });
    if (given == "join") {
        join.roomSecret = secret.toStdString();
    } else {
        // The demo data's Secure Room (1237 on the server) is made by Ada's entry, with the secret
        // the deployment gives, or a random one.
        join.roomId = bobsJoin.roomId = "room-secure";
        if (given == "environment")
            qputenv("CORVANTA_ROOM_SECRET", secret.toUtf8());
        else
            Corvanta::Configuration::SetPropertyString(Corvanta::Settings::DemoRoomSecret, secret.toStdString());
    }
    QCOMPARE(ada.engine.StartRoom(ada.delegate, join), 0);
    QCOMPARE(bob.engine.StartRoom(bob.delegate, bobsJoin), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada), MediaTimeoutMs);
    QVERIFY(MicrophoneOn(ada) && MicrophoneOn(bob));

    if (action == "mute")
        ada.engine.MuteParticipant(bob.Camera());
    else if (action == "mute all")
        ada.engine.MuteAll();
    else
        ada.engine.KickFromRoom(bob.Camera());

    if (!refusal.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(log.Contains(2, "Janus", refusal.toStdString()), EntryTimeoutMs);
        QVERIFY(Probe::WaitUntilIdle(bob.engine, EntryTimeoutMs));
        QVERIFY(Probe::IsInRoom(bob.engine) && HasParticipant(ada, "bob"));
        QVERIFY(MicrophoneOn(bob) && incoming->IsAudioCaptureEnabled(bob.Camera()));
        QCOMPARE(listener.muted.load() + listener.kicked.load(), 0);
    } else if (action == "kick") {
        QTRY_COMPARE_WITH_TIMEOUT(listener.kicked.load(), 1, EntryTimeoutMs);
        QVERIFY(!Probe::IsInRoom(bob.engine));
        // Removed, which is no failed connection.
        QCOMPARE(bob.delegate->failed.load(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!HasParticipant(ada, "bob"), EntryTimeoutMs);
        QVERIFY(Probe::IsInRoom(ada.engine));
    } else {
        // Bob's client hears it from the server: his microphone goes off, and Ada sees his stream's switch off.
        QTRY_COMPARE_WITH_TIMEOUT(listener.muted.load(), 1, EntryTimeoutMs);
        QVERIFY(!MicrophoneOn(bob));
        QTRY_VERIFY_WITH_TIMEOUT(!incoming->IsAudioCaptureEnabled(bob.Camera()), EntryTimeoutMs);
        // The moderator is not muted herself, and Bob stays in the room.
        QVERIFY(MicrophoneOn(ada));
        QVERIFY(Probe::IsInRoom(bob.engine));
        QCOMPARE(listener.kicked.load(), 0);
    }
    QCOMPARE(ada.delegate->failed.load(), 0);
    QVERIFY(!log.Mentions(RoomSecret));
}

void TestJanusRoom::refusedEntries_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("reason");
    QTest::newRow("wrong pin") << PinnedRoom << "not-the-pin" << "wrong pin";
    QTest::newRow("no pin") << PinnedRoom << "" << "the room refused the client";
    QTest::newRow("a room that does not exist") << 999 << "" << "No such room";
}

void TestJanusRoom::refusedEntries()
{
    QFETCH(int, room);
    QFETCH(QString, pin);
    QFETCH(QString, reason);
    LogCapture log;
    Member ada("ada");
    QCOMPARE(ada.Join(room, pin.toStdString()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ada.delegate->failed.load(), 1, EntryTimeoutMs);
    QCOMPARE(ada.delegate->connected.load(), 0);
    QVERIFY(log.Contains(1, "Janus", reason.toStdString()));
    QVERIFY(!Probe::IsInRoom(ada.engine));
    if (!pin.isEmpty())
        QVERIFY(!log.Mentions(pin.toStdString()));
}

void TestJanusRoom::serverThatDoesNotAnswer()
{
    LogCapture log;
    // A server that takes the connection and never speaks: the entry's deadline ends it.
    QVERIFY(server.Pause());
    Member ada("ada");
    QCOMPARE(ada.Join(OpenRoom), 0);
    Probe::ExpireTimers(ada.engine);
    QTRY_COMPARE_WITH_TIMEOUT(ada.delegate->failed.load(), 1, EntryTimeoutMs);
    QVERIFY(log.Contains(1, "Janus", "did not let the client into the room"));
    server.Resume();

    // Nothing listens: the failure comes at once.
    Member bob("bob");
    QCOMPARE(bob.engine.StartRoom(bob.delegate, JoinOf(OpenRoom, {}, "ws://127.0.0.1:9")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(bob.delegate->failed.load(), 1, EntryTimeoutMs);
    QVERIFY(log.Contains(1, "Janus", "cannot be reached"));
    QCOMPARE(bob.delegate->connected.load(), 0);
}

void TestJanusRoom::serverThatStopsMidRoom_data()
{
    QTest::addColumn<bool>("hangs");
    QTest::newRow("server ends") << false;
    QTest::newRow("server hangs") << true;
}

void TestJanusRoom::serverThatStopsMidRoom()
{
    QFETCH(bool, hangs);
    LogCapture log;
    Member ada("ada"), bob("bob");
    QCOMPARE(ada.Join(OpenRoom), 0);
    QCOMPARE(bob.Join(OpenRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob), MediaTimeoutMs);
    if (hangs) {
        QVERIFY(server.Pause());
        // The keepalive goes out, and its answer never comes.
        Probe::ExpireTimers(ada.engine);
        Probe::ExpireTimers(ada.engine);
    } else {
        server.Stop();
    }
    QTRY_COMPARE_WITH_TIMEOUT(ada.delegate->failed.load(), 1, EntryTimeoutMs);
    QVERIFY(log.Contains(1, "Janus", hangs ? "stopped answering" : "connection to the server was lost"));
    QVERIFY(!Probe::IsInRoom(ada.engine));
    // Nothing reaches the delegate after its room has failed.
    const int64_t frames = ada.delegate->FramesOf(bob.Camera());
    QVERIFY(Probe::WaitUntilIdle(ada.engine, EntryTimeoutMs));
    QCOMPARE(ada.delegate->FramesOf(bob.Camera()), frames);
}

JANUS_TEST_MAIN(TestJanusRoom)
#include "tst_janusroom.moc"
