#pragma once

#include "Corvanta/Backend/ConnectivityStats.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace Corvanta::Demo {

// The local connection's figures as the demo room measures them: the pictures its streams really
// carried since the previous measurement, at the size an encoder would have sent them, over the time
// that passed.
class LocalConnectionMeter {
public:
    using Clock = std::chrono::steady_clock;

    // Any thread: one picture of that size went out to the room or came in from it.
    void CountSent(int32_t width, int32_t height);
    void CountReceived(int32_t width, int32_t height);

    // The engine's thread only, like Measure.
    void Restart(Clock::time_point now);
    // The rates since the previous measurement (or Restart), which this one then starts from; no
    // time passed yet gives no rates (-1) and keeps counting.
    Backend::ConnectivityStats Measure(Clock::time_point now, int roundTripMs);

private:
    std::atomic<int64_t> sentBits = 0;
    std::atomic<int64_t> receivedBits = 0;
    Clock::time_point since;
    std::clock_t processCpuSince = 0;
    int64_t systemBusySince = 0;
    int64_t systemTotalSince = 0;
};

} // namespace Corvanta::Demo
