/*
 * Checks the text and the timer-driven refresh of the stream debug overlay without waiting for
 * real time to pass. Format() gets made-up timestamps, so its age limit can be tested to a single
 * unit, and the refresh is triggered by timer events sent by hand.
 */
#include "components/DebugOverlay/StreamDebugOverlayController.h"
#include "components/Stream/StreamController.h"

#include <QSignalSpy>
#include <QTest>

class TestStreamDebugOverlay : public QObject {
    Q_OBJECT
private slots:
    void formatsRates_data();
    void formatsRates();
    void hiddenAndIdleOutsideDebugMode();
    void ticksReadTheTileAndForgetAGoneOne();
};

void TestStreamDebugOverlay::formatsRates_data()
{
    // Times are in nanoseconds.
    constexpr int64_t second = 1'000'000'000;
    QTest::addColumn<float>("rate");
    QTest::addColumn<int64_t>("age");
    QTest::addColumn<QString>("text");
    QTest::newRow("no rate") << 0.0f << int64_t{0} << "Unknown";
    QTest::newRow("two decimals") << 29.97f << int64_t{0} << "29.97 fps";
    QTest::newRow("whole") << 60.0f << second << "60.00 fps";
    // Only the absence of a rate gives "Unknown"; a positive rate that rounds to zero is still
    // printed.
    QTest::newRow("tiny but positive") << 0.004f << int64_t{0} << "0.00 fps";
    QTest::newRow("exactly two seconds old") << 25.0f << 2 * second << "25.00 fps";
    // One nanosecond past the limit: with the fixed now below, the rate is stamped 97'999'999'999.
    QTest::newRow("older") << 25.0f << 2 * second + 1 << "Unknown";
}

void TestStreamDebugOverlay::formatsRates()
{
    QFETCH(float, rate);
    QFETCH(int64_t, age);
    QFETCH(QString, text);
    constexpr int64_t now = 100'000'000'000;
    QCOMPARE(StreamDebugOverlayController::Format({rate, now - age}, now), text);
}

// The application here is no Corvanta application, so it is never in debug mode.
void TestStreamDebugOverlay::hiddenAndIdleOutsideDebugMode()
{
    StreamDebugOverlayController overlay;
    QVERIFY(!overlay.isVisible());
    QVERIFY(!overlay.IsActive());
    QCOMPARE(overlay.GetVideoFrameRate(), QStringLiteral("Unknown"));
}

void TestStreamDebugOverlay::ticksReadTheTileAndForgetAGoneOne()
{
    StreamDebugOverlayController overlay;
    auto tile = std::make_unique<StreamController>();
    QSignalSpy controllerChanged(&overlay, &StreamDebugOverlayController::StreamControllerChanged);
    overlay.SetStreamController(tile.get());
    // Setting the same tile again must not signal a change.
    overlay.SetStreamController(tile.get());
    QCOMPARE(controllerChanged.count(), 1);

    QSignalSpy video(&overlay, &StreamDebugOverlayController::VideoFrameRateChanged);
    overlay.SetActive(true);
    overlay.SetActive(true);
    QVERIFY(overlay.IsActive());
    QTimerEvent tick(0);
    // sendEvent() delivers at once and the event loop never runs here, so no real timer tick can
    // disturb the counts.
    QCoreApplication::sendEvent(&overlay, &tick);
    QCOMPARE(video.count(), 1);
    // The overlay is not told that the tile has gone; the next tick must notice it, still signal,
    // and fall back to "Unknown".
    tile.reset();
    QCoreApplication::sendEvent(&overlay, &tick);
    QCOMPARE(video.count(), 2);
    QVERIFY(!overlay.GetStreamController());
    QCOMPARE(overlay.GetRenderPassRate(), QStringLiteral("Unknown"));
    overlay.SetActive(false);
    QVERIFY(!overlay.IsActive());
}

QTEST_MAIN(TestStreamDebugOverlay)
#include "tst_streamdebugoverlay.moc"
