/*
 * Measures a rate over a sliding window: a Tick adds its time, drops stamps older than WindowNs
 * and divides the intervals left by their span.
 */
#include "Corvanta/RateMeter.h"

#include <algorithm>
#include <chrono>

RateMeasurement RateMeter::Tick()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return Tick(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

RateMeasurement RateMeter::Tick(int64_t nowNs)
{
    timestamps.push_back(nowNs);
    // Needs stamps in ascending order. The stamp just added has age 0, so one is found.
    const auto firstKept = std::find_if(timestamps.begin(), timestamps.end(),
                                        [nowNs](int64_t stamp) { return nowNs - stamp <= WindowNs; });
    timestamps.erase(timestamps.begin(), firstKept);
    if (timestamps.size() < 2)
        return {};
    // Stamps closer than a millisecond give no span to divide by: report nothing until they spread.
    const int64_t spanMs = (timestamps.back() - timestamps.front()) / 1'000'000;
    if (spanMs <= 0)
        return {};
    // N stamps enclose N - 1 intervals: 61 stamps over 1000 ms give 60.
    return {static_cast<float>(static_cast<double>(timestamps.size() - 1) * 1000.0 / static_cast<double>(spanMs)),
            nowNs};
}
