#include "utils/SerialTasks.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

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
    QSemaphore done;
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
    QVERIFY(done.tryAcquire(count, 10000));
    QVERIFY(!overlapped);
    std::lock_guard lock(mutex);
    QCOMPARE(order.size(), size_t(count));
    for (int i = 0; i < count; ++i)
        QCOMPARE(order[i], i);
}

void TestSerialTasks::aThrowingTaskLeavesTheQueueRunning()
{
    SerialTasks tasks;
    QSemaphore done;
    std::atomic<bool> ranAfter = false;
    tasks.Enqueue([] { throw std::runtime_error("lost"); });
    tasks.Enqueue({});
    tasks.Enqueue([&] {
        ranAfter = true;
        done.release();
    });
    QVERIFY(done.tryAcquire(1, 10000));
    QVERIFY(ranAfter);
}

// The first task holds the queue's drain until the owner is gone; the task behind it runs all the same.
void TestSerialTasks::waitingTasksRunAfterTheQueueIsGone()
{
    QSemaphore release;
    QSemaphore done;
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
    QVERIFY(done.tryAcquire(1, 10000));
    QCOMPARE(seen.load(), 7);
    // The task and what it held go once it has run.
    QTRY_VERIFY(watched.expired());
}

QTEST_GUILESS_MAIN(TestSerialTasks)
#include "tst_serialtasks.moc"
