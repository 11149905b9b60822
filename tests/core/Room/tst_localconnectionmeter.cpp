// The demo room's measure of the local connection: rates of what its streams carried, over the time
// that passed since the previous measurement.
#include "Demo/LocalConnectionMeter.h"

#include <QTest>

#include <cmath>

using Corvanta::Demo::LocalConnectionMeter;
using namespace std::chrono_literals;

class tst_LocalConnectionMeter : public QObject {
    Q_OBJECT

private slots:
    void ratesOfEachIntervalOnly();
    void noTimePassedGivesNoRatesAndKeepsCounting();
};

void tst_LocalConnectionMeter::ratesOfEachIntervalOnly()
{
    const auto start = LocalConnectionMeter::Clock::now();
    LocalConnectionMeter meter;
    meter.CountReceived(1920, 1080); // before the restart: an earlier room's
    meter.Restart(start);
    for (int i = 0; i < 30; ++i) {
        meter.CountSent(640, 360);
        meter.CountReceived(64, 48);
    }
    auto stats = meter.Measure(start + 2s, 40);
    QCOMPARE(stats.uploadBitrate, 30 * 23040 / 2.0);
    QCOMPARE(stats.downloadBitrate, std::round(30 * 307 / 2.0));
    QCOMPARE(stats.roundTripTime, 40);
    QVERIFY(!stats.cpuAppUsage.empty());

    // Nothing moved in the next interval.
    stats = meter.Measure(start + 4s, 40);
    QCOMPARE(stats.uploadBitrate, 0.0);
    QCOMPARE(stats.downloadBitrate, 0.0);
}

void tst_LocalConnectionMeter::noTimePassedGivesNoRatesAndKeepsCounting()
{
    const auto start = LocalConnectionMeter::Clock::now();
    LocalConnectionMeter meter;
    meter.Restart(start);
    meter.CountSent(1000, 1000);
    auto stats = meter.Measure(start, 0);
    QCOMPARE(stats.uploadBitrate, -1.0);
    QCOMPARE(stats.downloadBitrate, -1.0);

    stats = meter.Measure(start + 1s, 0);
    QCOMPARE(stats.uploadBitrate, 100000.0);
}

QTEST_GUILESS_MAIN(tst_LocalConnectionMeter)
#include "tst_localconnectionmeter.moc"
