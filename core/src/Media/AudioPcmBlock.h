#pragma once

#include <cstdint>

namespace Corvanta {

// A block of sound as sources hand it to what publishes or plays it: interleaved signed 16-bit samples,
// `frameCount` of them per channel, starting at `timestampUs` (microseconds on the source's own clock).
// The samples belong to the caller and are read only during the call that receives the block.
struct AudioPcmBlock {
    const int16_t *samples = nullptr;
    int32_t frameCount = 0;
    int32_t sampleRate = 0;
    int32_t channelCount = 0;
    int64_t timestampUs = 0;
};

} // namespace Corvanta
