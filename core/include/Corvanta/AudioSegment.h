#pragma once

#include <cstdint>

namespace Corvanta {

// One block of a stream's sound as the room engine delivers it to its delegate's audio-sample callback;
// the data belongs to the caller and lives only for the call.
struct AudioSegment {
    const uint8_t *data = nullptr;
    int32_t sampleCount = 0;
    int32_t sampleRate = 0;
    uint64_t channelCount = 0;
    uint64_t bytesPerSample = 0;
    int64_t timestamp = 0;
};

} // namespace Corvanta
