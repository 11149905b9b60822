#include "CliProcess.h"
#include "ConsoleFixture.h"
#include "JanusRoomBackendProbe.h"
#include "JanusRoomMember.h"
#include "JanusTestServer.h"
#include "TestMediaFile.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/VideoRoom.h"
#include "Janus/JanusRoomBackend.h"

#include <QtTest>

#include <csignal>

// The console client publishes into a room of a real Janus server, and another member receives it.
class TestCliJanus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void publishesAFileThatAnotherMemberReceives();
    void memberWhoComesAfterTheClipEndedSeesItsLastPicture();
    void receivesNoVideoOfTheRoom();
    void roomThatRefusesTheClient_data();
    void roomThatRefusesTheClient();

private:
    JanusTest::Server server;
    QTemporaryDir media;
    QString clip;
};

namespace {

using Probe = Corvanta::Janus::JanusRoomBackendProbe;

// A member of room 1234 played in this process, on an engine of its own; it publishes its camera's
// test picture, or nothing.
struct Member {
    explicit Member(const std::string &user, bool publish = false)
        : delegate(std::make_shared<RoomMember>(user, "Member " + user))
    {
        engine.SetRoomDelegate(delegate);
        Corvanta::Backend::RoomJoin join;
        join.roomId = "1234";
        join.signalingUrl = JanusTest::ServerUrl;
        join.publish = publish;
        started = engine.StartRoom(delegate, join);
    }
    // The console client's stream: an id of the file kind; empty before the room announced it.
    std::string FileStream() const
    {
        for (const auto &id : delegate->Incoming())
            if (Corvanta::StreamIdentifier(id, true).GetStreamType() == Corvanta::StreamType::File)
                return id;
        return {};
    }

    std::shared_ptr<RoomMember> delegate;
    Corvanta::Janus::JanusRoomBackend engine{std::make_shared<Corvanta::Backend::RemoteAppService>(),
                                            std::make_shared<Corvanta::RemoteInputHandler>()};
    int started = -1;
};

QStringList StreamFile(const QString &file)
{
    return {"stream", "--room-type", "janus", "--signaling-url", JanusTest::ServerUrl, "--room-id", "1234",
            "--display-name", "Console", "file", "--file-path", file};
}

// Ctrl+C ends the client in order.
void Interrupt(QProcess &cli)
{
    ::kill(pid_t(cli.processId()), SIGINT);
    QVERIFY(cli.waitForFinished(30000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
}

} // namespace

void TestCliJanus::initTestCase()
{
    QVERIFY(server.Start({{1234, {}}, {4321, "pin-of-4321"}}));
    clip = media.filePath("clip.avi");
    // Long enough to be playing still when the other member has subscribed.
    QVERIFY(WriteTestVideo(clip, 320, 240, 250, 25));
}

void TestCliJanus::publishesAFileThatAnotherMemberReceives()
{
    Member viewer("viewer");
    QCOMPARE(viewer.started, 0);
    QTRY_COMPARE_WITH_TIMEOUT(viewer.delegate->connected.load(), 1, 30000);

    QProcess cli;
    cli.setProcessChannelMode(QProcess::SeparateChannels);
    StartCli(cli, StreamFile(clip));
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains("Connected to room\n"), 30000);
    QVERIFY(out.contains("Connecting to Janus video room with ID 1234 using signaling URL ws://127.0.0.1:8188\n"));

    // The file's stream: an id of the file kind that the console client made; its pictures in the file's size.
    QTRY_VERIFY_WITH_TIMEOUT(!viewer.FileStream().empty(), 30000);
    const std::string streamId = viewer.FileStream();
    // A console client's stream goes by the name it was given, as the others' tiles show it.
    QCOMPARE(viewer.engine.GetStreamDisplayName(streamId), std::string("Console"));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.delegate->FramesOf(streamId) >= 25, 20000);
    // The stream goes out in layers, and the server may hand a newcomer a lower one until the top
    // layer's next key picture.
    QTRY_COMPARE_WITH_TIMEOUT(viewer.delegate->ReceivedOf(streamId).width, 320, 20000);
    const auto seen = viewer.delegate->ReceivedOf(streamId);
    QCOMPARE(seen.height, 240);

    // The room hears the stream end with the client.
    Interrupt(cli);
    QVERIFY(cli.readAllStandardOutput().contains("Terminating..."));
    QTRY_VERIFY_WITH_TIMEOUT(viewer.delegate->WasRemoved(streamId), 30000);
    QCOMPARE(viewer.delegate->failed.load(), 0);
}

// The clip plays once and its stream stays on its last picture. A member who joins after that sees
// the picture too, not a black tile: the encoder still has a picture to answer the newcomer's request
// for a key picture with.
void TestCliJanus::memberWhoComesAfterTheClipEndedSeesItsLastPicture()
{
    constexpr int Pictures = 25;
    const QString shortClip = media.filePath("short.avi");
    QVERIFY(WriteTestVideo(shortClip, 320, 240, Pictures, 25));
    QProcess cli;
    cli.setProcessChannelMode(QProcess::SeparateChannels);
    StartCli(cli, StreamFile(shortClip));
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains("End of file: the stream shows its last picture\n"),
                             30000);

    Member late("late");
    QCOMPARE(late.started, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!late.FileStream().empty(), 30000);
    const std::string streamId = late.FileStream();
    // The top layer's picture: the server may hand a newcomer a lower layer first.
    QTRY_COMPARE_WITH_TIMEOUT(late.delegate->ReceivedOf(streamId).width, 320, 20000);
    // The last picture's ramp (the pictures' brightness moves by 3 a picture), not the first one's.
    const auto picture = std::dynamic_pointer_cast<Corvanta::YUV8FrameBuffer>(late.delegate->ReceivedOf(streamId).last);
    QVERIFY(picture);
    QCOMPARE(picture->GetHeight(), 240);
    const int luma = picture->GetDataY()[100 * picture->GetStrideY() + 60];
    QVERIFY2(qAbs(luma - (160 + 3 * (Pictures - 1)) % 256) <= 8, qPrintable(QString::number(luma)));

    Interrupt(cli);
    QCOMPARE(late.delegate->failed.load(), 0);
}

// The console client shows nothing of the room: the server sends it no video of a member who
// publishes, while the member's messages still reach it and its own stream still reaches the member.
void TestCliJanus::receivesNoVideoOfTheRoom()
{
    Member ada("ada", true);
    QCOMPARE(ada.started, 0);
    const std::string camera = RoomMember::CameraOf("ada");
    ConsoleFixture console;
    JoinInfo join;
    join.roomType = RoomType::Janus;
    join.signalingUrl = JanusTest::ServerUrl;
    join.roomId = "1234";
    join.displayName = "Console";
    auto start = console.app->StartFileStream(join, clip.toStdString(), {}, {}, -1);
    QTRY_VERIFY_WITH_TIMEOUT(start.isFinished(), 30000);
    QVERIFY2(console.Out().contains("Connected to room"), qPrintable((console.Out() + console.Err()).join('\n')));
    QTRY_VERIFY_WITH_TIMEOUT(!ada.FileStream().empty() && ada.delegate->FramesOf(ada.FileStream()) >= 5, 30000);

    // Ada's stream state comes on her feed's data, which the console's engine reads as it arrives;
    // it is sent until the console's subscription carries it.
    const auto incoming = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    const auto stateArrived = [&] {
        ada.engine.SendDataChannelMessage(Corvanta::RoomMessages::StreamState(camera, false, true));
        return !incoming->IsAudioCaptureEnabled(camera);
    };
    QTRY_VERIFY_WITH_TIMEOUT(stateArrived(), 30000);

    // Ada's pictures sent are the clock: once 30 more have gone, what was on its way has arrived.
    auto &engine = Corvanta::Janus::JanusRoomBackend::Instance();
    const auto tick = [&] {
        const int64_t mark = Probe::GetFramesPublished(ada.engine, camera);
        QTRY_VERIFY_WITH_TIMEOUT(Probe::GetFramesPublished(ada.engine, camera) > mark + 30, 30000);
    };
    tick();
    const int64_t arrived = Probe::GetPacketsReceived(engine, camera);
    const int64_t decoded = Probe::GetFramesReceived(engine, camera);
    tick();
    QCOMPARE(Probe::GetPacketsReceived(engine, camera), arrived);
    QCOMPARE(Probe::GetFramesReceived(engine, camera), decoded);
    QCOMPARE(ada.delegate->failed.load(), 0);
    incoming->ClearStreamState(camera);
}

void TestCliJanus::roomThatRefusesTheClient_data()
{
    QTest::addColumn<QStringList>("room");
    // What the VideoRoom says, with its error code.
    QTest::addColumn<QString>("reason");
    QTest::newRow("a room that does not exist") << QStringList{"--room-id", "999"} << "No such room (999) (426)";
    QTest::newRow("a wrong pin") << QStringList{"--room-id", "4321", "--room-pin", "not-the-pin"}
                                 << "Unauthorized (wrong pin) (433)";
}

// The client says so, with the server's reason, and ends, instead of waiting for a room it will never
// be in.
void TestCliJanus::roomThatRefusesTheClient()
{
    QFETCH(QStringList, room);
    QFETCH(QString, reason);
    const CliRun run = RunCli(QStringList{"stream", "--room-type", "janus", "--signaling-url", JanusTest::ServerUrl} +
                              room + QStringList{"file", "--file-path", clip});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "Failed to start stream: Failed to connect to room: the room refused the client: " + reason + "\n");
    QVERIFY(!run.out.contains("Connected to room"));
    QVERIFY(!run.out.contains("not-the-pin") && !run.err.contains("not-the-pin"));
}

JANUS_TEST_MAIN(TestCliJanus)
#include "tst_clijanus.moc"
