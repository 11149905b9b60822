#pragma once

#include "Streams/AudioBlock.h"

#include <cstddef>
#include <cstdint>
#include <functional>

struct OpusDecoder;

namespace Corvanta::Janus {

// One received stream's Opus packets decoded straight into the speaker mix's own rate and layout
// (48 kHz, interleaved 16-bit stereo), so that nothing converts them on their way. Sound the jitter
// buffer gave up on is made up when the next packet comes: from that packet's in-band copy of the
// packet before it where it carries one, by the decoder's concealment for the rest. A stretch longer
// than a real loss costs (the sender's time stamps jumped: its line or its sender changed, it paused)
// is a new start instead: nothing is made up for it, and the next packet is decoded afresh. One
// streaming thread at a time.
class OpusFeedDecoder {
public:
    static constexpr int32_t SampleRate = 48000;
    static constexpr int32_t Channels = 2;
    // The most that is made up after one loss, a few packets: the decoder's concealment fades out well
    // within it. Sound told lost beyond it before the next packet makes that packet a new start.
    static constexpr int64_t MostConcealedFrames = SampleRate * 120 / 1000;
    using Sink = std::function<void(const AudioBlock &block)>;

    OpusFeedDecoder();
    ~OpusFeedDecoder();
    OpusFeedDecoder(const OpusFeedDecoder &) = delete;
    OpusFeedDecoder &operator=(const OpusFeedDecoder &) = delete;

    // Hands the sink what was lost before the packet (its own block, timed before the packet's) and then
    // the packet's sound; a packet the decoder cannot read gives nothing, and what was lost before it
    // waits for the next.
    void Decode(const uint8_t *packet, size_t size, int64_t timestampUs, const Sink &sink);
    // That much sound went missing before the next packet, from `startUs` on (negative: not known). A
    // stretch told of twice (the jitter buffer's loss and the depayloader's own gap) counts once.
    void Lost(int64_t startUs, int64_t durationUs);
    // The sound still to be made up, in frames.
    int64_t LostFrames() const { return lostFrames; }

private:
    // The frames written into `block`, or a negative libopus error.
    int DecodeInto(const uint8_t *packet, size_t size, int64_t frames, bool fromInBandCopy);

    OpusDecoder *decoder = nullptr;
    int64_t lostFrames = 0;
    // The next packet starts the stream afresh.
    bool afresh = false;
    // The end of the last stretch told lost.
    int64_t lostUntilUs = -1;
    AudioBlock block;
};

} // namespace Corvanta::Janus
