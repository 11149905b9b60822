// The core's task thread: order of due times, clearing, and a clear while the thread waits for a
// later task (the thread must not read the task it was waiting for once that task is gone).
#include "Room/CoreTaskThread.h"

#include <QTest>

#include <atomic>
#include <mutex>
#include <vector>

using Corvanta::CoreTaskThread;

class tst_CoreTaskThread : public QObject {
    Q_OBJECT

private slots:
    void tasksRunInTheOrderOfTheirDueTimes();
    void clearDropsWhatHasNotStarted();
    void clearWhileWaitingForALaterTask();
};

void tst_CoreTaskThread::tasksRunInTheOrderOfTheirDueTimes()
{
    CoreTaskThread thread;
    std::mutex mutex;
    std::vector<int> order;
    const auto record = [&](int value) {
        return [&, value] {
            std::lock_guard lock(mutex);
            order.push_back(value);
        };
    };
    thread.Post(record(3), 40);
    thread.Post(record(1));
    thread.Post(record(2));
    thread.Post(record(4), 40);
    QVERIFY(thread.WaitUntilIdle(5000));
    std::lock_guard lock(mutex);
    QCOMPARE(order, (std::vector<int>{1, 2, 3, 4}));
}

void tst_CoreTaskThread::clearDropsWhatHasNotStarted()
{
    CoreTaskThread thread;
    std::atomic<int> runs = 0;
    thread.Post([&] { ++runs; }, 60000);
    thread.Clear();
    thread.Post([&] { ++runs; });
    QVERIFY(thread.WaitUntilIdle(5000));
    QCOMPARE(runs.load(), 1);
}

// Each round posts tasks ever earlier, so that the queue grows at its front into new blocks while the
// thread waits for the task that was first, then clears them all and wakes the thread.
void tst_CoreTaskThread::clearWhileWaitingForALaterTask()
{
    CoreTaskThread thread;
    std::atomic<int> runs = 0;
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 40; ++i)
            thread.Post([&] { ++runs; }, 60000 - i);
        thread.Clear();
        thread.Post([&] { ++runs; });
        QVERIFY(thread.WaitUntilIdle(5000));
    }
    QCOMPARE(runs.load(), 200);
}

QTEST_GUILESS_MAIN(tst_CoreTaskThread)
#include "tst_coretaskthread.moc"
