/*
 * Checks how the video frame controller turns incoming frames into properties for QML and into
 * pictures for a renderer. Frames reach it through SetFrame() or from a feed passed to ReadFeed(),
 * and PopRenderFrame() takes them out at the other end. The property tests read their results
 * straight after SetFrame(). The hand-over of frames given to SetFrame() is asynchronous, so those
 * tests poll and follow each frame's lifetime through weak pointers. No test here needs a window.
 */
#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/Frames/MediaFeed.h"
#include "modules/Renderer/Frames/RenderFrame.h"

#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// Only the size and the colour description matter to these tests, so the pixels are never filled
// in. The transfer curve is replaced on an otherwise BT.709 description.
std::shared_ptr<Corvanta::VideoFrameBuffer> Frame(int width, int height,
                                                  Corvanta::TransferCharacteristic transfer = Corvanta::TransferCharacteristic::BT709)
{
    auto frame = Corvanta::YUV8FrameBuffer::Create(width, height, Corvanta::PixelFormat::YUV420P8);
    auto color = Corvanta::VideoColorCharacteristics::BT709();
    color.transfer = transfer;
    frame->SetColorCharacteristics(color);
    return frame;
}

} // namespace

class TestVideoFrameController : public QObject {
    Q_OBJECT
private slots:
    void reportsStandardAspectRatiosOnly_data();
    void reportsStandardAspectRatiosOnly();
    void clampsZOrder();
    void offersToneMappingForPQ();
    void nullFrameOnlyClearsAvailability();
    void dropsFramesWithoutRenderer();
    void latestFrameWins();
    void switchedOffVideoTakesNoPictures();
    void loadsAsQmlElement();
};

// Ratios that are not 4:3 come out as 16:9: 1080 x 1920 is 0.56 and 2560 x 1080 is about 2.37, and
// both report 16:9.
void TestVideoFrameController::reportsStandardAspectRatiosOnly_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("ratio");
    QTest::newRow("1080p") << 1920 << 1080 << 1920.0 / 1080.0;
    QTest::newRow("4:3") << 640 << 480 << 4.0 / 3.0;
    QTest::newRow("portrait") << 1080 << 1920 << 16.0 / 9.0;
    QTest::newRow("ultra-wide") << 2560 << 1080 << 16.0 / 9.0;
    QTest::newRow("no height") << 1920 << 0 << 16.0 / 9.0;
}

void TestVideoFrameController::reportsStandardAspectRatiosOnly()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, ratio);
    VideoFrameController controller;
    QSignalSpy spy(&controller, &VideoFrameController::AspectRatioChanged);
    // The row without a height sets no frame at all, so it covers the ratio reported before the
    // first picture.
    if (height > 0) {
        controller.SetFrame(Frame(width, height));
        // One frame raises the signal twice, even for 1920 x 1080, whose ratio equals the starting
        // value. Receivers cannot take the signal as proof of a new ratio.
        QCOMPARE(spy.count(), 2);
    }
    QCOMPARE(controller.GetAspectRatio(), ratio);
}

void TestVideoFrameController::clampsZOrder()
{
    VideoFrameController controller;
    QSignalSpy spy(&controller, &VideoFrameController::ZOrderChanged);
    // Goes through the property system, as a QML binding does. The range is 0 to 2, so 5 becomes 2
    // and -1 becomes 0.
    controller.setProperty("sourceZOrder", 5);
    QCOMPARE(controller.GetSourceZOrder(), 2);
    controller.setProperty("sourceZOrder", -1);
    QCOMPARE(controller.GetSourceZOrder(), 0);
    controller.setProperty("sourceZOrder", 0);
    // The third write repeats the current 0 and raises no signal.
    QCOMPARE(spy.count(), 2);
    // The clamped value also has to reach the target handed to the renderer.
    QCOMPARE(controller.GetRenderTarget().zOrder, 0);
}

void TestVideoFrameController::offersToneMappingForPQ()
{
    VideoFrameController controller;
    QSignalSpy colorSpy(&controller, &VideoFrameController::SourceColorCharacteristicsChanged);
    QSignalSpy availableSpy(&controller, &VideoFrameController::ToneMappingAvailableChanged);
    controller.SetFrame(Frame(64, 36, Corvanta::TransferCharacteristic::PQ));
    QVERIFY(controller.IsToneMappingAvailable());
    // A second frame with the same colours changes nothing, so both spies count only the switch to
    // PQ and the switch back: two signals each.
    controller.SetFrame(Frame(64, 36, Corvanta::TransferCharacteristic::PQ));
    QCOMPARE(availableSpy.count(), 1);
    controller.SetFrame(Frame(64, 36));
    QVERIFY(!controller.IsToneMappingAvailable());
    QCOMPARE(colorSpy.count(), 2);
    QCOMPARE(availableSpy.count(), 2);
}

void TestVideoFrameController::nullFrameOnlyClearsAvailability()
{
    VideoFrameController controller;
    QSignalSpy spy(&controller, &VideoFrameController::FrameAvailableChanged);
    controller.SetFrame(Frame(64, 36));
    QVERIFY(controller.IsFrameAvailable());
    controller.SetFrame(nullptr);
    QVERIFY(!controller.IsFrameAvailable());
    QCOMPARE(spy.count(), 2);
    // The size and format of the last real frame stay after a null frame; only the availability
    // changes.
    QCOMPARE(controller.GetSourceWidth(), 64);
    QCOMPARE(controller.GetSourceFormat(), 1);
}

// Until a window gives it a renderer, the worker takes the pictures and lets them go.
void TestVideoFrameController::dropsFramesWithoutRenderer()
{
    VideoFrameController controller;
    // Watches the frame without keeping it alive, so it expires once the controller lets go.
    std::weak_ptr<Corvanta::VideoFrameBuffer> watched;
    {
        // The inner scope drops the test's own reference. Without it the frame could never expire.
        auto frame = Frame(64, 36);
        watched = frame;
        controller.SetFrame(frame);
    }
    QTRY_VERIFY(watched.expired());
    QVERIFY(!controller.PopRenderFrame());
}

// A renderer that falls behind finds the newest picture only; the older ones are let go, not queued.
void TestVideoFrameController::latestFrameWins()
{
    VideoFrameController controller;
    // From here on frames are kept for PopRenderFrame(), in contrast to
    // dropsFramesWithoutRenderer(), although there is no window.
    controller.AttachToWindow(nullptr, false);
    std::vector<std::weak_ptr<Corvanta::VideoFrameBuffer>> older;
    for (int i = 0; i < 4; ++i) {
        auto frame = Frame(64, 36);
        older.push_back(frame);
        controller.SetFrame(frame);
    }
    // Held by the test, so it stays out of the weak list and can be compared at the end.
    auto newest = Frame(64, 36);
    controller.SetFrame(newest);
    QTRY_VERIFY(std::all_of(older.begin(), older.end(), [](const auto &weak) { return weak.expired(); }));
    // With no older picture left anywhere, whatever reaches the renderer is the newest.
    std::optional<RenderFrame> popped;
    QVERIFY(QTest::qWaitFor([&] {
        // Popping takes the frame out, so the result is kept and the predicate does not pop again
        // once it has one.
        if (!popped)
            popped = controller.PopRenderFrame();
        return popped.has_value();
    }));
    QCOMPARE(popped->frame, newest);
    QVERIFY(!controller.PopRenderFrame());
}

// A tile whose video is off (a member's own camera that is off) is drawn black: its feed's pictures
// would only be copied and wake the window. On again, it starts with the feed's latest picture.
void TestVideoFrameController::switchedOffVideoTakesNoPictures()
{
    VideoFrameController controller;
    controller.AttachToWindow(nullptr, false);
    const auto feed = std::make_shared<MediaFeed>();
    controller.ReadFeed(feed);
    controller.SetVideoEnabled(false);
    std::shared_ptr<Corvanta::VideoFrameBuffer> latest;
    for (int number = 1; number <= 3; ++number) {
        latest = Frame(64, 36);
        latest->SetFrameNumber(number);
        feed->WritePicture(latest);
    }
    // Three pictures went into the feed while the video was off, and none of them is offered.
    QVERIFY(!controller.PopRenderFrame());

    controller.SetVideoEnabled(true);
    // No waiting here: switching on makes picture 3, the feed's latest, available at once, and
    // pictures 1 and 2 are never seen.
    auto taken = controller.PopRenderFrame();
    QVERIFY(taken);
    QCOMPARE(taken->frame, latest);
    const auto next = Frame(64, 36);
    // Continues the numbering of the feed after picture 3.
    next->SetFrameNumber(4);
    feed->WritePicture(next);
    taken = controller.PopRenderFrame();
    QVERIFY(taken);
    QCOMPARE(taken->frame, next);
}

void TestVideoFrameController::loadsAsQmlElement()
{
    QQmlEngine engine;
    engine.addImportPath("qrc:/corvanta");
    QQmlComponent component(&engine, QUrl("qrc:/corvanta/gui/components/VideoFrame/VideoFrame.qml"));
    // The caller owns the created object. Being declared after the engine, it is destroyed before
    // it, as QML objects have to be. On a load error it is null and the component holds the
    // reason.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(qobject_cast<VideoFrameController *>(object.get()));
    QVERIFY(object->property("toneMappingEnabled").toBool());
}

QTEST_MAIN(TestVideoFrameController)
#include "tst_videoframecontroller.moc"
