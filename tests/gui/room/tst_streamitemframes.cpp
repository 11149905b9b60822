/*
 * Checks the path of pictures from the core's threads to the GUI thread through a stream item. A
 * picture is stored as it arrives, while its announcement waits for the GUI thread's event loop;
 * pictures that arrive in between share that one announcement. The item also tracks size, pixel
 * format and whether the source is still sending, and a silence check clears a participant's old
 * picture. The last test follows the room's side, where a callback may be asked for before its
 * item exists and must stop working once the stream is replaced. Tests that feed from another
 * thread therefore run the event loop before they count signals.
 */
#include "StreamItemFixture.h"

#include "LogCapture.h"

#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/TestPatternSource.h>

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The frame number is what an item goes by when it tells a new picture from a repeated one, so
// tests choose it on purpose. The pixels do not matter here.
std::shared_ptr<Corvanta::VideoFrameBuffer> Frame(int64_t number, int width = 64, int height = 36)
{
    auto frame = Corvanta::RGBFrameBuffer::Create(width, height);
    frame->SetFrameNumber(number);
    return frame;
}

// A picture in a layout the client does not know.
class UnknownFormatFrame : public Corvanta::VideoFrameBuffer {
public:
    // Takes a plain number so that values outside the enum, negative ones included, can be passed
    // off as a format.
    explicit UnknownFormatFrame(int format) : VideoFrameBuffer(8, 8), format(format) {}
    Corvanta::PixelFormat GetPixelFormat() const override { return static_cast<Corvanta::PixelFormat>(format); }

private:
    int format;
};

} // namespace

class TestStreamItemFrames : public QObject {
    Q_OBJECT
private slots:
    void framesFromCoreThreadReachGuiThread();
    void coreThreadPicturesAreCoalesced();
    void picturesAfterTheRoomLetGoStaySilent_data();
    void picturesAfterTheRoomLetGoStaySilent();
    void ignoresTheSamePictureTwice();
    void emptyFrameClearsTheSize();
    void namesUnknownPixelFormats_data();
    void namesUnknownPixelFormats();
    void watchdogDeclaresSilenceAndResumes();
    void roomHandsEachStreamOneFeed();
};

void TestStreamItemFrames::framesFromCoreThreadReachGuiThread()
{
    StreamItemFixture fixture;
    LogCapture log;
    const auto item = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    QObject receiver;
    std::atomic<int> received = 0;
    std::atomic<int64_t> lastReceived = 0;
    std::atomic<bool> onGuiThread = true;
    connect(item.get(), &StreamItem::CurrentFrameChanged, &receiver,
            [&](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
                onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread() && frame;
                if (frame)
                    lastReceived = frame->GetFrameNumber();
                ++received;
            });
    QSignalSpy receivingSpy(item.get(), &StreamItem::IsSourceReceivingFramesChanged);

    Corvanta::TestPatternSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.frameRate = 120;
    settings.pixelFormat = Corvanta::PixelFormat::YUV422P10;
    Corvanta::TestPatternSource source(settings);
    source.Start([&](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) { item->HandleVideoFrame(frame); });
    // At 120 pictures a second, twenty announcements take about 170 ms if each gets its own.
    // Coalescing and a slow machine can stretch that, hence the long limit.
    QTRY_VERIFY_WITH_TIMEOUT(received >= 20, 5000);
    source.Stop();

    QVERIFY(onGuiThread);
    // Announcements are coalesced: never more than the pictures, and the last one is the latest.
    QTRY_COMPARE(lastReceived.load(), source.GetFramesDelivered());
    // Holds because an announcement stands for one or more pictures and never for none.
    QVERIFY(received <= source.GetFramesDelivered());
    QCOMPARE(item->GetSourceSize(), QSize(320, 180));
    // The getter gives the format's enum number; the log line checked below gives its readable
    // name.
    QCOMPARE(item->GetSourcePixelFormat(), 5);
    QVERIFY(item->IsSourceReceivingFrames());
    QVERIFY(item->IsVideoDisplayEnabled());
    QVERIFY(item->GetVideoFrameRate().rate > 0);
    // One change for the whole run: the first picture turns receiving on, and the pictures after
    // it leave it on.
    QCOMPARE(receivingSpy.count(), 1);
    QCOMPARE(item->GetCurrentFrame()->GetFrameNumber(), source.GetFramesDelivered());
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Started receiving video frames (0:peer:cam)"), 1);
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Video pixel format: 10-bit 4:2:2"), 1);
}

// A GUI thread that falls behind gets one announcement with the latest picture, never a backlog.
void TestStreamItemFrames::coreThreadPicturesAreCoalesced()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    QSignalSpy frameSpy(item.get(), &StreamItem::CurrentFrameChanged);
    std::thread core([&] {
        for (int number = 1; number <= 100; ++number)
            item->HandleVideoFrame(Frame(number));
    });
    // Joining blocks the GUI thread, so its event loop cannot run while the hundred pictures come
    // in. They all fall on one waiting announcement, which reads the latest picture, number 100,
    // when it finally runs.
    core.join();
    QTRY_COMPARE(frameSpy.count(), 1);
    // Another turn of the event loop would bring out any further announcement still queued, so the
    // second count shows there was none.
    QCoreApplication::processEvents();
    QCOMPARE(frameSpy.count(), 1);
    QCOMPARE(frameSpy.at(0).at(0).value<std::shared_ptr<Corvanta::VideoFrameBuffer>>()->GetFrameNumber(), 100);
}

void TestStreamItemFrames::picturesAfterTheRoomLetGoStaySilent_data()
{
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("picture after the room let go") << true;
    QTest::newRow("announcement waiting when the room let go") << false;
}

// The room lets its items go when it is left, while a core thread may still be handing one a picture.
void TestStreamItemFrames::picturesAfterTheRoomLetGoStaySilent()
{
    QFETCH(bool, stopFirst);
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    QSignalSpy frameSpy(item.get(), &StreamItem::CurrentFrameChanged);
    // In this row the item is silenced before the picture comes. In the other row the announcement
    // is already queued when the item is silenced, and has to be dropped as it is delivered.
    if (stopFirst)
        item->StopAnnouncingFrames();
    std::thread core([&] { item->HandleVideoFrame(Frame(1)); });
    core.join();
    item->StopAnnouncingFrames();
    // Whatever is queued must be delivered before counting; otherwise zero signals would only mean
    // that the event loop had not run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(frameSpy.count(), 0);
}

void TestStreamItemFrames::ignoresTheSamePictureTwice()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    QSignalSpy frameSpy(item.get(), &StreamItem::CurrentFrameChanged);
    QSignalSpy widthSpy(item.get(), &StreamItem::SourceWidthChanged);
    item->HandleVideoFrame(Frame(5));
    // Same number, other size: the number alone decides, so the picture is skipped and the width
    // stays at 64. Number 6 with the same larger size is then taken.
    item->HandleVideoFrame(Frame(5, 128, 72));
    // Read without running the event loop: a picture handed over on the GUI thread is announced
    // before the call returns.
    QCOMPARE(frameSpy.count(), 1);
    QCOMPARE(widthSpy.count(), 1);
    QCOMPARE(item->GetSourceWidth(), 64);
    item->HandleVideoFrame(Frame(6, 128, 72));
    QCOMPARE(frameSpy.count(), 2);
    QCOMPARE(item->GetSourceWidth(), 128);
}

void TestStreamItemFrames::emptyFrameClearsTheSize()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    QSignalSpy frameSpy(item.get(), &StreamItem::CurrentFrameChanged);
    QSignalSpy widthSpy(item.get(), &StreamItem::SourceWidthChanged);
    // A null picture is announced even when there was none before, but the width is already 0, so
    // no change of width is signalled.
    item->HandleVideoFrame(nullptr);
    QCOMPARE(frameSpy.count(), 1);
    QVERIFY(!frameSpy.at(0).at(0).value<std::shared_ptr<Corvanta::VideoFrameBuffer>>());
    QCOMPARE(widthSpy.count(), 0);

    item->HandleVideoFrame(Frame(1));
    item->HandleVideoFrame(nullptr);
    // Three announcements: the null picture at the start, picture 1, and the null picture that
    // clears it.
    QCOMPARE(frameSpy.count(), 3);
    QCOMPARE(item->GetSourceSize(), QSize(0, 0));
    QVERIFY(!item->GetCurrentFrame());
}

void TestStreamItemFrames::namesUnknownPixelFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("7") << 7;
    QTest::newRow("negative") << -1;
}

void TestStreamItemFrames::namesUnknownPixelFormats()
{
    QFETCH(int, format);
    StreamItemFixture fixture;
    LogCapture log;
    const auto item = fixture.Incoming("1:peer:screen");
    // One format lies above the known ones and one below zero, so looking up the name has to be
    // bounded at both ends. The number itself is passed on unchanged.
    item->HandleVideoFrame(std::make_shared<UnknownFormatFrame>(format));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Video pixel format: Unknown"));
    QCOMPARE(item->GetSourcePixelFormat(), format);
}

// A participant's camera is cleared after five silent seconds; a content stream keeps its picture.
// The watchdog's check is handed the time it would see later, so the test never waits on the clock.
void TestStreamItemFrames::watchdogDeclaresSilenceAndResumes()
{
    StreamItemFixture fixture;
    LogCapture log;
    const auto camera = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    const auto screen = fixture.Incoming("1:peer:screen", Corvanta::StreamType::Screenshare);
    QSignalSpy displaySpy(camera.get(), &StreamItem::IsVideoDisplayEnabledChanged);
    camera->HandleVideoFrame(Frame(1));
    screen->HandleVideoFrame(Frame(1));
    QVERIFY(camera->IsVideoDisplayEnabled());
    // Gives the steady clock's own tick count, not milliseconds, so what is passed to the check
    // must come from the same clock the item uses for its pictures.
    const auto after = [](int ms) {
        return (std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)).time_since_epoch().count();
    };

    // Four seconds is under the limit of five, with a second to spare for a slow run between the
    // picture and this call.
    camera->CheckForSilence(after(4000));
    QVERIFY(camera->IsSourceReceivingFrames());
    QVERIFY(camera->GetCurrentFrame());

    // The clock is read after the picture came, so the silence seen is at least 5200 ms and surely
    // past the limit.
    camera->CheckForSilence(after(5200));
    screen->CheckForSilence(after(5200));
    QVERIFY(!camera->IsSourceReceivingFrames());
    QVERIFY(!screen->IsSourceReceivingFrames());
    QVERIFY(!camera->GetCurrentFrame());
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Stopped receiving frames (0:peer:cam)"));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Clearing current frame (0:peer:cam)"));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Stopped receiving frames (1:peer:screen)"));
    QVERIFY(!log.Contains(Corvanta::Logger::Debug, "Clearing current frame (1:peer:screen)"));
    QCOMPARE(camera->GetSourceSize(), QSize(0, 0));
    QVERIFY(!camera->IsVideoDisplayEnabled());
    // At least two changes: display goes on with the first picture and off when the picture is
    // cleared.
    QVERIFY(displaySpy.count() >= 2);
    QVERIFY(screen->GetCurrentFrame());
    QCOMPARE(screen->GetSourceSize(), QSize(64, 36));

    // Once per silence: the next ticks add nothing.
    camera->CheckForSilence(after(6200));
    camera->CheckForSilence(after(7200));
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Stopped receiving frames (0:peer:cam)"), 1);
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Clearing current frame (0:peer:cam)"), 1);

    camera->HandleVideoFrame(Frame(2));
    QVERIFY(camera->IsSourceReceivingFrames());
    // One line for the first picture and one for the return after silence. The silence check must
    // reset the receiving state, or the return would go unnoticed.
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Started receiving video frames (0:peer:cam)"), 2);
    // The line names no stream, so both items count: the camera's first picture, the screen's
    // first picture, and the camera's return, whose format was forgotten when its picture was
    // cleared.
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Video pixel format: 8-bit RGB"), 3);
}

// The core asks for a stream's callbacks once, as it subscribes, which may be before the room made the
// stream's item; a stream that ends and comes back under its id is subscribed anew before the room's
// thread has let the old item go.
void TestStreamItemFrames::roomHandsEachStreamOneFeed()
{
    StreamItemFixture fixture;
    StreamRoom &room = *fixture.room;
    const std::string id = "1:peer:screen";
    const auto first = Frame(1);
    Corvanta::VideoFrameCallback deliver;
    std::thread core([&] {
        // The order matters here: the callback is taken and used before the stream is reported as
        // added, so the picture arrives with no item in the room to hold it.
        deliver = room.GetCoreDelegate()->GetVideoFrameCallback(id);
        deliver(first);
        room.GetCoreDelegate()->IncomingStreamAdded(id);
    });
    core.join();
    QTRY_VERIFY(room.GetStream(id));
    const auto item = room.GetStream(id);
    // The item made afterwards on the room's thread already has the picture delivered before it
    // existed. Its width follows with the announcement, which is why the next check waits.
    QCOMPARE(item->GetCurrentFrame(), first);
    QTRY_COMPARE(item->GetSourceWidth(), 64);

    Corvanta::VideoFrameCallback again;
    std::thread resubscribed([&] {
        // All three calls run while the GUI thread waits in the join, so the old item is still in
        // the room when the new callback is asked for. That callback must belong to the coming
        // item, not to the one found under the id.
        room.GetCoreDelegate()->StreamRemoved(id, 0);
        room.GetCoreDelegate()->IncomingStreamAdded(id);
        again = room.GetCoreDelegate()->GetVideoFrameCallback(id);
    });
    resubscribed.join();
    QTRY_VERIFY(room.GetStream(id) && room.GetStream(id) != item);
    const auto second = Frame(2);
    again(second);
    // The first subscription's callback reaches nothing any more.
    deliver(Frame(3));
    // Picture 3 has a number neither item has seen, so it was not skipped as a repeat: the old
    // callback no longer leads to the new item or to the old one.
    QCOMPARE(room.GetStream(id)->GetCurrentFrame(), second);
    QCOMPARE(item->GetCurrentFrame(), first);
}

QTEST_MAIN(TestStreamItemFrames)
#include "tst_streamitemframes.moc"
