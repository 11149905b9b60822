#pragma once

#include <QPromise>

// Qt 6.4 runs a future's continuation again when its promise is finished a second time (on moved-from
// state: a crash). Where two events may each end a promise (a match and a time-out, a repeated notice),
// the first finishes it and the others change nothing. The promise's own thread only: the check and
// the finish are not one step.
template<typename T>
void FinishOnce(QPromise<T> &promise)
{
    if (!promise.future().isFinished())
        promise.finish();
}

template<typename T>
void FinishOnceWith(QPromise<T> &promise, const T &result)
{
    if (!promise.future().isFinished() && promise.addResult(result))
        promise.finish();
}
