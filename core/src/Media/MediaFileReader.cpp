#include "Media/MediaFileReader.h"

#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Media/HttpAnswers.h"
#include "Media/MediaLocation.h"
#include "Media/MediaTimeouts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

namespace Corvanta {
namespace {

StreamPixelFormat StreamFormatOf(AVPixelFormat format)
{
    const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(format);
    if (!descriptor)
        return StreamPixelFormat::Unknown;
    const bool deep = descriptor->comp[0].depth > 8;
    if (descriptor->log2_chroma_w == 0)
        return deep ? StreamPixelFormat::YUV444P10 : StreamPixelFormat::YUV444P8;
    if (descriptor->log2_chroma_h == 0)
        return deep ? StreamPixelFormat::YUV422P10 : StreamPixelFormat::YUV422P8;
    return deep ? StreamPixelFormat::YUV420P10 : StreamPixelFormat::YUV420P8;
}

StreamAudioChannelLayout LayoutOf(int channels)
{
    switch (channels) {
    case 1:
        return StreamAudioChannelLayout::Mono;
    case 2:
        return StreamAudioChannelLayout::Stereo;
    case 6:
        return StreamAudioChannelLayout::Surround51;
    case 8:
        return StreamAudioChannelLayout::Surround71;
    default:
        return channels > 0 ? StreamAudioChannelLayout::Default : StreamAudioChannelLayout::None;
    }
}

VideoColorCharacteristics ColorsOf(const AVCodecParameters &parameters)
{
    // FFmpeg's colour enumerations carry the same H.273 code points as ours.
    VideoColorCharacteristics colors;
    colors.primaries = static_cast<ColorSpacePrimaries>(parameters.color_primaries);
    colors.transfer = static_cast<TransferCharacteristic>(parameters.color_trc);
    colors.matrix = static_cast<LumaChromaMatrix>(parameters.color_space);
    colors.range = parameters.color_range == AVCOL_RANGE_JPEG   ? VideoRange::Full
                   : parameters.color_range == AVCOL_RANGE_MPEG ? VideoRange::Legal
                                                                : VideoRange::Unspecified;
    return colors;
}

std::string SecondsText(int64_t microseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", double(microseconds) / 1e6);
    return text;
}

// The end of a stream's pictures counts as early only by more than this: a container's duration may
// run a little past its last picture.
constexpr int64_t EarlyEndToleranceUs = 1000000;

} // namespace

MediaInput::MediaInput(const std::string &location) : packet(av_packet_alloc())
{
    // A file that does not probe is an answer, not a fault to print.
    av_log_set_level(AV_LOG_QUIET);
    const std::optional<MediaLocation> source = MediaLocation::Resolve(location);
    if (!source)
        return;
    format = avformat_alloc_context();
    if (!format)
        return;
    timeouts.BeginOpen();
    format->interrupt_callback.opaque = this;
    format->interrupt_callback.callback = [](void *opaque) {
        MediaInput *reading = static_cast<MediaInput *>(opaque);
        const AVIOContext *io = reading->format ? reading->format->pb : nullptr;
        return reading->timeouts.ShouldInterrupt(io != nullptr, io ? io->bytes_read : 0) ? 1 : 0;
    };
    AVDictionary *options = nullptr;
    // Only the protocols the location's kind needs: a typed text never reaches FFmpeg's other
    // protocols (pipes, concatenation, subprocess-like devices).
    av_dict_set(&options, "protocol_whitelist", source->protocols.c_str(), 0);
    const HttpAnswers answers;
    const int opened = avformat_open_input(&format, source->url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        format = nullptr; // avformat_open_input freed the context
        SetFailure(answers.DescribeFailure(opened));
        return;
    }
    if (avformat_find_stream_info(format, nullptr) < 0)
        avformat_close_input(&format);
}

MediaInput::~MediaInput()
{
    av_packet_free(&packet);
    avformat_close_input(&format);
}

void MediaInput::SetFailure(std::string why)
{
    if (failure.empty())
        failure = std::move(why);
}

void MediaInput::EndOpening()
{
    // Playback reads on at its own pace: from now on only a read that stalls counts.
    timeouts.EndOpen();
    started = true;
}

int64_t MediaInput::GetDurationMs() const
{
    return format && format->duration > 0 ? format->duration / (AV_TIME_BASE / 1000) : 0;
}

bool MediaInput::SeekTo(int streamIndex, int64_t positionUs)
{
    if (!format || streamIndex < 0)
        return false;
    const AVRational timeBase = format->streams[streamIndex]->time_base;
    const int64_t target = av_rescale_q(positionUs, AVRational{1, 1000000}, timeBase);
    if (av_seek_frame(format, streamIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    inputDrained = false;
    return true;
}

bool MediaInput::DecodeNext(int streamIndex, AVCodecContext *decoder, AVFrame *frame)
{
    for (;;) {
        const int received = avcodec_receive_frame(decoder, frame);
        if (received == 0)
            return true;
        if (received != AVERROR(EAGAIN) || inputDrained)
            return false;
        timeouts.BeginRead();
        const int read = av_read_frame(format, packet);
        if (read < 0) {
            // The end of the data is the file's own answer; anything else, once the file has given
            // what it takes to start, means it cannot be read on.
            if (read != AVERROR_EOF && started) {
                char why[AV_ERROR_MAX_STRING_SIZE] = {};
                av_strerror(read, why, sizeof why);
                SetFailure("the data cannot be read from " + SecondsText(lastPacketUs) + " on (" + why + ")");
            }
            inputDrained = true;
            avcodec_send_packet(decoder, nullptr);
            continue;
        }
        if (packet->stream_index == streamIndex) {
            if (packet->pts != AV_NOPTS_VALUE)
                lastPacketUs = av_rescale_q(packet->pts, format->streams[streamIndex]->time_base, AVRational{1, 1000000});
            const int sent = avcodec_send_packet(decoder, packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(packet);
                return false;
            }
        }
        av_packet_unref(packet);
    }
}

struct MediaFileReader::State {
    explicit State(const std::string &location) : input(location) {}

    MediaInput input;
    AVCodecContext *decoder = nullptr;
    AVFrame *frame = av_frame_alloc();
    SwsContext *scaler = nullptr;
    int videoStream = -1;
    // The first picture is decoded while probing, so that a file whose header reads but whose video
    // does not decode counts as unreadable; ReadFrame hands it out first.
    bool holdsUndeliveredFrame = false;

    ~State()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
    }
};

MediaFileReader::MediaFileReader(const std::string &location) : state(std::make_unique<State>(location))
{
    Open();
}

MediaFileReader::~MediaFileReader() = default;

bool MediaFileReader::Open()
{
    AVFormatContext *format = state->input.Format();
    if (!format)
        return false;
    const AVCodec *codec = nullptr;
    state->videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (state->videoStream < 0 || !codec)
        return false;
    const AVStream *video = format->streams[state->videoStream];
    state->decoder = avcodec_alloc_context3(codec);
    if (!state->decoder || avcodec_parameters_to_context(state->decoder, video->codecpar) < 0 ||
        avcodec_open2(state->decoder, codec, nullptr) < 0)
        return false;
    if (!DecodeNext())
        return false;
    state->holdsUndeliveredFrame = true;
    state->input.EndOpening();

    VideoFileMetadata found;
    found.width = state->frame->width;
    found.height = state->frame->height;
    const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    found.frameRate = rate.den > 0 ? av_q2d(rate) : 0.0;
    found.pixelFormat = StreamFormatOf(static_cast<AVPixelFormat>(state->frame->format));
    found.colorCharacteristics = ColorsOf(*video->codecpar);
    const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio >= 0) {
        const AVCodecParameters *sound = format->streams[audio]->codecpar;
        found.audioSampleRate = sound->sample_rate;
        found.audioChannelLayout = LayoutOf(sound->ch_layout.nb_channels);
        found.hasAudio = true;
    }
    metadata = found;
    return true;
}

int64_t MediaFileReader::GetDurationMs() const
{
    return state->input.GetDurationMs();
}

bool MediaFileReader::SeekTo(int64_t positionMs)
{
    if (!metadata || !state->input.SeekTo(state->videoStream, positionMs * 1000))
        return false;
    avcodec_flush_buffers(state->decoder);
    state->holdsUndeliveredFrame = false;
    return true;
}

bool MediaFileReader::DecodeNext()
{
    return state->input.DecodeNext(state->videoStream, state->decoder, state->frame);
}

std::shared_ptr<YUV8FrameBuffer> MediaFileReader::ReadFrame()
{
    if (!metadata)
        return nullptr;
    if (state->holdsUndeliveredFrame) {
        state->holdsUndeliveredFrame = false;
    } else if (!DecodeNext()) {
        CheckEndedWhereDeclared();
        return nullptr;
    }
    return ConvertCurrent();
}

void MediaFileReader::CheckEndedWhereDeclared()
{
    const AVFormatContext *format = state->input.Format();
    const AVStream *video = format->streams[state->videoStream];
    // A duration FFmpeg guessed from the bit rate says nothing about where the pictures end.
    if (format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return;
    const int64_t declaredUs = video->duration > 0
                                   ? av_rescale_q(video->duration, video->time_base, AVRational{1, 1000000})
                                   : format->duration;
    const int64_t startUs = video->start_time != AV_NOPTS_VALUE
                                ? av_rescale_q(video->start_time, video->time_base, AVRational{1, 1000000})
                                : 0;
    const int64_t reachedUs = lastFrameMs * 1000 - startUs;
    if (declaredUs > 0 && reachedUs + EarlyEndToleranceUs < declaredUs)
        state->input.SetFailure("the file's data ends early, at " + SecondsText(reachedUs) + " of "
                                + SecondsText(declaredUs));
}

std::string MediaFileReader::GetFailure() const
{
    return state->input.Failure();
}

std::shared_ptr<YUV8FrameBuffer> MediaFileReader::ConvertCurrent()
{
    const AVFrame *source = state->frame;
    state->scaler = sws_getCachedContext(state->scaler, source->width, source->height,
                                         static_cast<AVPixelFormat>(source->format), source->width, source->height,
                                         AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    auto picture = YUV8FrameBuffer::Create(source->width, source->height, PixelFormat::YUV420P8);
    if (!state->scaler || !picture)
        return nullptr;
    uint8_t *planes[] = {picture->GetDataY(), picture->GetDataU(), picture->GetDataV()};
    const int strides[] = {picture->GetStrideY(), picture->GetStrideU(), picture->GetStrideV()};
    sws_scale(state->scaler, source->data, source->linesize, 0, source->height, planes, strides);
    picture->SetFrameNumber(++framesRead);
    const AVRational timeBase = state->input.Format()->streams[state->videoStream]->time_base;
    const int64_t timestamp = source->best_effort_timestamp;
    lastFrameMs = timestamp == AV_NOPTS_VALUE ? lastFrameMs : av_rescale_q(timestamp, timeBase, AVRational{1, 1000});
    picture->SetColorCharacteristics(metadata->colorCharacteristics);
    return picture;
}

} // namespace Corvanta
