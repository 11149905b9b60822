#include <CallbackGate.h>

#include <QTest>

#include <atomic>
#include <future>
#include <thread>

class tst_CallbackGate : public QObject {
    Q_OBJECT
private slots:
    void callbackUnderWayHoldsTheEndOff();
    void nothingPassesOnceClosed();
    void callbackMayPassAgain();
};

// The engine's thread is inside a callback while the object goes: its end waits for the callback.
void tst_CallbackGate::callbackUnderWayHoldsTheEndOff()
{
    CallbackGate gate;
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> finished = false;
    std::thread engine([gate, &entered, &release, &finished] {
        gate.Run([&] {
            entered.set_value();
            release.get_future().wait();
            finished = true;
        });
    });
    entered.get_future().wait();
    std::promise<void> closing;
    std::atomic<bool> finishedWhenClosed = false;
    std::thread owner([&gate, &closing, &finished, &finishedWhenClosed] {
        closing.set_value();
        gate.Close();
        finishedWhenClosed = finished.load();
    });
    closing.get_future().wait();
    release.set_value();
    owner.join();
    engine.join();
    QVERIFY(finishedWhenClosed);
}

void tst_CallbackGate::nothingPassesOnceClosed()
{
    CallbackGate gate;
    const CallbackGate copy = gate;
    int calls = 0;
    QVERIFY(copy.Run([&] { ++calls; }));
    gate.Close();
    QVERIFY(!copy.Run([&] { ++calls; }));
    QCOMPARE(calls, 1);
}

// A failure reported from inside a connection notice passes the same gate on the same thread.
void tst_CallbackGate::callbackMayPassAgain()
{
    CallbackGate gate;
    bool inner = false;
    QVERIFY(gate.Run([&] { inner = gate.Run([] {}); }));
    QVERIFY(inner);
}

QTEST_GUILESS_MAIN(tst_CallbackGate)
#include "tst_callbackgate.moc"
