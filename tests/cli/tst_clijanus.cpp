#include "CliProcess.h"
#include "JanusRoomMember.h"
#include "JanusTestServer.h"
#include "TestMediaFile.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Janus/JanusRoomBackend.h"

#include <QtTest>

#include <csignal>

// The console client publishes into a room of a real Janus server, and another member receives it.
class TestCliJanus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void publishesAFileThatAnotherMemberReceives();
    void roomThatRefusesTheClient_data();
    void roomThatRefusesTheClient();

private:
    JanusTest::Server server;
    QTemporaryDir media;
    QString clip;
};

void TestCliJanus::initTestCase()
{
    QVERIFY(server.Start({{1234, {}}, {4321, "pin-of-4321"}}));
    clip = media.filePath("clip.avi");
    // Long enough to be playing still when the other member has subscribed.
    QVERIFY(WriteTestVideo(clip, 320, 240, 250, 25));
}

void TestCliJanus::publishesAFileThatAnotherMemberReceives()
{
    auto viewer = std::make_shared<RoomMember>("viewer", "Viewer");
    Corvanta::Janus::JanusRoomBackend engine{std::make_shared<Corvanta::Backend::RemoteAppService>(),
                                            std::make_shared<Corvanta::RemoteInputHandler>()};
    engine.SetRoomDelegate(viewer);
    Corvanta::Backend::RoomJoin join;
    join.roomId = "1234";
    join.signalingUrl = JanusTest::ServerUrl;
    join.publish = false;
    QCOMPARE(engine.StartRoom(viewer, join), 0);
    QTRY_COMPARE_WITH_TIMEOUT(viewer->connected.load(), 1, 30000);

    QProcess cli;
    cli.setProcessChannelMode(QProcess::SeparateChannels);
    StartCli(cli, {"stream", "--room-type", "janus", "--signaling-url", JanusTest::ServerUrl, "--room-id", "1234",
                   "--display-name", "Console", "file", "--file-path", clip});
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains("Connected to room\n"), 30000);
    QVERIFY(out.contains("Connecting to Janus video room with ID 1234 using signaling URL ws://127.0.0.1:8188\n"));

    // The file's stream: an id of the file kind that the console client made; its pictures in the file's size.
    const auto fileStream = [&] {
        for (const auto &id : viewer->Incoming())
            if (Corvanta::StreamIdentifier(id, true).GetStreamType() == Corvanta::StreamType::File)
                return id;
        return std::string();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!fileStream().empty(), 30000);
    const std::string streamId = fileStream();
    // A console client's stream goes by the name it was given, as the others' tiles show it.
    QCOMPARE(engine.GetStreamDisplayName(streamId), std::string("Console"));
    QTRY_VERIFY_WITH_TIMEOUT(viewer->FramesOf(streamId) >= 25, 20000);
    const auto seen = viewer->ReceivedOf(streamId);
    QCOMPARE(seen.width, 320);
    QCOMPARE(seen.height, 240);

    // Ctrl+C ends the client in order; the room hears its stream end.
    ::kill(pid_t(cli.processId()), SIGINT);
    QVERIFY(cli.waitForFinished(30000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    QVERIFY(cli.readAllStandardOutput().contains("Terminating..."));
    QTRY_VERIFY_WITH_TIMEOUT(viewer->WasRemoved(streamId), 30000);
    QCOMPARE(viewer->failed.load(), 0);
}

void TestCliJanus::roomThatRefusesTheClient_data()
{
    QTest::addColumn<QStringList>("room");
    QTest::newRow("a room that does not exist") << QStringList{"--room-id", "999"};
    QTest::newRow("a wrong pin") << QStringList{"--room-id", "4321", "--room-pin", "not-the-pin"};
}

// The client says so and ends, instead of waiting for a room it will never be in.
void TestCliJanus::roomThatRefusesTheClient()
{
    QFETCH(QStringList, room);
    const CliRun run = RunCli(QStringList{"stream", "--room-type", "janus", "--signaling-url", JanusTest::ServerUrl} +
                              room + QStringList{"file", "--file-path", clip});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("Failed to start stream: Failed to connect to room\n"));
    QVERIFY(!run.out.contains("Connected to room"));
    QVERIFY(!run.out.contains("not-the-pin") && !run.err.contains("not-the-pin"));
}

JANUS_TEST_MAIN(TestCliJanus)
#include "tst_clijanus.moc"
