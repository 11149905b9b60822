// Ctrl+C, a terminate request and a closed terminal each reach the program once, on its event loop,
// with the signal's name; once the object goes, the signals do what they did before.
#include <Platform/TerminationSignals.h>

#include <QSignalSpy>
#include <QTest>

#include <QThread>

#include <csignal>

class TestTerminationSignals : public QObject {
    Q_OBJECT
private slots:
    void eachSignalEndsTheLoopOnce_data();
    void eachSignalEndsTheLoopOnce();
    void defaultsReturnWhenItGoes();
};

void TestTerminationSignals::eachSignalEndsTheLoopOnce_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Ctrl+C") << SIGINT << QByteArray("SIGINT");
    QTest::newRow("terminate request") << SIGTERM << QByteArray("SIGTERM");
    QTest::newRow("terminal closed") << SIGHUP << QByteArray("SIGHUP");
}

void TestTerminationSignals::eachSignalEndsTheLoopOnce()
{
    QFETCH(int, signal);
    QFETCH(QByteArray, name);
    QList<int> received;
    Qt::HANDLE thread = nullptr;
    const Platform::TerminationSignals termination([&](int number) {
        received.append(number);
        thread = QThread::currentThreadId();
    });
    QCOMPARE(::raise(signal), 0);
    // Nothing runs inside the signal handler: the call comes from the loop.
    QVERIFY(received.isEmpty());
    QTRY_COMPARE(received, QList<int>{signal});
    QCOMPARE(thread, QThread::currentThreadId());
    QCOMPARE(Platform::TerminationSignals::Name(signal), name);
}

void TestTerminationSignals::defaultsReturnWhenItGoes()
{
    {
        const Platform::TerminationSignals termination([](int) {});
        struct sigaction installed {};
        ::sigaction(SIGHUP, nullptr, &installed);
        QVERIFY(installed.sa_handler != SIG_DFL);
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction restored {};
        ::sigaction(signal, nullptr, &restored);
        QVERIFY(restored.sa_handler == SIG_DFL);
    }
    QCOMPARE(Platform::TerminationSignals::Name(SIGUSR1), QByteArray("signal ") + QByteArray::number(SIGUSR1));
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
