#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvanta {

// A stretch of sound as the core carries it from its sources to the engines, the meters and the
// speaker: interleaved signed 16-bit samples (the audio-sample callback's sample format 1), frame by
// frame, each frame holding one sample per channel.
struct AudioBlock {
    std::vector<int16_t> samples;
    int32_t sampleRate = 48000;
    int32_t channels = 2;
    // Where the block's first frame lies on its source's clock, in microseconds: a file's position,
    // a microphone's capture time.
    int64_t timestampUs = 0;

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    int64_t DurationUs() const { return sampleRate > 0 ? Frames() * 1000000 / sampleRate : 0; }
    // The same stretch of silence.
    static AudioBlock Silence(int64_t frames, int32_t sampleRate, int32_t channels, int64_t timestampUs);
    // Every sample times `gain`, rounded and clipped to 16 bits; a gain of 1 leaves the block as it is.
    void Scale(double gain);
};

using AudioBlockSink = std::function<void(const AudioBlock &block)>;

// Where a stream's sound comes from: a microphone, a file on its timeline. Start delivers the blocks
// to the sink on a thread of the source's own until Stop, after whose return the sink is not called
// again. Neither may be called from within the sink.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void Start(AudioBlockSink sink) = 0;
    virtual void Stop() = 0;
};

} // namespace Corvanta
