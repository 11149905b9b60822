#include "ManualEngineTimers.h"

#include "Janus/IceRecovery.h"

#include <QtTest>

using Corvanta::Janus::IceRecovery;
using State = Corvanta::Janus::IceState;

class TestIceRecovery : public QObject {
    Q_OBJECT
private slots:
    void followsWhatIceReports_data();
    void followsWhatIceReports();
};

void TestIceRecovery::followsWhatIceReports_data()
{
    // What ICE reports, one letter each: c connected, d disconnected, f failed; x: the grace of a
    // disconnection, else the wait for the new connection, runs out; X: the recovery's time runs out;
    // s: the connection is closed for good.
    QTest::addColumn<QString>("reports");
    QTest::addColumn<int>("restarts");
    QTest::addColumn<bool>("recovering");
    QTest::addColumn<int>("givenUp");
    QTest::newRow("disconnected for a moment") << "dcx" << 0 << false << 0;
    QTest::newRow("stays disconnected") << "dx" << 1 << true << 0;
    QTest::newRow("failed") << "f" << 1 << true << 0;
    QTest::newRow("the new connection fails too") << "ff" << 2 << true << 0;
    QTest::newRow("the new connection does not connect") << "fx" << 2 << true << 0;
    QTest::newRow("back in time") << "fcX" << 1 << false << 0;
    QTest::newRow("not back in time") << "fX" << 1 << false << 1;
    QTest::newRow("disconnected while recovering: the deadline rules") << "fdX" << 1 << false << 1;
    QTest::newRow("trouble again after a recovery") << "fcf" << 2 << true << 0;
    QTest::newRow("closed while recovering") << "fsxX" << 1 << false << 0;
    QTest::newRow("closed while disconnected") << "dsx" << 0 << false << 0;
    QTest::newRow("closed after its time ran out, before giving up") << "fXs" << 1 << false << 0;
}

void TestIceRecovery::followsWhatIceReports()
{
    QFETCH(QString, reports);
    QFETCH(int, restarts);
    QFETCH(bool, recovering);
    QFETCH(int, givenUp);
    int restarted = 0;
    int gaveUp = 0;
    ManualEngineTimers timers;
    IceRecovery recovery("test", timers, [&] { ++restarted; }, [&] { ++gaveUp; });
    for (const QChar report : reports) {
        if (report == 'X' && timers.Expire(IceRecovery::DeadlineTimerName))
            continue;
        if (report == 'x' || report == 'X') {
            if (!timers.Expire(IceRecovery::GraceTimerName))
                timers.Expire(IceRecovery::AttemptTimerName);
        } else if (report == 's')
            recovery.Stop();
        else
            recovery.Report(report == 'c' ? State::Connected : report == 'd' ? State::Disconnected : State::Failed);
    }
    // Giving up is posted, so that it may end what owns the recovery.
    QCOMPARE(gaveUp, 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(restarted, restarts);
    QCOMPARE(recovery.IsRecovering(), recovering);
    QCOMPARE(gaveUp, givenUp);
}

QTEST_GUILESS_MAIN(TestIceRecovery)
#include "tst_icerecovery.moc"
