#include "ProbeTestMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>

namespace {

struct MediaWriter {
    AVFormatContext *format = nullptr;
    AVCodecContext *video = nullptr;
    AVCodecContext *audio = nullptr;
    AVStream *videoStream = nullptr;
    AVStream *audioStream = nullptr;
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();

    ~MediaWriter()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format && !(format->oformat->flags & AVFMT_NOFILE))
            avio_closep(&format->pb);
        avformat_free_context(format);
    }

    AVStream *AddStream(AVCodecContext *encoder)
    {
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(encoder, encoder->codec, nullptr) < 0)
            return nullptr;
        AVStream *stream = avformat_new_stream(format, nullptr);
        if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder) < 0)
            return nullptr;
        stream->time_base = encoder->time_base;
        return stream;
    }

    bool Send(AVCodecContext *encoder, AVStream *stream, const AVFrame *picture)
    {
        if (avcodec_send_frame(encoder, picture) < 0)
            return false;
        for (;;) {
            const int received = avcodec_receive_packet(encoder, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0)
                return false;
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0)
                return false;
        }
    }
};

} // namespace

bool WriteProbeTestMedia(const QString &path, const ProbeTestMedia &media)
{
    MediaWriter writer;
    const QByteArray file = path.toUtf8();
    if (avformat_alloc_output_context2(&writer.format, nullptr, "matroska", file.constData()) < 0)
        return false;

    const AVCodec *ffv1 = avcodec_find_encoder(AV_CODEC_ID_FFV1);
    writer.video = ffv1 ? avcodec_alloc_context3(ffv1) : nullptr;
    if (!writer.video)
        return false;
    writer.video->width = media.width;
    writer.video->height = media.height;
    writer.video->time_base = {media.rateDenominator, media.rateNumerator};
    writer.video->framerate = {media.rateNumerator, media.rateDenominator};
    writer.video->pix_fmt = !media.tenBit422 ? AV_PIX_FMT_YUV420P
                            : media.fullChroma ? AV_PIX_FMT_YUV444P10LE
                                               : AV_PIX_FMT_YUV422P10LE;
    writer.videoStream = writer.AddStream(writer.video);
    if (!writer.videoStream)
        return false;
    writer.videoStream->avg_frame_rate = writer.video->framerate;

    if (media.channels > 0) {
        const AVCodec *pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        writer.audio = pcm ? avcodec_alloc_context3(pcm) : nullptr;
        if (!writer.audio)
            return false;
        writer.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        writer.audio->sample_rate = media.sampleRate;
        writer.audio->time_base = {1, media.sampleRate};
        av_channel_layout_default(&writer.audio->ch_layout, media.channels);
        writer.audioStream = writer.AddStream(writer.audio);
        if (!writer.audioStream)
            return false;
    }

    if (avio_open(&writer.format->pb, file.constData(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(writer.format, nullptr) < 0)
        return false;

    for (int number = 0; number < media.pictures; ++number) {
        av_frame_unref(writer.frame);
        writer.frame->format = writer.video->pix_fmt;
        writer.frame->width = media.width;
        writer.frame->height = media.height;
        if (av_frame_get_buffer(writer.frame, 0) < 0)
            return false;
        for (int plane = 0; plane < 3; ++plane) {
            const int lines = plane == 0 || media.tenBit422 ? media.height : media.height / 2;
            for (int y = 0; y < lines; ++y)
                memset(writer.frame->data[plane] + y * writer.frame->linesize[plane], plane == 0 ? 0x20 : 0x00,
                       writer.frame->linesize[plane]);
        }
        writer.frame->pts = number;
        if (!writer.Send(writer.video, writer.videoStream, writer.frame))
            return false;
    }
    if (!writer.Send(writer.video, writer.videoStream, nullptr))
        return false;

    if (writer.audio) {
        const int total = int(int64_t(media.sampleRate) * media.soundMs / 1000);
        const int chunk = media.sampleRate / 10;
        for (int first = 0; first < total; first += chunk) {
            const int samples = std::min(chunk, total - first);
            av_frame_unref(writer.frame);
            writer.frame->format = AV_SAMPLE_FMT_S16;
            writer.frame->nb_samples = samples;
            writer.frame->sample_rate = media.sampleRate;
            if (av_channel_layout_copy(&writer.frame->ch_layout, &writer.audio->ch_layout) < 0 ||
                av_frame_get_buffer(writer.frame, 0) < 0)
                return false;
            auto *sample = reinterpret_cast<int16_t *>(writer.frame->data[0]);
            for (int i = 0; i < samples; ++i) {
                const double phase = 2.0 * M_PI * media.toneHz * double(first + i) / media.sampleRate;
                const auto value = static_cast<int16_t>(std::lround(media.toneAmplitude * 32767.0 * std::sin(phase)));
                for (int channel = 0; channel < media.channels; ++channel)
                    *sample++ = media.toneHz > 0 ? value : int16_t(0);
            }
            writer.frame->pts = first;
            if (!writer.Send(writer.audio, writer.audioStream, writer.frame))
                return false;
        }
        if (!writer.Send(writer.audio, writer.audioStream, nullptr))
            return false;
    }
    return av_write_trailer(writer.format) == 0;
}
