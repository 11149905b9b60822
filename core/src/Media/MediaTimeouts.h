#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Corvanta {

// The time-outs of reading a media location over the network, kept apart from the decoding: a
// connection time-out until the server's answer has begun, then a stall time-out for every read that
// waits on the network without a byte coming in, and an overall limit for opening and probing. The
// reader asks ShouldInterrupt whenever its library waits (several times a second while it does).
class MediaTimeouts {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::seconds ConnectionTimeout{10};
    static constexpr std::chrono::seconds StallTimeout{10};
    static constexpr std::chrono::seconds OpenTimeout{30};

    // Opening begins: the connection time-out and the overall limit start.
    void BeginOpen();
    // The location is open and probed: from now on only stalls count.
    void EndOpen();
    // A read begins: a stall counts from here or from the latest byte, whichever is later, so that
    // time spent between reads (playing at the source's own pace) is never taken for a stall.
    void BeginRead();
    // `answered`: the server's answer has begun (the library has opened its input); `bytesRead`: all
    // that came in so far. True when the wait must end; Failure() then says why.
    bool ShouldInterrupt(bool answered, int64_t bytesRead);
    // Empty until a time-out ended a wait, then for the user: "stall time-out: no data for 10 s" …
    const std::string &Failure() const { return failure; }

    // The clock every reader's time-outs follow: the steady clock, plus whatever tests moved it on.
    static Clock::time_point Now();
    static void AdvanceClockForTesting(std::chrono::milliseconds step);

private:
    enum class Phase { Idle, Connecting, Opening, Reading };

    Phase phase = Phase::Idle;
    Clock::time_point openStarted;
    Clock::time_point lastProgress;
    Clock::time_point readStarted;
    int64_t lastBytes = -1;
    std::string failure;
};

} // namespace Corvanta
