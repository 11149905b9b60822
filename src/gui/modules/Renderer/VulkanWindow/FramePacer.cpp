/*
 * Measures each stream's recent picture intervals and, from the fastest one and the last frame's
 * start, works out how long a new picture may wait for a frame.
 */
#include "modules/Renderer/VulkanWindow/FramePacer.h"

#include <algorithm>
#include <functional>

FramePacer::Duration FramePacer::History::Interval() const
{
    if (count == 0)
        return Duration::zero();
    // The count runs on past the array's size, so it is capped here; until the ring is full only
    // its written slots are compared.
    return *std::min_element(intervals.begin(), intervals.begin() + std::min(count, Intervals));
}

FramePacer::Duration FramePacer::PictureArrived(Stream stream, Time now)
{
    auto [entry, added] = streams.try_emplace(stream);
    History &history = entry->second;
    if (!added && now > history.last) {
        history.intervals[history.count % Intervals] = now - history.last;
        ++history.count;
    }
    history.last = now;
    const Stream fastest = Fastest(now);
    if (history.count == 0 || !lastFrame || !fastest || fastest == stream)
        return Duration::zero();
    const Duration interval = streams.at(fastest).Interval();
    // With a fastest interval of 20 ms and a last frame 10 ms ago, the wait is 25 - 10 = 15 ms; a
    // deadline already past gives zero.
    return std::max(*lastFrame + std::min(interval + interval / 4, LongestWait) - now, Duration::zero());
}

void FramePacer::FrameStarted(Time now)
{
    lastFrame = now;
}

void FramePacer::Forget(Stream stream)
{
    streams.erase(stream);
}

FramePacer::Stream FramePacer::Fastest(Time now) const
{
    Stream fastest = nullptr;
    Duration shortest = Duration::zero();
    for (const auto &[stream, history] : streams) {
        const Duration interval = history.Interval();
        // A stream whose rate is not known yet leaves the pace to the others.
        if (interval <= Duration::zero() || now - history.last > interval * StoppedAfterIntervals)
            continue;
        if (!fastest || interval < shortest || (interval == shortest && std::less<>()(stream, fastest))) {
            fastest = stream;
            shortest = interval;
        }
    }
    return fastest;
}
