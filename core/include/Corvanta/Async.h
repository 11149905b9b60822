#pragma once

#include <QException>
#include <QFuture>
#include <QPromise>
#include <QRunnable>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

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

} // namespace Corvanta::Async
