/*
 * Checks that work, the last reference to an object and the outcome of a future reach the thread
 * of the object they are meant for, and that work and continuations are dropped once that object
 * is gone. The main thread plays the receiving side and short-lived standard threads the sending
 * side. A sender is joined before the checks begin, and what it queued runs only when the main
 * thread turns its event loop, in processEvents or in the QTRY macros.
 */
#include "utils/ThreadBoundObject.h"
#include "utils/ThreadHandOff.h"

#include <QPromise>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A Qt object that says on which thread it ended.
class Recorder : public QObject {
public:
    // Keeps a reference, so the atomic has to outlive the recorder, which may end later than the
    // code that dropped it.
    explicit Recorder(std::atomic<QThread *> &endedOn) : endedOn(endedOn) {}
    ~Recorder() override { endedOn = QThread::currentThread(); }

private:
    std::atomic<QThread *> &endedOn;
};

// Counts the queued calls Qt delivers to the object it watches.
class QueuedCallCounter : public QObject {
public:
    // Qt calls an event filter only if it lives on the same thread as the object it watches, so
    // the counter has to be made on the context's thread.
    explicit QueuedCallCounter(QObject &watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt delivers a queued call as an event of this type, so direct calls are not counted.
        if (event->type() == QEvent::MetaCall)
            ++count;
        // False lets the event go on to the watched object, so counting does not change what is
        // delivered.
        return false;
    }
};

enum class Outcome { Result, Failure, Cancellation };

// Ends the promise as `outcome` says, on a thread of its own, as the core's threads end its futures.
void EndElsewhere(QPromise<int> &promise, Outcome outcome)
{
    // The join keeps the captured references valid and means that the promise has ended when the
    // function returns. Anything still outstanding is then waiting for the main thread.
    std::thread([&] {
        switch (outcome) {
        case Outcome::Result:
            promise.addResult(42);
            break;
        case Outcome::Failure:
            promise.setException(std::make_exception_ptr(std::runtime_error("refused")));
            break;
        case Outcome::Cancellation:
            promise.future().cancel();
            break;
        }
        // Needed in all three cases: a cancelled or failed promise is not finished by that alone,
        // and a wait for isFinished would run into its time limit.
        promise.finish();
    }).join();
}

} // namespace

class TestThreadHandOff : public QObject {
    Q_OBJECT
private slots:
    void runsOnTheContextsThreadInOrder();
    void dropsWorkWhoseContextIsGone();
    void laterWaitsForTheEventLoopOnTheSameThread();
    void lastReferenceOnAnotherThreadEndsObjectOnItsOwn();
    void finishedOnThreadOfReportsTheOutcomeThere_data();
    void finishedOnThreadOfReportsTheOutcomeThere();
    void finishedOnThreadOfDropsTheContinuationOfAContextGone();
    void thenOnThreadOfContinuesThereOrNotAtAll_data();
    void thenOnThreadOfContinuesThereOrNotAtAll();
};

void TestThreadHandOff::runsOnTheContextsThreadInOrder()
{
    QObject context;
    std::vector<int> order;
    std::atomic<bool> elsewhere = false;
    // The main thread is blocked in join while the calls are handed over, so none can run on the
    // context's thread before QTRY_COMPARE turns the event loop.
    std::thread sender([&] {
        for (int i = 0; i < 100; ++i)
            RunOnThreadOf(&context, [&, i] {
                // Keeps an earlier true, so a single call on the wrong thread is enough to fail
                // the test.
                elsewhere = elsewhere || QThread::currentThread() != context.thread();
                order.push_back(i);
            });
    });
    sender.join();
    QTRY_COMPARE(order.size(), size_t(100));
    QVERIFY(!elsewhere);
    // The numbers were handed over in ascending order by one sender, so sorted entries mean that
    // the order was kept.
    QVERIFY(std::is_sorted(order.begin(), order.end()));
}

void TestThreadHandOff::dropsWorkWhoseContextIsGone()
{
    auto context = std::make_unique<QObject>();
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watched = held;
    bool ran = false;
    // The pointer is moved into the thread and on into the work, which needs the lambda to be
    // mutable. After the join the work is the last possible owner, so `watched` tells whether the
    // work itself has been released.
    std::thread sender([&, held = std::move(held)]() mutable {
        RunOnThreadOf(context.get(), [&ran, held = std::move(held)] { ran = true; });
    });
    sender.join();
    // The context goes after the hand-over but before the event loop turns; processEvents then
    // gives the work its chance to run wrongly.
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
    // On the context's own thread the work has run by the time the call returns. With Later the
    // count stays at 1 after the call and reaches 2 once the event loop turns.
    QCOMPARE(ran, 1);
    RunOnThreadOf(&context, [&] { ++ran; }, HandOffTiming::Later);
    QCOMPARE(ran, 1);
    QTRY_COMPARE(ran, 2);
}

void TestThreadHandOff::lastReferenceOnAnotherThreadEndsObjectOnItsOwn()
{
    std::atomic<QThread *> endedOn = nullptr;
    auto object = MakeThreadBound<Recorder>(endedOn);
    // The object is moved, not copied, since a reference left on the main thread would keep it
    // alive after the reset.
    std::thread dropper([object = std::move(object)]() mutable { object.reset(); });
    dropper.join();
    // The join only shows that the reference was dropped. The object may end later on its own
    // thread, which needs the event loop that this wait turns.
    QTRY_VERIFY(endedOn.load());
    QCOMPARE(endedOn.load(), QThread::currentThread());

    // Dropped on its own thread, it ends at once.
    endedOn = nullptr;
    MakeThreadBound<Recorder>(endedOn).reset();
    QCOMPARE(endedOn.load(), QThread::currentThread());
}

void TestThreadHandOff::finishedOnThreadOfReportsTheOutcomeThere_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("seen");
    QTest::newRow("result") << int(Outcome::Result) << "42";
    QTest::newRow("failure") << int(Outcome::Failure) << "refused";
    // Neither handler runs for a cancelled future, so `taken` stays untouched.
    QTest::newRow("cancellation") << int(Outcome::Cancellation) << "";
}

// The thread that ends the future hands the outcome to the context's thread without posting to the
// context itself, which may be going on its own thread meanwhile.
void TestThreadHandOff::finishedOnThreadOfReportsTheOutcomeThere()
{
    QFETCH(int, outcome);
    QFETCH(QString, seen);
    QObject context;
    QueuedCallCounter queued(context);
    QString taken;
    bool elsewhere = false;
    QPromise<int> promise;
    promise.start();
    const QFuture<int> handed = FinishedOnThreadOf(&context, promise.future());
    // then() is not const, so it is called on a copy, which shares its state with `handed`.
    // `handed` can still be asked for its own outcome below.
    const QFuture<void> chain = QFuture<int>(handed)
                                    .then(&context,
                                          [&](int value) {
                                              elsewhere = QThread::currentThread() != context.thread();
                                              taken = QString::number(value);
                                          })
                                    .onFailed(&context, [&](const std::runtime_error &failure) {
                                        elsewhere = QThread::currentThread() != context.thread();
                                        taken = QString::fromLatin1(failure.what());
                                    });
    EndElsewhere(promise, Outcome(outcome));
    QTRY_VERIFY(chain.isFinished());
    QCOMPARE(taken, seen);
    QVERIFY(!elsewhere);
    // A future that ended with an exception also reads as cancelled, so false is expected for the
    // result alone.
    QCOMPARE(handed.isCanceled(), Outcome(outcome) != Outcome::Result);
    // The counter was in place before the hand-off, so it would have seen any queued call posted
    // to the context.
    QCOMPARE(queued.count, 0);
}

void TestThreadHandOff::finishedOnThreadOfDropsTheContinuationOfAContextGone()
{
    auto context = std::make_unique<QObject>();
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    bool ran = false;
    QPromise<int> promise;
    promise.start();
    const QFuture<void> chain = FinishedOnThreadOf(context.get(), promise.future())
                                    .then(context.get(), [&ran, held = std::move(held)](int) { ran = true; });
    // The context goes while the promise is still open, so the continuation is attached but can no
    // longer run.
    context.reset();
    EndElsewhere(promise, Outcome::Result);
    // The chain still has to finish, as cancelled; otherwise whoever waits for it would wait for
    // good.
    QTRY_VERIFY(chain.isFinished());
    QVERIFY(!ran);
    QVERIFY(chain.isCanceled());
    // What the continuation held is released with it.
    QTRY_VERIFY(watched.expired());
}

void TestThreadHandOff::thenOnThreadOfContinuesThereOrNotAtAll_data()
{
    QTest::addColumn<bool>("contextKept");
    QTest::newRow("context kept") << true;
    QTest::newRow("context gone before the future ends") << false;
}

// One call does both halves: the outcome crosses to the context's thread through a stand-in, and the
// continuation runs there, or not at all once the context is gone.
void TestThreadHandOff::thenOnThreadOfContinuesThereOrNotAtAll()
{
    QFETCH(bool, contextKept);
    auto context = std::make_unique<QObject>();
    QueuedCallCounter queued(*context);
    // Read while the context surely exists, so that the continuation need not go through a pointer
    // that may have been reset.
    QThread *const contextThread = context->thread();
    int taken = 0;
    bool elsewhere = false;
    QPromise<int> promise;
    promise.start();
    const QFuture<int> chain = ThenOnThreadOf(context.get(), promise.future(), [&](int value) {
        elsewhere = QThread::currentThread() != contextThread;
        taken = value;
        // 42 goes in and 43 has to come out of the chain, which shows that it carries the
        // continuation's result and not the future's own.
        return value + 1;
    });
    if (!contextKept)
        context.reset();
    EndElsewhere(promise, Outcome::Result);
    QTRY_VERIFY(chain.isFinished());
    QCOMPARE(chain.isCanceled(), !contextKept);
    QCOMPARE(taken, contextKept ? 42 : 0);
    QVERIFY(!elsewhere);
    if (contextKept) {
        // A cancelled chain holds no result to read, so this is asked only where the context was
        // kept.
        QCOMPARE(chain.result(), 43);
        QCOMPARE(queued.count, 0);
    }
}

QTEST_MAIN(TestThreadHandOff)
#include "tst_threadhandoff.moc"
