// The level meters: the peak of each channel over every 50 ms of a stream's own sound, on the
// meters' decibel scale, and what a stream that carries no sound shows.
#include "Streams/AudioMeterHub.h"
#include "Streams/AudioPeakMeter.h"

#include <QTest>

#include <cmath>

using Corvanta::AudioBlock;
using Corvanta::AudioMeterHub;
using Corvanta::AudioPeakMeter;

class tst_AudioLevels : public QObject {
    Q_OBJECT

private slots:
    void levelOfAPeak_data();
    void levelOfAPeak();
    void blocksCountSamplesNotCalls();
    void eachChannelHasItsPeak();
    void aNewFormatStartsANewBlock();
    void hubReportsNoSoundOnce();
    void quietStreamsAreReportedAfterTheirPause();
    void meteringOffMeasuresNothing();
};

namespace {

// `frames` frames whose channel c holds `values[c]`, alternating in sign.
AudioBlock Steady(int64_t frames, int32_t rate, std::vector<int16_t> values)
{
    AudioBlock block;
    block.sampleRate = rate;
    block.channels = int32_t(values.size());
    for (int64_t frame = 0; frame < frames; ++frame)
        for (const int16_t value : values)
            block.samples.push_back(frame % 2 ? value : int16_t(-value));
    return block;
}

struct Recorded {
    std::vector<std::vector<double>> levels;
    void operator()(const std::vector<double> &reported, double floor, double top)
    {
        QCOMPARE(floor, -60.0);
        QCOMPARE(top, 0.0);
        levels.push_back(reported);
    }
};

} // namespace

void tst_AudioLevels::levelOfAPeak_data()
{
    QTest::addColumn<int>("peak");
    QTest::addColumn<double>("level");
    QTest::newRow("full scale") << 32767 << 0.0;
    QTest::newRow("most negative sample") << 32768 << 0.0;
    QTest::newRow("half") << 16384 << -6.02;
    QTest::newRow("a tenth") << 3277 << -20.0;
    QTest::newRow("below the floor") << 10 << -60.0;
    QTest::newRow("silence") << 0 << -60.0;
}

void tst_AudioLevels::levelOfAPeak()
{
    QFETCH(int, peak);
    QFETCH(double, level);
    const double measured = AudioPeakMeter::LevelOf(peak);
    QVERIFY2(std::abs(measured - level) < 0.01, qPrintable(QString::number(measured)));
}

void tst_AudioLevels::blocksCountSamplesNotCalls()
{
    // 50 ms at 48 kHz is 2400 frames: three calls of 1000 complete one block, with 600 left over.
    AudioPeakMeter meter;
    QVERIFY(meter.Add(Steady(1000, 48000, {16384})).empty());
    QVERIFY(meter.Add(Steady(1000, 48000, {3277})).empty());
    const auto completed = meter.Add(Steady(1000, 48000, {100}));
    QCOMPARE(completed.size(), size_t(1));
    QVERIFY(std::abs(completed[0][0] + 6.02) < 0.01);
    // One call of 100 ms completes two blocks, the first holding the 600 frames left over.
    const auto two = meter.Add(Steady(4800, 48000, {3277}));
    QCOMPARE(two.size(), size_t(2));
    QVERIFY(std::abs(two[0][0] + 20.0) < 0.01);
    QVERIFY(std::abs(two[1][0] + 20.0) < 0.01);
}

void tst_AudioLevels::eachChannelHasItsPeak()
{
    AudioPeakMeter meter;
    const auto completed = meter.Add(Steady(2205, 44100, {32767, 0}));
    QCOMPARE(completed.size(), size_t(1));
    QCOMPARE(completed[0], (std::vector<double>{0.0, -60.0}));
}

void tst_AudioLevels::aNewFormatStartsANewBlock()
{
    AudioPeakMeter meter;
    QVERIFY(meter.Add(Steady(2000, 48000, {32767})).empty());
    // A loud half block before the change does not leak into the quiet stereo block after it.
    const auto completed = meter.Add(Steady(2400, 48000, {100, 100}));
    QCOMPARE(completed.size(), size_t(1));
    QCOMPARE(completed[0].size(), size_t(2));
    QVERIFY(completed[0][0] < -40.0);
}

void tst_AudioLevels::hubReportsNoSoundOnce()
{
    AudioMeterHub hub;
    Recorded recorded;
    hub.Subscribe("10:user:once", [&](const auto &levels, double floor, double top) {
        recorded(levels, floor, top);
    });
    hub.ReportNoSound("10:user:once");
    hub.ReportNoSound("10:user:once");
    QCOMPARE(recorded.levels.size(), size_t(1));
    QVERIFY(recorded.levels[0].empty());
    // Sound again, then silence again: one more report of none.
    hub.Measure("10:user:once", Steady(2400, 48000, {16384}));
    hub.ReportNoSound("10:user:once");
    QCOMPARE(recorded.levels.size(), size_t(3));
    QCOMPARE(recorded.levels[1].size(), size_t(1));
    QVERIFY(recorded.levels[2].empty());
}

void tst_AudioLevels::quietStreamsAreReportedAfterTheirPause()
{
    AudioMeterHub hub;
    Recorded recorded;
    hub.Subscribe("10:user:quiet", [&](const auto &levels, double floor, double top) {
        recorded(levels, floor, top);
    });
    const auto before = AudioMeterHub::Clock::now();
    hub.Measure("10:user:quiet", Steady(2400, 48000, {16384}));
    QCOMPARE(recorded.levels.size(), size_t(1));
    hub.ReportQuietStreams(before + AudioMeterHub::QuietAfter);
    QCOMPARE(recorded.levels.size(), size_t(1));
    const auto after = AudioMeterHub::Clock::now();
    hub.ReportQuietStreams(after + AudioMeterHub::QuietAfter + std::chrono::milliseconds(1));
    QCOMPARE(recorded.levels.size(), size_t(2));
    QVERIFY(recorded.levels[1].empty());
}

void tst_AudioLevels::meteringOffMeasuresNothing()
{
    AudioMeterHub hub;
    Recorded recorded;
    const std::string id = hub.Subscribe("10:user:off", [&](const auto &levels, double floor, double top) {
        recorded(levels, floor, top);
    });
    hub.SetMetering(false);
    hub.Measure("10:user:off", Steady(4800, 48000, {16384}));
    hub.ReportNoSound("10:user:off");
    QVERIFY(recorded.levels.empty());
    // What a test delivers itself still arrives.
    hub.Deliver("10:user:off", {-12.0}, -60.0, 0.0);
    QCOMPARE(recorded.levels.size(), size_t(1));
    hub.Unsubscribe("10:user:off", id);
}

QTEST_GUILESS_MAIN(tst_AudioLevels)

#include "tst_audiolevels.moc"
