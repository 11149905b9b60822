#pragma once

#include <cstdint>
#include <vector>

// A measured rate of events per second and the steady-clock time (ns) of the latest event counted;
// {0, 0} until two events were seen within the window.
struct RateMeasurement {
    float rate = 0;
    int64_t timestamp = 0;

    friend bool operator==(const RateMeasurement &, const RateMeasurement &) = default;
};

// Counts events over the last 10 seconds. Not thread-safe: one owner ticks it.
class RateMeter {
public:
    static constexpr int64_t WindowNs = 10'000'000'000;

    RateMeasurement Tick();
    // For tests: the same with a given time instead of the steady clock.
    RateMeasurement Tick(int64_t nowNs);

private:
    std::vector<int64_t> timestamps;
};
