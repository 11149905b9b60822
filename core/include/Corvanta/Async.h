#pragma once

#include <QException>
#include <QFuture>
#include <QPromise>
#include <QRunnable>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QObject;
class QThreadPool;

// The one way the core answers asynchronously: the work runs on a thread of the core's own pool, and
// its result or exception finishes the future there. The wait for the service is the back end's.
namespace Corvanta::Async {

QThreadPool *CoreThreadPool();

template<typename T>
QFuture<T> MakeReadyFuture(T value)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

inline QFuture<void> MakeReadyFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

template<typename T, typename E>
QFuture<T> MakeFailedFuture(const E &exception)
{
    QPromise<T> promise;
    promise.start();
    promise.setException(exception);
    promise.finish();
    return promise.future();
}

namespace Detail {
void Start(std::function<void()> task);
// A Qt object of `context`'s thread that only the release of its last reference destroys, on that
// thread.
std::shared_ptr<QObject> MakeStandIn(QObject *context);
} // namespace Detail

template<typename Fn>
auto Run(Fn fn) -> QFuture<std::invoke_result_t<Fn>>
{
    using T = std::invoke_result_t<Fn>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    Detail::Start([promise, fn = std::move(fn)]() mutable {
        try {
            if constexpr (std::is_void_v<T>)
                fn();
            else
                promise->addResult(fn());
        } catch (const QException &exception) {
            promise->setException(exception);
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

// `future`'s outcome (its results, its failure or its cancellation), reported on the thread `context`
// lives on. A continuation that another thread's future hands to a context goes through it, most
// often by way of ThenOnThreadOf below. Qt 6.4's then(context, ...) checks the context
// on the thread that finishes the future and posts to it from there, which races with the context's
// destruction on its own thread: a post that lands after the destructor took the object's waiting
// events leaves one for a freed object. Here that thread posts to a stand-in that lives as long as the
// post needs it, and the future the continuation waits for finishes on the context's own thread,
// where Qt checks the context without a race and drops the continuation of a context that is gone.
template<typename T>
QFuture<T> FinishedOnThreadOf(QObject *context, QFuture<T> future)
{
    auto standIn = Detail::MakeStandIn(context);
    QObject *receiver = standIn.get();
    return future.then(receiver, [standIn = std::move(standIn)](const QFuture<T> &finished) { return finished; })
        .unwrap();
}

// `continuation` run on the thread `context` lives on with `future`'s result, as then(context, ...)
// runs it, whichever thread finishes `future`; dropped (the returned future cancelled) when the
// context is gone by then. The one way to continue a future on a context's thread: a then(context,
// ...) straight on another thread's future races with the context's destruction (see above).
template<typename T, typename Continuation>
auto ThenOnThreadOf(QObject *context, QFuture<T> future, Continuation &&continuation)
{
    return FinishedOnThreadOf(context, std::move(future)).then(context, std::forward<Continuation>(continuation));
}

} // namespace Corvanta::Async
