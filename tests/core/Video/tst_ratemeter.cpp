/*
 * Feeds tick times to a RateMeter and checks the last measurement it returns. The rate is
 * intervals over elapsed time, not a count of ticks, and a lone stamp in the window gives rate 0
 * and timestamp 0.
 */
#include <Corvanta/RateMeter.h>

#include <QTest>

#include <vector>

class TestRateMeter : public QObject {
    Q_OBJECT
private slots:
    void measuresTheLastTenSeconds_data();
    void measuresTheLastTenSeconds();
};

void TestRateMeter::measuresTheLastTenSeconds_data()
{
    QTest::addColumn<std::vector<qint64>>("ticksMs");
    QTest::addColumn<float>("rate");
    QTest::addColumn<bool>("stamped");

    QTest::newRow("one tick") << std::vector<qint64>{1000} << 0.0f << false;
    QTest::newRow("60 per second") << [] {
        std::vector<qint64> ticks;
        // 61 ticks make 60 intervals between 1000 and 2000 ms.
        for (int i = 0; i <= 60; ++i)
            ticks.push_back(1000 + i * 1000 / 60);
        return ticks;
    }() << 60.0f << true;
    QTest::newRow("25 per second") << std::vector<qint64>{0, 40, 80, 120, 160, 200} << 25.0f << true;
    // The older tick falls out of the window: one stamp left.
    QTest::newRow("spread over more than 10 s") << std::vector<qint64>{0, 10'001} << 0.0f << false;
    // The window includes its far edge: one interval over 10 s is 0.1.
    QTest::newRow("exactly 10 s apart") << std::vector<qint64>{0, 10'000} << 0.1f << true;
}

void TestRateMeter::measuresTheLastTenSeconds()
{
    QFETCH(std::vector<qint64>, ticksMs);
    QFETCH(float, rate);
    QFETCH(bool, stamped);
    RateMeter meter;
    RateMeasurement measurement;
    // Tick takes nanoseconds; the 5 s offset keeps a tick at 0 ms from having stamp 0.
    for (qint64 ms : ticksMs)
        measurement = meter.Tick(ms * 1'000'000 + 5'000'000'000);
    QCOMPARE(measurement.rate, rate);
    QCOMPARE(measurement.timestamp, stamped ? ticksMs.back() * 1'000'000 + 5'000'000'000 : 0);
}

QTEST_GUILESS_MAIN(TestRateMeter)
#include "tst_ratemeter.moc"
