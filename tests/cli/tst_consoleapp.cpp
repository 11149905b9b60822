#include "ConsoleFixture.h"
#include "TestMediaFile.h"

#include <StallingHttpServer.h>

#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/VideoRoomDelegate.h>

#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

// ConsoleApp against the demo room: the owner-presence watch, the remote-control hand-off, and the
// pictures of a published file and a shared screen as the room's other members receive them.
class tst_ConsoleApp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void invalidRoomTypeFailsQuietly();
    void ownerPresence_data();
    void ownerPresence();
    void subscriptionsFollowTheRoomKind_data();
    void subscriptionsFollowTheRoomKind();
    void connectionOutcomeReachesTheAppThread_data();
    void connectionOutcomeReachesTheAppThread();
    void streamFailureOnAnotherThreadEndsOnTheAppThread();
    void sourceFoundBeforeItsLookupEndsStartsOnce_data();
    void sourceFoundBeforeItsLookupEndsStartsOnce();
    void publishedFileReachesTheRoom();
    void urlThatStopsSendingIsReportedWithItsTimeOut_data();
    void urlThatStopsSendingIsReportedWithItsTimeOut();
    void sharedScreenShowsWhatIsOnIt();
    void remoteInputOnlyFromTheController();
};

namespace {

JoinInfo Join(int roomType, const std::string &streamKey = {})
{
    JoinInfo join;
    join.roomType = roomType;
    join.hostname = "app.corvanta.example";
    join.port = "443";
    join.signalingUrl = "wss://app.corvanta.example/websockets";
    join.roomId = "room-studio";
    join.streamKey = streamKey;
    return join;
}

// Connects as a stream start does, publishing nothing.
QFuture<void> Connect(ConsoleApp &app, const JoinInfo &join)
{
    return app.PrepareRoomConnection(join)
        .then(QtFuture::Launch::Sync,
              [&app](JoinInfo prepared) {
                  prepared.streamId = "10:" + prepared.userId + ":no-stream";
                  return app.StartRoomConnection(prepared, [] { return Corvanta::BasicStreamSettings{}; });
              })
        .unwrap();
}

// The pictures of one published stream kind that reach the room's other members.
class PublishedFrames {
public:
    explicit PublishedFrames(std::string streamTypePrefix) : prefix(std::move(streamTypePrefix))
    {
        observer = Corvanta::Testing::AddPublishedFrameObserver([this](const std::string &id, const auto &frame) {
            if (id.rfind(prefix, 0) != 0)
                return;
            std::lock_guard lock(mutex);
            frames.push_back(frame);
        });
    }
    ~PublishedFrames() { Corvanta::Testing::RemovePublishedFrameObserver(observer); }

    std::vector<std::shared_ptr<Corvanta::VideoFrameBuffer>> Frames() const
    {
        std::lock_guard lock(mutex);
        return frames;
    }
    int Count() const { return int(Frames().size()); }

private:
    const std::string prefix;
    int observer = 0;
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Corvanta::VideoFrameBuffer>> frames;
};

} // namespace

void tst_ConsoleApp::init()
{
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Testing::TakeDestroyedSidecars();
    Corvanta::Testing::TakeAppliedRemoteInput();
}

void tst_ConsoleApp::invalidRoomTypeFailsQuietly()
{
    ConsoleFixture fixture;
    JoinInfo join = Join(1);
    for (auto future : {fixture.app->PrepareRoomConnection(join).then([](const JoinInfo &) {}),
                        fixture.app->StartRoomConnection(join, [] { return Corvanta::BasicStreamSettings{}; })}) {
        QVERIFY(future.isFinished());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, future.waitForFinished());
    }
    QCOMPARE(fixture.Out(), QStringList());
}

void tst_ConsoleApp::ownerPresence_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("streamKey");
    QTest::addColumn<bool>("sidecar");
    QTest::addColumn<bool>("ownerLeaves");
    QTest::addColumn<QStringList>("ending");
    QTest::addColumn<QStringList>("failure");
    QTest::addColumn<QString>("destroyedSidecar");

    // An owner who never came is the start's failure, not the orderly end of one who left.
    const QString timedOut = "Stream owner has not been seen for 20 seconds";
    const QStringList neverCame{"Stream owner never joined the room -- exiting"};
    QTest::newRow("owner never joins") << RoomType::Atelier << "sk-studio-absent" << false << false
                                       << QStringList{timedOut, "Terminating..."} << neverCame << "";
    QTest::newRow("owner never joins, sidecar") << RoomType::Atelier << "sk-studio-absent" << true << false
                                                << QStringList{timedOut, "Destroying sidecar...", "Terminating..."}
                                                << neverCame << "app-7:sk-studio-absent";
    QTest::newRow("owner joins and leaves") << RoomType::Atelier << "sk-studio-ada" << false << true
                                            << QStringList{"Stream owner has left -- exiting", "Terminating..."}
                                            << QStringList{} << "";
    QTest::newRow("podium has no watch") << RoomType::Podium << "" << false << true << QStringList{} << QStringList{}
                                         << "";
}

void tst_ConsoleApp::ownerPresence()
{
    QFETCH(int, roomType);
    QFETCH(QString, streamKey);
    QFETCH(bool, sidecar);
    QFETCH(bool, ownerLeaves);
    QFETCH(QStringList, ending);
    QFETCH(QStringList, failure);
    QFETCH(QString, destroyedSidecar);
    // A second of the time-out lasts a millisecond while the owner stays away; where the owner is
    // expected (she joins the demo room after 300 ms), long enough that only her leaving can end it.
    ConsoleFixture fixture(ownerLeaves ? std::chrono::milliseconds(1000) : std::chrono::milliseconds(1));
    JoinInfo join = Join(roomType, streamKey.toStdString());
    join.sidecar = sidecar;
    join.remoteAppId = sidecar ? "app-7" : "";
    auto connection = Connect(*fixture.app, join);
    QTRY_VERIFY(connection.isFinished());
    QVERIFY(!connection.isCanceled());
    QVERIFY(fixture.Out().contains("Connected to room"));

    if (ownerLeaves) {
        // u-ada is the owner of sk-studio-ada; in the Podium room she is just a member.
        QTRY_VERIFY(Corvanta::VideoRoom::Instance()->GetParticipant("u-ada").has_value());
        Corvanta::Testing::RemoveRoomParticipant("u-ada");
        Corvanta::Testing::RemoveRoomParticipant("u-grace", 10);
        QVERIFY(Corvanta::Testing::WaitForRoomEngine(5000));
    }
    QTRY_COMPARE(fixture.Out().mid(fixture.Out().indexOf("Connected to room") + 1), ending);
    QCOMPARE(fixture.Err(), failure);
    // The removal has finished before the shutdown that follows it printed its line.
    const auto destroyed = Corvanta::Testing::TakeDestroyedSidecars();
    QCOMPARE(destroyed, destroyedSidecar.isEmpty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{destroyedSidecar.toStdString()});
}

void tst_ConsoleApp::subscriptionsFollowTheRoomKind_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<bool>("participants");
    QTest::newRow("atelier") << RoomType::Atelier << true;
    QTest::newRow("podium") << RoomType::Podium << false;
    QTest::newRow("janus") << RoomType::Janus << true;
}

void tst_ConsoleApp::subscriptionsFollowTheRoomKind()
{
    QFETCH(int, roomType);
    QFETCH(bool, participants);
    ConsoleFixture fixture;
    auto connection = Connect(*fixture.app, Join(roomType, "sk-studio-ada"));
    QTRY_VERIFY(connection.isFinished());
    const auto options = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->GetSubscriptionOptions();
    QCOMPARE(options.participants, participants);
    QVERIFY(!options.content);
    QVERIFY(!options.audio);
}

void tst_ConsoleApp::connectionOutcomeReachesTheAppThread_data()
{
    QTest::addColumn<int>("roomType");
    QTest::newRow("podium") << RoomType::Podium;
    QTest::newRow("janus") << RoomType::Janus;
}

// The engine reports on its own thread, here a refusal that comes a little after the start; the
// start's continuations run on the app's thread, where the caller attached them (Qt 6.4 may run a
// continuation twice when one thread attaches it as another finishes the future).
void tst_ConsoleApp::connectionOutcomeReachesTheAppThread()
{
    QFETCH(int, roomType);
    Corvanta::Testing::LoadDemoDataJson(R"({"latencyMs": 0, "accounts": [], "rooms": [{"id": "room-refusing",
        "hash": "refusing-hash", "public": true, "live": {"failAfterMs": 30}}]})");
    const auto restore = qScopeGuard([] { Corvanta::Testing::LoadDemoData(qEnvironmentVariable("CORVANTA_DEMO_DATA").toStdString()); });
    ConsoleFixture fixture;
    JoinInfo join = Join(roomType);
    join.roomId = "room-refusing";
    join.userId = "u-ada";
    join.streamId = "10:u-ada:no-stream";
    QThread *failedOn = nullptr;
    auto failed = fixture.app->StartRoomConnection(join, [] { return Corvanta::BasicStreamSettings{}; })
                      .onFailed([&failedOn](const std::runtime_error &) { failedOn = QThread::currentThread(); });
    QTRY_VERIFY(failed.isFinished());
    QCOMPARE(failedOn, QThread::currentThread());
}

// The engine reports a failed stream on its own thread, inside the room handler's gate; stopping the
// engine there waited for its other threads, whose callbacks waited for the gate.
void tst_ConsoleApp::streamFailureOnAnotherThreadEndsOnTheAppThread()
{
    ConsoleFixture fixture;
    std::thread engine([&fixture] { fixture.app->HandleStreamFailure("source gone"); });
    engine.join();
    QCOMPARE(fixture.Err(), QStringList{"Stream stopped: source gone"});
    QVERIFY(!fixture.Out().contains("Terminating..."));
    QTRY_COMPARE(fixture.Out(), QStringList{"Terminating..."});
}

void tst_ConsoleApp::sourceFoundBeforeItsLookupEndsStartsOnce_data()
{
    QTest::addColumn<bool>("ndi");
    QTest::newRow("ndi") << true;
    QTest::newRow("lodestar") << false;
}

// The look-up's time-out comes after the source was found and the stream started: it finishes
// nothing again (Qt 6.4 ran the start's continuation a second time, and the client crashed a second
// into every NDI or Lodestar stream).
void tst_ConsoleApp::sourceFoundBeforeItsLookupEndsStartsOnce()
{
    QFETCH(bool, ndi);
    ConsoleFixture fixture(std::chrono::seconds(1), std::chrono::milliseconds(1));
    JoinInfo join = Join(RoomType::Podium);
    const auto start = ndi ? fixture.app->FindAndStartNDIStream(join, "STAGE-CAM (Camera 2)", {}, {}, -1)
                           : fixture.app->FindAndStartLodestarStream(join, "ls-source", {}, {}, -1);
    // The discovery answers in the order it was asked: once a second look-up is answered, the console's
    // has found its source, however late the discovery's thread ran. Only then does the time-out get its
    // turn.
    std::promise<void> answered;
    const auto outgoing = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    const auto signal = [&answered](const auto &) { answered.set_value(); };
    const uint64_t second = ndi ? outgoing->StartNDISourceDiscovery(signal) : outgoing->StartLodestarSourceDiscovery(signal);
    answered.get_future().wait();
    ndi ? outgoing->StopNDISourceDiscovery(second) : outgoing->StopLodestarSourceDiscovery(second);
    QTRY_VERIFY(start.isFinished());
    QVERIFY(!start.isCanceled());
    QVERIFY(fixture.Out().contains("Connected to room"));
    // The time-out, a millisecond after the start, has come by the time the room connected.
    QCoreApplication::processEvents();
    QCOMPARE(fixture.Out().count("Connected to room"), 1);
    QCOMPARE(fixture.Err(), QStringList());
}

void tst_ConsoleApp::publishedFileReachesTheRoom()
{
    QTemporaryDir directory;
    const QString clip = directory.filePath("clip.mp4");
    QVERIFY(WriteTestVideo(clip, 320, 240, 40, 25));
    PublishedFrames received("10:");
    ConsoleFixture fixture;
    auto start = fixture.app->StartFileStream(Join(RoomType::Podium), clip.toStdString(), {}, {}, -1);
    QTRY_VERIFY(start.isFinished());
    QVERIFY(!start.isCanceled());
    // Forty pictures at 25 per second go out on the file's timeline: in order, each once, at the file's
    // size. A picture whose time had passed when a loaded machine came to read it is skipped, as the
    // timeline skips it, so the test asks for half of them, not for every one.
    QTRY_VERIFY_WITH_TIMEOUT(received.Count() >= 20, 30000);
    const auto frames = received.Frames();
    int64_t previous = 0;
    for (const auto &frame : frames) {
        QCOMPARE(frame->GetWidth(), 320);
        QCOMPARE(frame->GetHeight(), 240);
        QVERIFY(frame->GetFrameNumber() > previous);
        previous = frame->GetFrameNumber();
    }
    // The pictures are the file's: the ramp of the first one, not a pattern of the demo.
    const auto first = std::dynamic_pointer_cast<Corvanta::YUV8FrameBuffer>(frames.front());
    QVERIFY(first);
    QVERIFY(qAbs(int(first->GetDataY()[100 * first->GetStrideY() + 60]) - 160) <= 8);

    // The file plays once: its end is told, once, and the client stays in the room.
    const QString end = QStringLiteral("End of file: the stream shows its last picture");
    QTRY_VERIFY_WITH_TIMEOUT(fixture.Out().contains(end), 30000);
    QCOMPARE(fixture.Out().count(end), 1);
    QVERIFY(!fixture.Out().contains("Terminating..."));
}

// A URL source whose server never answers fails to start and says so; one that sends 50 KB and then
// keeps silent streams what came, then stops with the stall time-out and ends the client with 1. The
// media clock runs ahead instead of the test waiting the seconds out.
void tst_ConsoleApp::urlThatStopsSendingIsReportedWithItsTimeOut_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("startFailure");
    QTest::addColumn<QString>("streamFailure");

    QTest::newRow("server never answers") << false
                                          << "Failed to read video metadata (connection time-out: no answer within 10 s)"
                                          << "";
    QTest::newRow("server sends 50 KB and stops") << true << "" << "Stream stopped: stall time-out: no data for 10 s";
}

void tst_ConsoleApp::urlThatStopsSendingIsReportedWithItsTimeOut()
{
    QFETCH(bool, answer);
    QFETCH(QString, startFailure);
    QFETCH(QString, streamFailure);
    QTemporaryDir directory;
    const QString clip = directory.filePath("clip.ts");
    QVERIFY(WriteTestVideo(clip, 320, 240, 250, 25));
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    StallingHttpServer server({.answer = answer, .sendBytes = 50 * 1024, .body = file.readAll()});
    QVERIFY(server.Url({}).port() > 0);
    // The address carries an access token of its own, which the console does not show.
    const QString url = server.Url("/clip.ts").toString() + "?token=tok-7f3a";
    PublishedFrames received("10:");
    ConsoleFixture fixture;

    // Time passes only while the server keeps silent: before it answers, or once the stream runs.
    std::atomic<bool> started = false;
    std::atomic<bool> done = false;
    std::thread clock([&] {
        while (!done) {
            if ((!answer && server.Stalled()) || started)
                Corvanta::Testing::AdvanceMediaClock(answer ? 11000 : 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(answer ? 100 : 10));
        }
    });
    auto start = fixture.app->StartFileStream(Join(RoomType::Podium), url.toStdString(), {}, {}, -1);
    QTRY_VERIFY_WITH_TIMEOUT(start.isFinished(), 30000);
    if (!startFailure.isEmpty()) {
        done = true;
        clock.join();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, start.waitForFinished());
        try {
            start.waitForFinished();
        } catch (const std::runtime_error &failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), startFailure);
        }
        QCOMPARE(fixture.Out(), QStringList());
        return;
    }
    QVERIFY(!start.isCanceled());
    QCOMPARE(fixture.Out().first(), "Starting file stream from \"clip.ts?token=[redacted]\" at " +
                                        url.left(url.indexOf("tok-")) + "[redacted]");
    // The loop ends with the client's own exit code, which the stall sets.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(-1); });
    started = true;
    const int exitCode = QCoreApplication::exec();
    done = true;
    clock.join();
    QCOMPARE(exitCode, 1);
    QCOMPARE(fixture.Err(), QStringList{streamFailure});
    QCOMPARE(fixture.Out().last(), "Terminating...");
    QVERIFY(received.Count() > 0);
    QVERIFY(received.Count() < 250);
}

void tst_ConsoleApp::sharedScreenShowsWhatIsOnIt()
{
    // A window of one known colour on the X server, drawn with xcb as any other client would.
    int preferred = 0;
    xcb_connection_t *x = xcb_connect(nullptr, &preferred);
    if (xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        QSKIP("Screens are grabbed from an X server");
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    const uint32_t values[] = {0x00ff8000u, 1u};
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 100, 100, 200, 150, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(x, window);
    xcb_flush(x);
    const auto closeWindow = qScopeGuard([x] { xcb_disconnect(x); });

    PublishedFrames received("14:");
    ConsoleFixture fixture;
    auto start = fixture.app->FindAndStartScreenshare(Join(RoomType::Podium), -1, {}, -1, {}, -1, false, false, false);
    QTRY_VERIFY(start.isFinished());
    QVERIFY(fixture.Out().value(0).startsWith("Found screen 0 ("));
    const auto orangeAt = [&received](int px, int py) {
        const auto frames = received.Frames();
        if (frames.empty())
            return false;
        const auto picture = std::dynamic_pointer_cast<Corvanta::RGBFrameBuffer>(frames.back());
        const uint8_t *pixel = picture->GetData() + py * picture->GetStride() + px * 4;
        return pixel[0] == 0xff && pixel[1] == 0x80 && pixel[2] == 0x00;
    };
    QTRY_VERIFY_WITH_TIMEOUT(orangeAt(150, 150), 10000);
    QVERIFY(!orangeAt(50, 50));
    QCOMPARE(received.Frames().back()->GetWidth(), int(screen->width_in_pixels));
}

void tst_ConsoleApp::remoteInputOnlyFromTheController()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("Screens are grabbed from an X server");
    ConsoleFixture fixture;
    JoinInfo join = Join(RoomType::Podium);
    join.remoteAppId = "app-7";
    auto start = fixture.app->FindAndStartScreenshare(join, -1, {}, -1, {}, -1, false, true, false);
    QTRY_VERIFY(start.isFinished());
    // Only a connected room admits the controller below; a failed start would read as dropped input.
    QString failure;
    try {
        start.waitForFinished();
    } catch (const std::exception &error) {
        failure = error.what();
    }
    QVERIFY2(failure.isEmpty() && fixture.Out().contains("Connected to room"),
             qPrintable((QStringList{failure} + fixture.Out() + fixture.Err()).join('\n')));
    Corvanta::Testing::AddRoomParticipant(R"({"userId": "u-ctl", "displayName": "Controller", "remoteControl": true})");
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(5000));
    const std::string input = R"({"type":"app-ctrl","u":"u-ctl","e":"key","k":"a"})";
    const std::string last = R"({"type":"app-ctrl","u":"u-ctl","e":"key","k":"b"})";
    // The second member names the controller in the message; the room says who really sent it.
    Corvanta::Testing::DeliverDataChannelMessage("u-ctl", input);
    Corvanta::Testing::DeliverDataChannelMessage("u-grace", input);
    // Messages arrive in order, so once the controller's last key is applied the one between was handled.
    // (Waiting for the channel to fall idle would also wait for the room's own scripted traffic.)
    Corvanta::Testing::DeliverDataChannelMessage("u-ctl", last);
    std::vector<std::string> applied;
    const auto lastApplied = [&applied, &last] {
        for (auto &text : Corvanta::Testing::TakeAppliedRemoteInput())
            applied.push_back(std::move(text));
        return !applied.empty() && applied.back() == last;
    };
    QTRY_VERIFY_WITH_TIMEOUT(lastApplied(), 10000);
    QStringList appliedTexts;
    for (const auto &text : applied)
        appliedTexts << QString::fromStdString(text);
    QVERIFY2((applied == std::vector<std::string>{input, last}), qPrintable("applied: [" + appliedTexts.join(", ") + "]"));
}

QTEST_GUILESS_MAIN(tst_ConsoleApp)
#include "tst_consoleapp.moc"
