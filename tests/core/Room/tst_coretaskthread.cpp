// The core's task thread: order of due times, clearing, a clear while the thread waits for a later
// task (the thread must not read the task it was waiting for once that task is gone), and a clear while
// a task runs (whoever clears may free what the task uses once the clear returns).
#include "Room/CoreTaskThread.h"

#include <QTest>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

using Corvanta::CoreTaskThread;

class tst_CoreTaskThread : public QObject {
    Q_OBJECT

private slots:
    void tasksRunInTheOrderOfTheirDueTimes();
    void clearDropsWhatHasNotStarted();
    void clearWhileWaitingForALaterTask();
    void clearReturnsOnceTheRunningTaskHasEnded();
    void clearFromATaskOfTheThreadItself();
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

// The task stays blocked until the clear has had a chance to return: a clear that does not wait for it
// returns then and fails the test. A clear that waits is still waiting when the chance is over, which can
// only make the test pass late, never fail.
void tst_CoreTaskThread::clearReturnsOnceTheRunningTaskHasEnded()
{
    CoreTaskThread thread;
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> ended = false;
    thread.Post([&, go = release.get_future().share()] {
        started.set_value();
        go.wait();
        ended = true;
    });
    started.get_future().wait();
    std::atomic<bool> endedWhenClearReturned = false;
    auto clearing = std::async(std::launch::async, [&] {
        thread.Clear();
        endedWhenClearReturned = ended.load();
    });
    const bool returnedWhileTaskRan = clearing.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
    release.set_value();
    clearing.get();
    QVERIFY(!returnedWhileTaskRan);
    QVERIFY(endedWhenClearReturned.load());
}

void tst_CoreTaskThread::clearFromATaskOfTheThreadItself()
{
    CoreTaskThread thread;
    std::atomic<int> runs = 0;
    thread.Post([&] { runs += 10; }, 60000);
    thread.Post([&] {
        thread.Clear();
        ++runs;
    });
    QVERIFY(thread.WaitUntilIdle(5000));
    QCOMPARE(runs.load(), 1);
}

QTEST_GUILESS_MAIN(tst_CoreTaskThread)
#include "tst_coretaskthread.moc"
