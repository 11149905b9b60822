/*
 * Drives a LoadableState<int> with futures that succeed, fail, are cancelled or end empty, and
 * checks its state, value, error text and the exact order of its signals. A SignalLog attached to
 * the state records the signals, and DeliverOutcomes turns the event loop so that a finished
 * future is reported. In the recorded entries 0 stands for idle, 1 for loading, 2 for error and 3
 * for loaded, so renumbering the enum breaks the expected lists. Where a log is attached matters,
 * as it misses all that was signalled before.
 */
#include "utils/LoadableState.h"

#include "LogCapture.h"

#include <Corvanta/Async.h>
#include <Corvanta/Exceptions.h>

#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <optional>
#include <stdexcept>

// Lets whole futures be rows of the table in failuresEndInError_data.
Q_DECLARE_METATYPE(QFuture<int>)

namespace {

using State = LoadableStateBase::State;

// Every signal of one state, in the order it came, with the state it left behind.
class SignalLog {
public:
    // The connections last as long as the state and hold this log's address. The state must
    // therefore signal nothing once the log is gone, and a copy of the log would record nothing.
    explicit SignalLog(LoadableStateBase &state)
    {
        QObject::connect(&state, &LoadableStateBase::StateChanged, &state,
                         [this](State s) { entries << QStringLiteral("State:%1").arg(int(s)); });
        QObject::connect(&state, &LoadableStateBase::IsLoadingChanged, &state,
                         [this] { entries << QStringLiteral("IsLoading"); });
        QObject::connect(&state, &LoadableStateBase::ErrorMessageChanged, &state,
                         [this](const QString &text) { entries << QStringLiteral("Error:") + text; });
        QObject::connect(&state, &LoadableStateBase::ValueLoaded, &state,
                         [this] { entries << QStringLiteral("Value"); });
    }
    // Empties the log as it answers, so that each check sees only what came since the last one.
    QStringList Take() { return std::exchange(entries, {}); }

    QStringList entries;
};

// What a load signals when it starts from a state other than loading. The last entry is the error
// text being cleared, hence nothing after the colon.
const QStringList LoadStarted{"State:1", "IsLoading", "Error:"};

// Lets the watcher's queued reports through; a finished future needs no more than a few turns.
void DeliverOutcomes()
{
    // Enough for futures that are already finished. Work still running on another thread has to be
    // awaited with QTRY_VERIFY instead.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

class TestLoadableState : public QObject {
    Q_OBJECT
private slots:
    void successfulLoadArrivesAfterLoadReturns();
    void secondLoadReplacesThePendingOne();
    void loadAfterFailureKeepsTheEarlierValue();
    void failuresEndInError_data();
    void failuresEndInError();
    void cancelledOrMissingOptionalResets_data();
    void cancelledOrMissingOptionalResets();
    void futureWithoutResultEndsInErrorDespiteEarlierValue();
    void resetDuringLoadStillTakesTheOutcome();
    void setValueWhileLoadedSignalsTheValueOnly();
    void emptyErrorTextKeepsTheState();
    void outcomeFromAnotherThreadArrivesOnTheOwnersThread();
};

void TestLoadableState::successfulLoadArrivesAfterLoadReturns()
{
    LoadableState<int> state;
    SignalLog log(state);
    // The result is there from the start, yet the state is still loading when Load returns, so
    // callers see the same sequence as for a slow future.
    state.Load(Corvanta::Async::MakeReadyFuture(7));
    QCOMPARE(log.Take(), LoadStarted);
    QVERIFY(state.IsLoading());

    DeliverOutcomes();
    QCOMPARE(log.Take(), (QStringList{"State:3", "IsLoading", "Value"}));
    QCOMPARE(state.GetValue(), std::optional<int>(7));
    QVERIFY(state.GetErrorMessage().isEmpty());
}

void TestLoadableState::secondLoadReplacesThePendingOne()
{
    LoadableState<int> state;
    SignalLog log(state);
    QPromise<int> first;
    QPromise<int> second;
    first.start();
    second.start();
    state.Load(first.future());
    state.Load(second.future());
    // The second Load finds the state loading already, so neither the state nor the loading flag
    // is signalled again; only the error text is cleared once more.
    QCOMPARE(log.Take(), (QStringList{"State:1", "IsLoading", "Error:", "Error:"}));

    first.addResult(1);
    first.finish();
    DeliverOutcomes();
    // The first future has its result, but the state no longer listens to it: no signal, and the
    // load still counts as pending.
    QVERIFY(log.Take().isEmpty());
    QVERIFY(state.IsLoading());

    second.addResult(2);
    second.finish();
    DeliverOutcomes();
    QCOMPARE(state.GetValue(), std::optional<int>(2));
    QCOMPARE(state.GetState(), LoadableStateBase::Loaded);
}

void TestLoadableState::loadAfterFailureKeepsTheEarlierValue()
{
    LoadableState<int> state;
    state.SetValue(3);
    state.Load(Corvanta::Async::MakeFailedFuture<int>(Corvanta::Backend::Exception("Nope", "nope")));
    DeliverOutcomes();
    QCOMPARE(state.GetState(), LoadableStateBase::Error);

    SignalLog log(state);
    QPromise<int> pending;
    pending.start();
    state.Load(pending.future());
    QCOMPARE(log.Take(), LoadStarted);
    // Neither the failure nor the new load discards the 3, so there is still a value to show
    // meanwhile.
    QCOMPARE(state.GetValue(), std::optional<int>(3));
}

void TestLoadableState::failuresEndInError_data()
{
    QTest::addColumn<QFuture<int>>("future");
    QTest::addColumn<QString>("text");
    // True only for the exception that is neither a back-end nor an HTTP one: its own text goes to
    // the log, and the user gets the general message.
    QTest::addColumn<bool>("logged");
    using Corvanta::Async::MakeFailedFuture;
    QTest::newRow("back-end description")
        << MakeFailedFuture<int>(Corvanta::Backend::Exception("Wrong password.", "invalid_password", 403))
        << "Wrong password." << false;
    QTest::newRow("HTTP failure")
        << MakeFailedFuture<int>(Corvanta::HTTP::Exception("Timed out", 0)) << "Timed out" << false;
    // An empty description would leave the user with a blank error, so the general text takes its
    // place.
    QTest::newRow("empty back-end description")
        << MakeFailedFuture<int>(Corvanta::Backend::Exception("", "x")) << "Unknown error occurred." << false;
    QTest::newRow("standard exception")
        << MakeFailedFuture<int>(std::make_exception_ptr(std::runtime_error("disk on fire")))
        << "Unknown error occurred." << true;
}

void TestLoadableState::failuresEndInError()
{
    QFETCH(QFuture<int>, future);
    QFETCH(QString, text);
    QFETCH(bool, logged);
    LogCapture logCapture;
    LoadableState<int> state;
    state.Load(future);
    // Attached after Load, so the three signals of the start are missing from the list below; the
    // outcome waits for the event loop.
    SignalLog log(state);
    DeliverOutcomes();

    QCOMPARE(log.Take(), (QStringList{"State:2", "IsLoading", "Error:" + text}));
    QCOMPARE(state.GetErrorMessage(), text);
    QCOMPARE(logCapture.Count(Corvanta::Logger::Error, "Caught exception: disk on fire"), logged ? 1 : 0);
}

void TestLoadableState::cancelledOrMissingOptionalResets_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("empty optional read") << false;
}

void TestLoadableState::cancelledOrMissingOptionalResets()
{
    QFETCH(bool, cancel);
    LoadableState<int> state;
    // An earlier value makes the reset visible: it has to be gone afterwards, unlike after an
    // ordinary failure.
    state.SetValue(5);
    QPromise<int> promise;
    promise.start();
    state.Load(promise.future());
    // Reading an empty optional inside the work ends in std::bad_optional_access, which is treated
    // like a cancellation and not as an error to show.
    if (cancel)
        promise.future().cancel();
    else
        promise.setException(std::make_exception_ptr(std::bad_optional_access()));
    promise.finish();
    SignalLog log(state);
    DeliverOutcomes();

    // The error text is cleared before the state changes here, whereas a failure changes the state
    // first and then sets the text.
    QCOMPARE(log.Take(), (QStringList{"Error:", "State:0", "IsLoading"}));
    QCOMPARE(state.GetValue(), std::nullopt);
    QVERIFY(state.GetErrorMessage().isEmpty());
}

void TestLoadableState::futureWithoutResultEndsInErrorDespiteEarlierValue()
{
    LoadableState<int> state;
    state.SetValue(5);
    QPromise<int> promise;
    promise.start();
    state.Load(promise.future());
    // Finished with no result, no exception and no cancellation. The 5 from before must not be
    // passed off as the outcome of this load.
    promise.finish();
    DeliverOutcomes();

    QCOMPARE(state.GetState(), LoadableStateBase::Error);
    QCOMPARE(state.GetErrorMessage(), QStringLiteral("Unknown error occurred."));
}

void TestLoadableState::resetDuringLoadStillTakesTheOutcome()
{
    LoadableState<int> state;
    QPromise<int> promise;
    promise.start();
    state.Load(promise.future());
    // Reset returns the state to idle but does not let go of the future, so the 9 that comes later
    // still takes it to loaded.
    state.Reset();
    QCOMPARE(state.GetState(), LoadableStateBase::Idle);

    promise.addResult(9);
    promise.finish();
    DeliverOutcomes();
    QCOMPARE(state.GetState(), LoadableStateBase::Loaded);
    QCOMPARE(state.GetValue(), std::optional<int>(9));
}

void TestLoadableState::setValueWhileLoadedSignalsTheValueOnly()
{
    LoadableState<int> state;
    state.SetValue(1);
    SignalLog log(state);
    state.SetValue(2);
    // The state stays loaded and the loading flag stays off, so only the new value is worth a
    // signal.
    QCOMPARE(log.Take(), QStringList{"Value"});
}

void TestLoadableState::emptyErrorTextKeepsTheState()
{
    LoadableState<int> state;
    QPromise<int> promise;
    promise.start();
    state.Load(promise.future());
    // Clearing the text is no failure and must not end the load that is running; only a text with
    // content moves the state to error.
    state.SetErrorMessage(QString());
    QCOMPARE(state.GetState(), LoadableStateBase::Loading);

    state.SetErrorMessage(QStringLiteral("Please enter a valid email address."));
    QCOMPARE(state.GetState(), LoadableStateBase::Error);
}

void TestLoadableState::outcomeFromAnotherThreadArrivesOnTheOwnersThread()
{
    LoadableState<int> state;
    QThread *seenOn = nullptr;
    connect(&state, &LoadableStateBase::ValueLoaded, this, [&] { seenOn = QThread::currentThread(); });
    // The outcome may arrive before Load attaches to the future, and then inside the call.
    state.Load(Corvanta::Async::Run([] { return 4; }));
    // The value takes as long as the other thread needs, so the fixed number of turns in
    // DeliverOutcomes would not do.
    QTRY_VERIFY(state.GetValue().has_value());
    QCOMPARE(seenOn, QThread::currentThread());
    QCOMPARE(state.GetValue(), std::optional<int>(4));
}

// Provides an application object without a GUI, which is enough for the event loop that these
// tests turn.
QTEST_GUILESS_MAIN(TestLoadableState)
#include "tst_loadablestate.moc"
