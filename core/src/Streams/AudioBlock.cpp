/*
 * Makes silent blocks and applies a gain to samples in place.
 */
#include "Streams/AudioBlock.h"

#include <algorithm>
#include <cmath>

namespace Corvanta {

AudioBlock AudioBlock::Silence(int64_t frames, int32_t sampleRate, int32_t channels, int64_t timestampUs)
{
    AudioBlock block;
    block.samples.assign(static_cast<size_t>(frames > 0 ? frames * channels : 0), 0);
    block.sampleRate = sampleRate;
    block.channels = channels;
    block.timestampUs = timestampUs;
    return block;
}

void AudioBlock::Scale(double gain)
{
    if (gain == 1.0)
        return;
    // Clipping before the cast keeps loud samples from wrapping: 30000 at a gain of 2 gives 60000,
    // stored as 32767.
    for (int16_t &sample : samples)
        sample = static_cast<int16_t>(std::clamp<long>(std::lround(sample * gain), -32768, 32767));
}

} // namespace Corvanta
