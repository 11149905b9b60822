#pragma once

#include <Corvanta/Async.h>

#include <functional>

class QObject;

// Whether work handed over from the context's own thread runs inside the call or after it returns.
enum class HandOffTiming {
    AtOnceWhenOnThread,
    // For work that must not run inside the caller's own call chain (closing the window that asked).
    Later,
};

// The one way work crosses to another thread: runs `work` on the thread `context` lives on, in the
// order each thread handed it over. The context is not kept alive: work for a context that is
// destroyed after the call and before the work runs is dropped (Qt discards the posted call with its
// object, and the work with it). The call itself reads the context, so a core thread's caller stops
// its callbacks before the context goes. The work waits behind a std::mutex, so that the race checker
// sees the hand-over, which Qt's own event-queue lock hides from it.
void RunOnThreadOf(QObject *context, std::function<void()> work,
                   HandOffTiming timing = HandOffTiming::AtOnceWhenOnThread);

// A continuation that another thread's future hands to a context: `ThenOnThreadOf(this, future,
// continuation)` (see Corvanta/Async.h); links chained on its result already run on that thread.
using Corvanta::Async::FinishedOnThreadOf;
using Corvanta::Async::ThenOnThreadOf;
