/*
 * Checks a bounded frame queue: pushing past its capacity lets the oldest item go, Pop waits for
 * an item or for the close, and a closed queue neither keeps nor takes anything. Shared pointers
 * serve as items where a test must see when the queue releases one, and real threads run wherever
 * Pop may have to wait.
 */
#include "modules/Renderer/Frames/FrameQueue.h"

#include <QTest>

#include <thread>

class TestFrameQueue : public QObject {
    Q_OBJECT
private slots:
    void fullQueueDropsItsOldest_data();
    void fullQueueDropsItsOldest();
    void popWaitsForAProducer();
    void closingEndsEveryWait();
    void closedQueueGivesNothing();
};

void TestFrameQueue::fullQueueDropsItsOldest_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("pushed");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("input queue, three in") << 2 << 3 << QList<int>{2, 3};
    QTest::newRow("output queue, four in") << 3 << 4 << QList<int>{2, 3, 4};
    QTest::newRow("not full") << 3 << 2 << QList<int>{1, 2};
}

void TestFrameQueue::fullQueueDropsItsOldest()
{
    QFETCH(int, capacity);
    QFETCH(int, pushed);
    QFETCH(QList<int>, left);
    FrameQueue<std::shared_ptr<int>> queue(capacity);
    std::weak_ptr<int> first;
    for (int i = 1; i <= pushed; ++i) {
        // Moved into the queue below, so the queue is the only owner and the weak pointer expires
        // as soon as the item is dropped.
        auto item = std::make_shared<int>(i);
        if (i == 1)
            first = item;
        queue.Push(std::move(item));
    }
    QCOMPARE(first.expired(), pushed > capacity);
    QList<int> popped;
    while (auto item = queue.TryPop())
        popped.append(**item);
    QCOMPARE(popped, left);
}

void TestFrameQueue::popWaitsForAProducer()
{
    FrameQueue<int> queue(2);
    std::thread producer([&] { queue.Push(7); });
    const auto item = queue.Pop();
    producer.join();
    QVERIFY(item);
    QCOMPARE(*item, 7);
}

// A worker asleep in Pop, or about to be, comes back once the queue closes, with nothing.
void TestFrameQueue::closingEndsEveryWait()
{
    FrameQueue<int> queue(2);
    // Starts with a value, so that an empty result can only have come from Pop.
    std::optional<int> popped = 1;
    std::thread consumer([&] { popped = queue.Pop(); });
    queue.Close();
    consumer.join();
    QVERIFY(!popped);
}

void TestFrameQueue::closedQueueGivesNothing()
{
    FrameQueue<std::shared_ptr<int>> queue(2);
    auto queued = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = queued;
    queue.Push(std::move(queued));
    queue.Close();
    // Closing itself releases what was queued; no Pop is needed for it.
    QVERIFY(watch.expired());
    queue.Push(std::make_shared<int>(2));
    QCOMPARE(queue.Size(), size_t(0));
    QVERIFY(!queue.Pop());
    QVERIFY(!queue.TryPop());
}

QTEST_GUILESS_MAIN(TestFrameQueue)
#include "tst_framequeue.moc"
