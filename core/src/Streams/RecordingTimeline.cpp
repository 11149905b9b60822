#include "Streams/RecordingTimeline.h"

#include <algorithm>

namespace Corvanta {
namespace {

// What the reads' own timing adds either way: a late wake-up of the audio thread, a clock apart.
constexpr int64_t ReadSlackUs = 20000;

} // namespace

int64_t RecordingTimeline::Stamp(int64_t frames, int32_t sampleRate, int64_t readUs)
{
    if (sampleRate <= 0 || frames <= 0)
        return readUs;
    if (sampleRate != rate) {
        rate = sampleRate;
        anchored = false;
    }
    const int64_t durationUs = frames * 1000000 / sampleRate;
    longestUs = std::max(longestUs, durationUs);
    // The newest frame was recorded by the time it was read, at the latest.
    const int64_t latestUs = readUs - durationUs;
    // Counted from the start in frames, so that no rounding of a block's length adds up.
    const int64_t nextUs = anchorUs + framesSinceAnchor * 1000000 / rate;
    // A block that follows the last may start as much earlier than its reading allows as the longest
    // block explains, and a little later (the source's clock a little faster than this one's).
    const bool follows = anchored && nextUs >= latestUs - longestUs - ReadSlackUs && nextUs <= latestUs + ReadSlackUs;
    if (!follows) {
        anchored = true;
        anchorUs = latestUs;
        framesSinceAnchor = 0;
    }
    const int64_t startUs = anchorUs + framesSinceAnchor * 1000000 / rate;
    framesSinceAnchor += frames;
    return startUs;
}

} // namespace Corvanta
