#include "modules/Renderer/VulkanWindow/FramePacer.h"

#include <algorithm>
#include <functional>

FramePacer::Duration FramePacer::Source::Interval() const
{
    if (count == 0)
        return Duration::zero();
    return *std::min_element(intervals.begin(), intervals.begin() + std::min(count, Intervals));
}

FramePacer::Duration FramePacer::PictureArrived(const void *source, Time now)
{
    auto [entry, added] = sources.try_emplace(source);
    Source &stream = entry->second;
    if (!added && now > stream.last) {
        stream.intervals[stream.count % Intervals] = now - stream.last;
        ++stream.count;
    }
    stream.last = now;
    const void *fastest = Fastest(now);
    if (stream.count == 0 || !lastFrame || !fastest || fastest == source)
        return Duration::zero();
    const Duration interval = sources.at(fastest).Interval();
    return std::max(*lastFrame + interval + interval / 4 - now, Duration::zero());
}

void FramePacer::FrameStarted(Time now)
{
    lastFrame = now;
}

void FramePacer::Forget(const void *source)
{
    sources.erase(source);
}

FramePacer::Duration FramePacer::MinimumInterval(Time now) const
{
    const void *fastest = Fastest(now);
    return fastest ? sources.at(fastest).Interval() : Duration::zero();
}

const void *FramePacer::Fastest(Time now) const
{
    const void *fastest = nullptr;
    Duration shortest = Duration::zero();
    for (const auto &[source, stream] : sources) {
        const Duration interval = stream.Interval();
        // A stream whose rate is not known yet leaves the pace to the others.
        if (interval <= Duration::zero() || now - stream.last > interval * StoppedAfterIntervals)
            continue;
        if (!fastest || interval < shortest || (interval == shortest && std::less<>()(source, fastest))) {
            fastest = source;
            shortest = interval;
        }
    }
    return fastest;
}
