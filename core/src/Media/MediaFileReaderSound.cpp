/*
 * Decodes a file's audio stream into 16-bit blocks that follow one another without gaps on the
 * file's timeline. The constructor opens the stream, decoder and converter once; ReadUntil then
 * pulls frames through DecodeMore into a queue, copies the part that falls into the asked span and
 * drops what has been used. Positions are counted in frames at the output rate, and microseconds
 * appear only at the interface. SeekTo empties the queue and resets decoder and converter, so the
 * next decoded frame anchors the queue again.
 */
#include "Media/MediaFileReaderSound.h"

#include "Media/MediaFileReader.h"

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace Corvanta {
namespace {

constexpr int64_t MicrosecondsPerSecond = 1000000;

// Rounds to the nearest frame: 40000 us at 44100 Hz gives frame 1764. av_rescale keeps the
// intermediate product from overflowing 64 bits.
int64_t FramesAt(int64_t timeUs, int32_t sampleRate)
{
    return av_rescale(timeUs, sampleRate, MicrosecondsPerSecond);
}

} // namespace

struct MediaFileSoundReader::State {
    explicit State(const std::string &location) : input(location) {}

    MediaInput input;
    AVCodecContext *decoder = nullptr;
    SwrContext *converter = nullptr;
    AVFrame *frame = av_frame_alloc();
    int audioStream = -1;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    bool ended = false;
    // Decoded sound not handed out yet, and the file's frame (at the output rate) of its first sample.
    std::vector<int16_t> decoded;
    int64_t decodedStart = 0;
    // The first sound after opening or a seek says where the decoded sound starts.
    bool anchorNext = true;
    // The file's frame (at the output rate) the next block starts at.
    int64_t next = 0;

    // Frame just past the queued sound. The vector counts single samples, so 2048 stereo samples
    // are 1024 frames. Needs channels above 0, which holds once Open has succeeded.
    int64_t DecodedEnd() const { return decodedStart + static_cast<int64_t>(decoded.size()) / channels; }

    // Runs before the members are destroyed, so the decoder goes while the input still exists.
    // Each call accepts a null pointer, which covers an Open that stopped halfway.
    ~State()
    {
        swr_free(&converter);
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
    }
};

// A failed Open leaves a usable object: IsOpen is false, and because ended is set ReadUntil never
// decodes and returns silence only.
MediaFileSoundReader::MediaFileSoundReader(const std::string &location, int32_t sampleRate, int32_t channels)
    : state(std::make_unique<State>(location))
{
    if (!Open(sampleRate, channels)) {
        state->audioStream = -1;
        state->ended = true;
    }
}

MediaFileSoundReader::~MediaFileSoundReader() = default;

bool MediaFileSoundReader::Open(int32_t sampleRate, int32_t channels)
{
    AVFormatContext *format = state->input.Format();
    if (!format)
        return false;
    const AVCodec *codec = nullptr;
    state->audioStream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (state->audioStream < 0 || !codec)
        return false;
    const AVCodecParameters *parameters = format->streams[state->audioStream]->codecpar;
    state->decoder = avcodec_alloc_context3(codec);
    if (!state->decoder || avcodec_parameters_to_context(state->decoder, parameters) < 0 ||
        avcodec_open2(state->decoder, codec, nullptr) < 0)
        return false;
    // The converter needs definite output values, so a request of 0 or less takes what the opened
    // decoder reports.
    state->sampleRate = sampleRate > 0 ? sampleRate : state->decoder->sample_rate;
    state->channels = channels > 0 ? channels : state->decoder->ch_layout.nb_channels;
    if (state->sampleRate <= 0 || state->channels <= 0)
        return false;
    AVChannelLayout outputLayout;
    av_channel_layout_default(&outputLayout, state->channels);
    const int made = swr_alloc_set_opts2(&state->converter, &outputLayout, AV_SAMPLE_FMT_S16, state->sampleRate,
                                         &state->decoder->ch_layout, state->decoder->sample_fmt,
                                         state->decoder->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outputLayout);
    if (made < 0 || swr_init(state->converter) < 0)
        return false;
    state->input.EndOpening();
    return true;
}

bool MediaFileSoundReader::IsOpen() const
{
    return state->audioStream >= 0;
}

int32_t MediaFileSoundReader::GetSampleRate() const
{
    return state->sampleRate;
}

int32_t MediaFileSoundReader::GetChannels() const
{
    return state->channels;
}

int64_t MediaFileSoundReader::GetPositionUs() const
{
    return state->sampleRate > 0 ? av_rescale(state->next, MicrosecondsPerSecond, state->sampleRate) : 0;
}

bool MediaFileSoundReader::DecodeMore()
{
    if (!state->input.DecodeNext(state->audioStream, state->decoder, state->frame))
        return false;
    const AVFrame *source = state->frame;
    // The first frame after opening or a seek fixes the queue's place; later frames are simply
    // appended. A timestamp of 1024 in units of 1/44100 s becomes frame 1115 at 48000 Hz. Without
    // a timestamp the sound is taken to start where the next block does.
    if (state->anchorNext) {
        state->anchorNext = false;
        state->decoded.clear();
        const int64_t timestamp = source->best_effort_timestamp;
        const AVRational timeBase = state->input.Format()->streams[state->audioStream]->time_base;
        state->decodedStart =
            timestamp == AV_NOPTS_VALUE
                ? state->next
                : av_rescale_q(timestamp, timeBase, AVRational{1, state->sampleRate});
    }
    // An upper bound per channel that includes samples the converter still holds from earlier
    // calls. The queue grows by that much and is cut back to the count really written.
    const int capacity = swr_get_out_samples(state->converter, source->nb_samples);
    if (capacity <= 0)
        return true;
    const size_t offset = state->decoded.size();
    state->decoded.resize(offset + static_cast<size_t>(capacity) * static_cast<size_t>(state->channels));
    // One output pointer is enough because the 16-bit output format is interleaved.
    uint8_t *output = reinterpret_cast<uint8_t *>(state->decoded.data() + offset);
    const int converted = swr_convert(state->converter, &output, capacity,
                                      const_cast<const uint8_t **>(source->extended_data), source->nb_samples);
    state->decoded.resize(offset + static_cast<size_t>(std::max(converted, 0)) * static_cast<size_t>(state->channels));
    av_frame_unref(state->frame);
    return converted >= 0;
}

// The block has exactly until - start frames and starts out silent, so gaps need no filling. At
// 48000 Hz, from 0 to 40000 us is 1920 frames: two decoded pieces of 1024 frames are queued, 1920
// are copied, and 128 stay for the next call with decodedStart at 1920.
AudioBlock MediaFileSoundReader::ReadUntil(int64_t untilUs)
{
    // The lower bound of 1 keeps the divisions valid when opening failed before the rate and
    // channel count were known.
    const int32_t rate = std::max(state->sampleRate, 1);
    const int32_t channels = std::max(state->channels, 1);
    const int64_t until = FramesAt(untilUs, rate);
    const int64_t start = state->next;
    AudioBlock block = AudioBlock::Silence(std::max<int64_t>(0, until - start), rate, channels,
                                           av_rescale(start, MicrosecondsPerSecond, rate));
    if (until <= start)
        return block;
    // While anchorNext is set the queue's position is not known yet, so at least one frame is
    // decoded whatever DecodedEnd says. Once ended is set it stays so until a seek.
    while (!state->ended && (state->anchorNext || state->DecodedEnd() < until))
        state->ended = !DecodeMore();
    if (state->channels > 0) {
        // The decoded sound that falls into [start, until); the rest of the block stays silent.
        const int64_t from = std::max(start, state->decodedStart);
        const int64_t to = std::min(until, state->DecodedEnd());
        if (from < to)
            std::copy(state->decoded.begin() + (from - state->decodedStart) * channels,
                      state->decoded.begin() + (to - state->decodedStart) * channels,
                      block.samples.begin() + (from - start) * channels);
        const int64_t decodedFrames = state->DecodedEnd() - state->decodedStart;
        // Everything before until is dropped, including sound ahead of start that a seek landed
        // on. If the queue begins after until, the clamp gives 0 and the sound waits for a later
        // block.
        const int64_t used = std::clamp<int64_t>(until - state->decodedStart, 0, decodedFrames);
        state->decoded.erase(state->decoded.begin(), state->decoded.begin() + used * channels);
        state->decodedStart += used;
    }
    // Advances even when decoding fell short, so blocks stay contiguous and the caller's time
    // keeps moving through silence.
    state->next = until;
    return block;
}

void MediaFileSoundReader::SeekTo(int64_t positionUs)
{
    if (state->audioStream < 0)
        return;
    // Set before anything is decoded, because a frame without a timestamp is anchored to this
    // value. Negative positions count as 0.
    state->next = FramesAt(std::max<int64_t>(0, positionUs), state->sampleRate);
    state->decoded.clear();
    state->decodedStart = state->next;
    state->anchorNext = true;
    state->ended = !state->input.SeekTo(state->audioStream, std::max<int64_t>(0, positionUs));
    // Drops frames the decoder still holds from the old position, which would otherwise come out
    // first and anchor the queue wrongly.
    avcodec_flush_buffers(state->decoder);
    // The converter may still hold the tail of the sound before the seek.
    swr_close(state->converter);
    if (swr_init(state->converter) < 0)
        state->ended = true;
}

} // namespace Corvanta
