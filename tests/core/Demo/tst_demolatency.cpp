// The demo service's simulated latency comes from its data file, which anybody may edit: whatever it
// says, an answer never keeps the client waiting for more than a few seconds.
#include <Corvanta/Testing.h>

#include <LogCapture.h>

#include <QTest>

using namespace Corvanta;

class TestDemoLatency : public QObject {
    Q_OBJECT
private slots:
    void latencyFromTheDataIsCapped_data();
    void latencyFromTheDataIsCapped();
    void latencySetByATestIsCappedToo();
};

// The accepted range is 0 to 5000, both ends included without a warning. Numbers outside it are
// moved to the nearer end and warned about: -40 gives 0, a day gives 5000. A fraction is cut, not
// rounded, so 12.7 gives 12. Without a usable number 30 applies, silently when the key is absent
// but with a warning for text or null.
void TestDemoLatency::latencyFromTheDataIsCapped_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<bool>("warned");

    QTest::newRow("usual") << R"({"latencyMs": 120})" << 120 << false;
    QTest::newRow("none given") << R"({})" << 30 << false;
    QTest::newRow("zero") << R"({"latencyMs": 0})" << 0 << false;
    QTest::newRow("at the cap") << R"({"latencyMs": 5000})" << 5000 << false;
    QTest::newRow("a day") << R"({"latencyMs": 86400000})" << 5000 << true;
    QTest::newRow("beyond any integer") << R"({"latencyMs": 1e300})" << 5000 << true;
    QTest::newRow("negative") << R"({"latencyMs": -40})" << 0 << true;
    QTest::newRow("a fraction") << R"({"latencyMs": 12.7})" << 12 << false;
    QTest::newRow("text") << R"({"latencyMs": "slow"})" << 30 << true;
    QTest::newRow("null") << R"({"latencyMs": null})" << 30 << true;
}

void TestDemoLatency::latencyFromTheDataIsCapped()
{
    QFETCH(QString, data);
    QFETCH(int, latencyMs);
    QFETCH(bool, warned);
    // Takes back any latency set by a test, which would otherwise hide the one from the data. The
    // log capture has to exist before the load, where the warning is expected.
    Testing::SetLatencyMs(-1);
    LogCapture log;
    Testing::LoadDemoDataJson(data.toStdString());
    QCOMPARE(Testing::GetLatencyMs(), latencyMs);
    QCOMPARE(log.Mentions("latencyMs"), warned);
}

void TestDemoLatency::latencySetByATestIsCappedToo()
{
    Testing::LoadDemoDataJson(R"({"latencyMs": 10})");
    Testing::SetLatencyMs(60000);
    QCOMPARE(Testing::GetLatencyMs(), 5000);
    // Here -1 means "use the data's value again", so 10 returns; a negative number in the data
    // gives 0 instead.
    Testing::SetLatencyMs(-1);
    QCOMPARE(Testing::GetLatencyMs(), 10);
}

QTEST_GUILESS_MAIN(TestDemoLatency)
#include "tst_demolatency.moc"
