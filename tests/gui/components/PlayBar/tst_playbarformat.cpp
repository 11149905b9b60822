/*
 * Checks the conversions behind the play bar: times and decibels to text, progress to a time, and
 * meter levels to fractions, together with the core's volume scale that supplies the decibels. The
 * table-driven tests come in pairs, where the _data function fills named rows and its partner runs
 * once per row.
 */
#include "components/PlayBar/PlayBarFormat.h"

#include <Corvanta/AudioUtils.h>

#include <QTest>

#include <cmath>
#include <limits>

class TestPlayBarFormat : public QObject {
    Q_OBJECT

private slots:
    void timeText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("seconds") << qint64(13000) << "00:13";
        // Part seconds are cut off, not rounded: 59999 ms is 59.999 s and still reads 00:59.
        QTest::newRow("rounds down") << qint64(59999) << "00:59";
        QTest::newRow("minute") << qint64(60000) << "01:00";
        QTest::newRow("last before hour") << qint64(3599999) << "59:59";
        QTest::newRow("hour") << qint64(3600000) << "01:00:00";
        QTest::newRow("ten hours") << qint64(36000000) << "10:00:00";
        // The hours field grows past two digits instead of wrapping: 360000000 / 3600000 = 100.
        QTest::newRow("hundred hours") << qint64(360000000) << "100:00:00";
    }
    void timeText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(PlayBarFormat::TimeText(ms), text);
    }

    void decibelText_data()
    {
        QTest::addColumn<double>("db");
        QTest::addColumn<QString>("text");
        // The floor itself already reads as silence; -59.9 is the first row to show a number.
        QTest::newRow("floor") << -60.0 << QStringLiteral("-\u221EdB");
        QTest::newRow("below floor") << -90.0 << QStringLiteral("-\u221EdB");
        QTest::newRow("just above floor") << -59.9 << "-59.9dB";
        QTest::newRow("attenuated") << -6.0 << "-6.0dB";
        QTest::newRow("unity") << 0.0 << "0.0dB";
        // The sign follows the value before rounding, so 0.04 prints as +0.0 while an exact 0 has
        // no sign.
        QTest::newRow("tiny boost keeps its sign") << 0.04 << "+0.0dB";
        QTest::newRow("boost") << 3.5 << "+3.5dB";
    }
    void decibelText()
    {
        QFETCH(double, db);
        QFETCH(QString, text);
        QCOMPARE(PlayBarFormat::DecibelText(db), text);
    }

    // The core's scale: silent at 0, unity at the default position, and monotonic in between.
    void volumeScale()
    {
        using namespace Corvanta::AudioUtils;
        QCOMPARE(ConvertVolumePositionToDB(GetDefaultVolumePosition()), 0.0);
        QVERIFY(ConvertVolumePositionToDB(0.0) <= -60.0);
        QCOMPARE(PlayBarFormat::DecibelText(ConvertVolumePositionToDB(0.0)), QStringLiteral("-\u221EdB"));
        QVERIFY(ConvertVolumePositionToDB(1.0) > 0.0);
        // The comparison is strict, so a flat stretch between two sampled positions fails as well
        // as a falling one.
        for (double p = 0.0; p < 1.0; p += 0.05)
            QVERIFY(ConvertVolumePositionToDB(p) < ConvertVolumePositionToDB(p + 0.05));
    }

    void timeAtProgress_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("progress");
        QTest::addColumn<qint64>("time");
        // 10001 * 0.5 = 5000.5, which goes up to 5001; rounding half to even would give 5000.
        QTest::newRow("half away from zero") << qint64(10001) << 0.5 << qint64(5001);
        QTest::newRow("end") << qint64(3600000) << 1.0 << qint64(3600000);
        // With no duration, progress has nothing to scale and the time stays 0.
        QTest::newRow("no duration") << qint64(0) << 0.7 << qint64(0);
    }
    void timeAtProgress()
    {
        QFETCH(qint64, total);
        QFETCH(double, progress);
        QFETCH(qint64, time);
        QCOMPARE(PlayBarFormat::TimeAtProgress(total, progress), time);
    }

    void normalisedLevels()
    {
        // A level maps to (level - floor) / (top - floor): -30 gives 30 / 60 = 0.5. Above the top
        // nothing is clamped, so 6 gives 66 / 60 = 1.1, while -80 is held at 0.
        const auto levels = PlayBarFormat::NormalisedLevels({-60.0, -30.0, 0.0, 6.0, -80.0}, -60.0, 0.0);
        QCOMPARE(levels, (QList<double>{0.0, 0.5, 1.0, 1.1, 0.0}));
        // A meter whose floor equals its top gives no number; that reads as silence.
        QCOMPARE(PlayBarFormat::NormalisedLevels({-10.0}, 0.0, 0.0), QList<double>{0.0});
    }

    void mergeLevels()
    {
        QList<double> stored;
        // The result tells whether the stored levels changed, so repeating the same report gives
        // false.
        QVERIFY(PlayBarFormat::MergeLevels(stored, {0.2, 0.4}));
        QVERIFY(!PlayBarFormat::MergeLevels(stored, {0.2, 0.4}));
        // An empty report silences the channels but keeps their count.
        QVERIFY(PlayBarFormat::MergeLevels(stored, {}));
        QCOMPARE(stored, (QList<double>{0.0, 0.0}));
        QVERIFY(!PlayBarFormat::MergeLevels(stored, {}));
        // A report with another channel count replaces the list, here going from two channels to
        // one.
        QVERIFY(PlayBarFormat::MergeLevels(stored, {0.1}));
        QCOMPARE(stored.size(), 1);
        QVERIFY(PlayBarFormat::MergeLevels(stored, {std::numeric_limits<double>::quiet_NaN()}));
        // NaN never equals itself, so the same NaN report counts as a change every time.
        QVERIFY(PlayBarFormat::MergeLevels(stored, {std::numeric_limits<double>::quiet_NaN()}));
    }
};

// Nothing here opens a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPlayBarFormat)
#include "tst_playbarformat.moc"
