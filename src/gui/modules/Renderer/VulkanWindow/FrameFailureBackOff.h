#pragma once

#include <chrono>
#include <string>

// How the frame loop meets a failure that comes back frame after frame: each cause is reported once
// (again only when the cause changes), the end of the failure once, and every further attempt waits
// twice as long as the one before, up to a ceiling, so that a window that cannot present neither
// spins nor floods the log. Holds no clock: the caller waits for the delay it is given.
class FrameFailureBackOff {
public:
    using Delay = std::chrono::milliseconds;

    // `first` is one frame at 60 Hz; the ceiling keeps a lasting failure to about one attempt a second.
    explicit FrameFailureBackOff(Delay first = Delay(16), Delay ceiling = Delay(1000));

    struct Step {
        bool report = false; // the cause differs from the one reported last
        Delay wait{0};       // before the next attempt
        int repeats = 0;     // attempts in a row that failed with this cause, this one included
    };
    Step Fail(const std::string &cause);
    // A frame went through. True when that ends a failure, which the caller reports once.
    bool Succeed();

    bool IsFailing() const { return !cause.empty(); }
    const std::string &Cause() const { return cause; }
    int Attempts() const { return attempts; }
    Delay Ceiling() const { return ceiling; }

private:
    Delay first;
    Delay ceiling;
    Delay next{0};
    std::string cause;
    int repeats = 0;
    int attempts = 0;
};
