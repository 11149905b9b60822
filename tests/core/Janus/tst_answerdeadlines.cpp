#include "Janus/AnswerDeadlines.h"

#include <QTest>

using Corvanta::Janus::AnswerDeadlines;
using namespace std::chrono_literals;

namespace {

constexpr auto Timeout = 10000ms;
constexpr auto Interval = 500ms;

// Sweeps every interval from `from` until `until` (inclusive), as the timer does, and returns what
// ran out on the way.
std::vector<std::string> SweepUntil(AnswerDeadlines &deadlines, AnswerDeadlines::Clock::time_point from,
                                    AnswerDeadlines::Clock::time_point until)
{
    std::vector<std::string> expired;
    for (auto now = from; now <= until; now += Interval) {
        auto some = deadlines.Sweep(now);
        expired.insert(expired.end(), some.begin(), some.end());
    }
    return expired;
}

} // namespace

class TestAnswerDeadlines : public QObject {
    Q_OBJECT

private slots:
    void expiry_data();
    void expiry();
    void heldThreadIsNoSilentServer();
};

using Clock = AnswerDeadlines::Clock;

// A request sent at 0, with the server heard at every sweep until `heardMs` (-1: never), swept every
// interval: when it is given up.
void TestAnswerDeadlines::expiry_data()
{
    QTest::addColumn<int>("heardMs");
    QTest::addColumn<int>("givenUpMs");
    QTest::newRow("server silent") << -1 << 10000;
    QTest::newRow("server heard before the request only") << -500 << 10000;
    QTest::newRow("server heard until 8 s") << 8000 << 18000;
    // A server that keeps talking but never answers is given up all the same.
    QTest::newRow("server heard until the limit") << 29500 << 30000;
}

void TestAnswerDeadlines::expiry()
{
    QFETCH(int, heardMs);
    QFETCH(int, givenUpMs);
    AnswerDeadlines deadlines(Timeout, Interval);
    const auto start = Clock::time_point{} + 1h;
    deadlines.Sweep(start);
    if (heardMs < 0 && heardMs != -1)
        deadlines.Heard(start + std::chrono::milliseconds(heardMs));
    deadlines.Wait("t1", start);
    std::optional<int> givenUp;
    for (int ms = 500; ms <= 40000 && !givenUp; ms += 500) {
        const auto now = start + std::chrono::milliseconds(ms);
        // Heard every sweep up to `heardMs`.
        if (heardMs >= ms)
            deadlines.Heard(now);
        if (!deadlines.Sweep(now).empty())
            givenUp = ms;
    }
    QCOMPARE(givenUp.value_or(-1), givenUpMs);
}

// The thread that sweeps does not run for 15 s (the answer waits unread in the socket meanwhile):
// nothing is given up on waking, and the requests get the rest of their time afterwards.
void TestAnswerDeadlines::heldThreadIsNoSilentServer()
{
    AnswerDeadlines deadlines(Timeout, Interval);
    const auto start = Clock::time_point{} + 1h;
    QVERIFY(SweepUntil(deadlines, start, start + 6000ms).empty());
    deadlines.Wait("t1", start + 6000ms);
    deadlines.Wait("t2", start + 6000ms);
    const auto woken = start + 21000ms;
    QVERIFY(deadlines.Sweep(woken).empty());
    // Held 14.5 s beyond the interval: the 10 s run out at 6 + 14.5 + 10 = 30.5 s.
    QVERIFY(SweepUntil(deadlines, woken + Interval, start + 30000ms).empty());
    QCOMPARE(deadlines.Sweep(start + 30500ms), (std::vector<std::string>{"t1", "t2"}));
    // An answer that was read meanwhile ends the wait.
    deadlines.Wait("t3", start + 31000ms);
    deadlines.Answered("t3");
    QVERIFY(SweepUntil(deadlines, start + 31000ms, start + 80000ms).empty());
}

QTEST_GUILESS_MAIN(TestAnswerDeadlines)
#include "tst_answerdeadlines.moc"
