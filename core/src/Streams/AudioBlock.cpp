#include "Streams/AudioBlock.h"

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

} // namespace Corvanta
