#include "utils/SerialTasks.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <vector>

namespace {

// The tasks report through a standard semaphore rather than Qt's: its hand-over is made of atomics the
// race checker sees, so a test's locals are known to be done with before the next test reuses the stack.
using Signal = std::counting_semaphore<>;

bool Await(Signal &signal, int count)
{
    for (int i = 0; i < count; ++i)
        if (!signal.try_acquire_for(std::chrono::seconds(10)))
            return false;
    return true;
}

} // namespace

class TestSerialTasks : public QObject {
    Q_OBJECT
private slots:
    void runsOneAtATimeInOrder();
    void aThrowingTaskLeavesTheQueueRunning();
    void waitingTasksRunAfterTheQueueIsGone();
};

// Each task would overlap the next if the queue let two run at once: it is still inside while the next
// one is handed in from this thread.
void TestSerialTasks::runsOneAtATimeInOrder()
{
    SerialTasks tasks;
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> inside = 0;
    std::atomic<bool> overlapped = false;
    Signal done(0);
    constexpr int count = 50;
    for (int i = 0; i < count; ++i)
        tasks.Enqueue([&, i] {
            if (inside.fetch_add(1) != 0)
                overlapped = true;
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            inside.fetch_sub(1);
            done.release();
        });
    QVERIFY(Await(done, count));
    QVERIFY(!overlapped);
    std::lock_guard lock(mutex);
    QCOMPARE(order.size(), size_t(count));
    for (int i = 0; i < count; ++i)
        QCOMPARE(order[i], i);
}

void TestSerialTasks::aThrowingTaskLeavesTheQueueRunning()
{
    SerialTasks tasks;
    Signal done(0);
    std::atomic<bool> ranAfter = false;
    tasks.Enqueue([] { throw std::runtime_error("lost"); });
    tasks.Enqueue({});
    tasks.Enqueue([&] {
        ranAfter = true;
        done.release();
    });
    QVERIFY(Await(done, 1));
    QVERIFY(ranAfter);
}

// The first task holds the queue's drain until the owner is gone; the task behind it runs all the same.
void TestSerialTasks::waitingTasksRunAfterTheQueueIsGone()
{
    Signal release(0);
    Signal done(0);
    auto kept = std::make_shared<int>(7);
    std::weak_ptr<int> watched = kept;
    std::atomic<int> seen = 0;
    {
        SerialTasks tasks;
        tasks.Enqueue([&] { release.acquire(); });
        tasks.Enqueue([&, kept = std::move(kept)] {
            seen = *kept;
            done.release();
        });
    }
    release.release();
    QVERIFY(Await(done, 1));
    QCOMPARE(seen.load(), 7);
    // The task and what it held go once it has run.
    QTRY_VERIFY(watched.expired());
}

QTEST_GUILESS_MAIN(TestSerialTasks)
#include "tst_serialtasks.moc"
