/*
 * Keeps a small state machine that BeginOpen, EndOpen and BeginRead move along and ShouldInterrupt
 * checks against the clock. The first time-out hit is stored as text and stays until the next
 * BeginOpen.
 */
#include "Media/MediaTimeouts.h"

#include <algorithm>
#include <atomic>

namespace Corvanta {
namespace {

// Shared by all instances and atomic, so one thread can move the clock while others read it.
std::atomic<int64_t> clockOffsetMs{0};

std::string SecondsText(std::chrono::seconds seconds)
{
    return std::to_string(seconds.count()) + " s";
}

} // namespace

MediaTimeouts::Clock::time_point MediaTimeouts::Now()
{
    return Clock::now() + std::chrono::milliseconds(clockOffsetMs.load());
}

void MediaTimeouts::AdvanceClockForTesting(std::chrono::milliseconds step)
{
    clockOffsetMs += step.count();
}

void MediaTimeouts::BeginOpen()
{
    phase = Phase::Connecting;
    openStarted = lastProgress = readStarted = Now();
    // No real byte count equals -1, so the first check counts as progress.
    lastBytes = -1;
    failure.clear();
}

void MediaTimeouts::EndOpen()
{
    phase = Phase::Reading;
}

void MediaTimeouts::BeginRead()
{
    readStarted = Now();
}

bool MediaTimeouts::ShouldInterrupt(bool answered, int64_t bytesRead)
{
    // Once failed, every further wait ends at once.
    if (!failure.empty())
        return true;
    if (phase == Phase::Idle)
        return false;
    const auto now = Now();
    if (phase == Phase::Connecting && answered) {
        phase = Phase::Opening;
        lastProgress = now;
    }
    if (bytesRead != lastBytes) {
        lastBytes = bytesRead;
        lastProgress = now;
    }
    if (phase == Phase::Connecting) {
        // Bytes alone do not extend this limit; only answered leaves the phase.
        if (now - openStarted > ConnectionTimeout)
            failure = "connection time-out: no answer within " + SecondsText(ConnectionTimeout);
    } else if (now - std::max(lastProgress, readStarted) > StallTimeout) {
        failure = "stall time-out: no data for " + SecondsText(StallTimeout);
    } else if (phase == Phase::Opening && now - openStarted > OpenTimeout) {
        failure = "open time-out: not readable within " + SecondsText(OpenTimeout);
    }
    return !failure.empty();
}

} // namespace Corvanta
