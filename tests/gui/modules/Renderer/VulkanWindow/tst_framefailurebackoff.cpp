/*
 * Checks how repeated frame failures are spaced out and reported. Each failure names its cause and
 * gets back a step: whether to report it, how long to wait and how often that cause has come in a
 * row. Waits grow over all failures until a success, while reports and repeats follow the cause.
 */
#include "modules/Renderer/VulkanWindow/FrameFailureBackOff.h"

#include <QTest>

using Delay = FrameFailureBackOff::Delay;

class TestFrameFailureBackOff : public QObject {
    Q_OBJECT
private slots:
    void failuresBackOff_data();
    void failuresBackOff();
    void recoveryIsReportedOnceAndStartsAfresh();
};

void TestFrameFailureBackOff::failuresBackOff_data()
{
    QTest::addColumn<QStringList>("causes");
    QTest::addColumn<QList<int>>("reported"); // indices of the attempts that report
    QTest::addColumn<QList<int>>("waits");    // milliseconds before each next attempt
    // Counts the same cause in a row, this failure included, and returns to 1 when the cause
    // changes.
    QTest::addColumn<QList<int>>("repeats");
    const QStringList same(8, QStringLiteral("acquire: VK_NOT_READY"));
    // The wait doubles from 16 ms; after 512 it would be 1024, so the ceiling of 1000 holds from
    // the seventh failure on.
    QTest::newRow("one cause") << same << QList<int>{0} << QList<int>{16, 32, 64, 128, 256, 512, 1000, 1000}
                               << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    // A new cause is reported, but the waits go on growing: alternating causes must not spin.
    QTest::newRow("cause changes")
        << QStringList{"acquire: VK_NOT_READY", "acquire: VK_NOT_READY", "swap chain: VK_ERROR_SURFACE_LOST_KHR",
                       "acquire: VK_NOT_READY", "acquire: VK_NOT_READY"}
        << QList<int>{0, 2, 3} << QList<int>{16, 32, 64, 128, 256} << QList<int>{1, 2, 1, 1, 2};
}

void TestFrameFailureBackOff::failuresBackOff()
{
    QFETCH(QStringList, causes);
    QFETCH(QList<int>, reported);
    QFETCH(QList<int>, waits);
    QFETCH(QList<int>, repeats);
    FrameFailureBackOff backOff;
    QList<int> seenReported, seenWaits, seenRepeats;
    for (int i = 0; i < causes.size(); ++i) {
        const auto step = backOff.Fail(causes[i].toStdString());
        if (step.report)
            seenReported << i;
        seenWaits << int(step.wait.count());
        seenRepeats << step.repeats;
    }
    QCOMPARE(seenReported, reported);
    QCOMPARE(seenWaits, waits);
    QCOMPARE(seenRepeats, repeats);
    // Attempts counts failures of whatever cause: 5 in the second row, where the last cause has
    // come only twice in a row.
    QCOMPARE(backOff.Attempts(), causes.size());
    QCOMPARE(QString::fromStdString(backOff.Cause()), causes.last());
}

void TestFrameFailureBackOff::recoveryIsReportedOnceAndStartsAfresh()
{
    FrameFailureBackOff backOff(Delay(1), Delay(4));
    // With no failure before it, a success is no recovery and there is nothing to report.
    QVERIFY(!backOff.Succeed());
    // The waits run 1, 2, 4, 4, 4, so the wait of 1 checked at the end can only come from a fresh
    // start.
    for (int i = 0; i < 5; ++i)
        backOff.Fail("present: VK_ERROR_OUT_OF_HOST_MEMORY");
    QVERIFY(backOff.IsFailing());
    QVERIFY(backOff.Succeed());
    QVERIFY(!backOff.Succeed());
    QVERIFY(!backOff.IsFailing());
    // The same cause after a recovery is news again, and waits from the start.
    const auto step = backOff.Fail("present: VK_ERROR_OUT_OF_HOST_MEMORY");
    QVERIFY(step.report);
    QCOMPARE(step.wait, Delay(1));
    QCOMPARE(step.repeats, 1);
}

QTEST_APPLESS_MAIN(TestFrameFailureBackOff)
#include "tst_framefailurebackoff.moc"
