#include "Janus/OpusFeedDecoder.h"

#include "Corvanta/Logger.h"

#include <opus/opus.h>

#include <algorithm>

namespace Corvanta::Janus {
namespace {

constexpr auto DecoderCategory = "Janus";
// libopus conceals in steps of 2.5 ms.
constexpr int64_t ConcealmentStep = OpusFeedDecoder::SampleRate / 400;

} // namespace

OpusFeedDecoder::OpusFeedDecoder()
{
    int error = OPUS_OK;
    decoder = opus_decoder_create(SampleRate, Channels, &error);
    if (error != OPUS_OK) {
        LOG(Logger::Error, DecoderCategory, "No Opus decoder: %s", opus_strerror(error));
        decoder = nullptr;
    }
    block.sampleRate = SampleRate;
    block.channels = Channels;
}

OpusFeedDecoder::~OpusFeedDecoder()
{
    if (decoder)
        opus_decoder_destroy(decoder);
}

void OpusFeedDecoder::Lost(int64_t startUs, int64_t durationUs)
{
    if (durationUs <= 0 || afresh)
        return;
    int64_t newUs = durationUs;
    if (startUs >= 0) {
        // Told apart by a rounding of the clock at most.
        constexpr int64_t SameWithinUs = 1000;
        const int64_t endUs = startUs + durationUs;
        newUs = endUs - std::max(startUs, lostUntilUs);
        if (newUs < SameWithinUs)
            return;
        lostUntilUs = endUs;
    }
    lostFrames += newUs * SampleRate / 1000000;
    if (lostFrames > MostConcealedFrames) {
        lostFrames = 0;
        afresh = true;
    }
}

int OpusFeedDecoder::DecodeInto(const uint8_t *packet, size_t size, int64_t frames, bool fromInBandCopy)
{
    block.samples.resize(static_cast<size_t>(frames * Channels));
    const int decoded = opus_decode(decoder, packet, static_cast<opus_int32>(size), block.samples.data(),
                                    static_cast<int>(frames), fromInBandCopy ? 1 : 0);
    block.samples.resize(static_cast<size_t>(std::max(decoded, 0) * Channels));
    return decoded;
}

void OpusFeedDecoder::Decode(const uint8_t *packet, size_t size, int64_t timestampUs, const Sink &sink)
{
    if (!decoder || !packet || size == 0)
        return;
    const int frames = opus_decoder_get_nb_samples(decoder, packet, static_cast<opus_int32>(size));
    if (frames <= 0)
        return;
    if (afresh) {
        // What the decoder holds of the sound before the break would only colour the new start.
        opus_decoder_ctl(decoder, OPUS_RESET_STATE);
        afresh = false;
    }
    // The whole gap at once: libopus conceals all of it but the packet's length before it, and fills
    // that from the packet's in-band copy when it has one.
    if (const int64_t lost = lostFrames / ConcealmentStep * ConcealmentStep; lost > 0) {
        lostFrames = 0;
        if (DecodeInto(packet, size, lost, true) > 0) {
            block.timestampUs = timestampUs - lost * 1000000 / SampleRate;
            sink(block);
        }
    }
    lostFrames = 0;
    if (DecodeInto(packet, size, frames, false) > 0) {
        block.timestampUs = timestampUs;
        sink(block);
    }
}

} // namespace Corvanta::Janus
