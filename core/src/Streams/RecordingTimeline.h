#pragma once

#include <cstdint>

namespace Corvanta {

// When each block read of a microphone was recorded. A read is known only to end no later than the moment
// it is read, and a source hands over what it recorded as it pleases: one of a fixed latency hands over
// seconds at once, and one such stretch may be read in two parts a few milliseconds apart, each of which
// looks as if it had just ended. So a block follows the one before without a break, as the recording
// does, for as long as that puts it no earlier than the longest block the source handed over explains and
// hardly later than its reading allows; beyond that (the source stopped, lost sound, or its clock ran
// away) the block starts afresh, as ending when it was read.
class RecordingTimeline {
public:
    // The time of the block's first frame, in the clock of `readUs`, the moment it was read. A block of
    // another rate than the one before starts afresh.
    int64_t Stamp(int64_t frames, int32_t sampleRate, int64_t readUs);

private:
    // Where the recording last started afresh, and the frames since.
    bool anchored = false;
    int64_t anchorUs = 0;
    int64_t framesSinceAnchor = 0;
    int32_t rate = 0;
    // The longest block read so far: how much older than its reading a block's start may be.
    int64_t longestUs = 0;
};

} // namespace Corvanta
