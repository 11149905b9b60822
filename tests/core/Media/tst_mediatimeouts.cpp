// Which time-out ends a wait on a media URL: none while the server keeps sending or while playback
// merely waits between reads; the connection time-out before any answer, the stall time-out when a
// read gets no byte, the open time-out when opening drags on although bytes trickle in.
#include "Media/MediaTimeouts.h"

#include <QTest>

using Corvanta::MediaTimeouts;

class TestMediaTimeouts : public QObject {
    Q_OBJECT
private slots:
    void waitsEndForTheirOwnReason_data();
    void waitsEndForTheirOwnReason();
};

void TestMediaTimeouts::waitsEndForTheirOwnReason_data()
{
    // Steps: "open", "opened", "read", "+<ms>" (time passes), "poll <answered> <bytes>" (the library
    // waits and asks; must not end), "end <answered> <bytes>" (it asks, and must end).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("failure");

    QTest::newRow("no answer") << QStringList{"open", "+9000", "poll 0 0", "+1500", "end 0 0"}
                               << "connection time-out: no answer within 10 s";
    QTest::newRow("answer just in time, then bytes")
        << QStringList{"open", "+9500", "poll 1 0", "+9500", "poll 1 100", "+9500", "poll 1 200"} << "";
    QTest::newRow("answer, then silence") << QStringList{"open", "+2000", "poll 1 500", "+10500", "end 1 500"}
                                          << "stall time-out: no data for 10 s";
    QTest::newRow("bytes trickle in while opening")
        << QStringList{"open", "poll 1 1", "+8000", "poll 1 2", "+8000", "poll 1 3", "+8000", "poll 1 4", "+8000", "end 1 5"}
        << "open time-out: not readable within 30 s";
    QTest::newRow("playing at its own pace") << QStringList{"open", "poll 1 10", "opened", "+60000", "read", "poll 1 10",
                                                            "+9000", "poll 1 10", "read", "+9000", "poll 1 10"}
                                             << "";
    QTest::newRow("a read that gets nothing") << QStringList{"open", "poll 1 10", "opened", "+3000", "read", "+10500",
                                                             "end 1 10"}
                                              << "stall time-out: no data for 10 s";
    QTest::newRow("long playback is no open time-out")
        << QStringList{"open", "poll 1 10", "opened", "+40000", "read", "poll 1 20"} << "";
}

void TestMediaTimeouts::waitsEndForTheirOwnReason()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, failure);
    MediaTimeouts timeouts;
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        if (step == "open") {
            timeouts.BeginOpen();
        } else if (step == "opened") {
            timeouts.EndOpen();
        } else if (step == "read") {
            timeouts.BeginRead();
        } else if (step.startsWith('+')) {
            MediaTimeouts::AdvanceClockForTesting(std::chrono::milliseconds(step.mid(1).toInt()));
        } else {
            const bool mustEnd = words[0] == "end";
            QVERIFY2(timeouts.ShouldInterrupt(words[1] == "1", words[2].toLongLong()) == mustEnd, qPrintable(step));
        }
    }
    QCOMPARE(QString::fromStdString(timeouts.Failure()), failure);
}

QTEST_GUILESS_MAIN(TestMediaTimeouts)
#include "tst_mediatimeouts.moc"
