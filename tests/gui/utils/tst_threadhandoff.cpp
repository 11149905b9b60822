#include "utils/ThreadBoundObject.h"
#include "utils/ThreadHandOff.h"

#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A Qt object that says on which thread it ended.
class Recorder : public QObject {
public:
    explicit Recorder(std::atomic<QThread *> &endedOn) : endedOn(endedOn) {}
    ~Recorder() override { endedOn = QThread::currentThread(); }

private:
    std::atomic<QThread *> &endedOn;
};

} // namespace

class TestThreadHandOff : public QObject {
    Q_OBJECT
private slots:
    void runsOnTheContextsThreadInOrder();
    void dropsWorkWhoseContextIsGone();
    void laterWaitsForTheEventLoopOnTheSameThread();
    void lastReferenceOnAnotherThreadEndsObjectOnItsOwn();
};

void TestThreadHandOff::runsOnTheContextsThreadInOrder()
{
    QObject context;
    std::vector<int> order;
    std::atomic<bool> elsewhere = false;
    std::thread sender([&] {
        for (int i = 0; i < 100; ++i)
            RunOnThreadOf(&context, [&, i] {
                elsewhere = elsewhere || QThread::currentThread() != context.thread();
                order.push_back(i);
            });
    });
    sender.join();
    QTRY_COMPARE(order.size(), size_t(100));
    QVERIFY(!elsewhere);
    QVERIFY(std::is_sorted(order.begin(), order.end()));
}

void TestThreadHandOff::dropsWorkWhoseContextIsGone()
{
    auto context = std::make_unique<QObject>();
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watched = held;
    bool ran = false;
    std::thread sender([&, held = std::move(held)]() mutable {
        RunOnThreadOf(context.get(), [&ran, held = std::move(held)] { ran = true; });
    });
    sender.join();
    context.reset();
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    // What the work held is released with it.
    QVERIFY(watched.expired());
}

void TestThreadHandOff::laterWaitsForTheEventLoopOnTheSameThread()
{
    QObject context;
    int ran = 0;
    RunOnThreadOf(&context, [&] { ++ran; });
    QCOMPARE(ran, 1);
    RunOnThreadOf(&context, [&] { ++ran; }, HandOffTiming::Later);
    QCOMPARE(ran, 1);
    QTRY_COMPARE(ran, 2);
}

void TestThreadHandOff::lastReferenceOnAnotherThreadEndsObjectOnItsOwn()
{
    std::atomic<QThread *> endedOn = nullptr;
    auto object = MakeThreadBound<Recorder>(endedOn);
    std::thread dropper([object = std::move(object)]() mutable { object.reset(); });
    dropper.join();
    QTRY_VERIFY(endedOn.load());
    QCOMPARE(endedOn.load(), QThread::currentThread());

    // Dropped on its own thread, it ends at once.
    endedOn = nullptr;
    MakeThreadBound<Recorder>(endedOn).reset();
    QCOMPARE(endedOn.load(), QThread::currentThread());
}

QTEST_MAIN(TestThreadHandOff)
#include "tst_threadhandoff.moc"
