/*
 * Makes a small video for the tests by drawing each picture in memory, encoding it and writing the
 * packets to a file. WriteTestVideo sets up the container, encoder and stream in that order, then
 * sends pictures one by one and lets Writer::Drain move finished packets to the file. Writer owns
 * the FFmpeg objects, so each early return frees what exists by then.
 */
#include "TestMediaFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

struct Writer {
    AVFormatContext *format = nullptr;
    AVCodecContext *encoder = nullptr;
    AVStream *stream = nullptr;
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();

    // Copes with a half-built Writer, since the free functions accept null. The file has to be
    // closed before the format context, which holds its handle, is freed.
    ~Writer()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
        if (format && !(format->oformat->flags & AVFMT_NOFILE))
            avio_closep(&format->pb);
        avformat_free_context(format);
    }

    bool Drain()
    {
        for (;;) {
            const int received = avcodec_receive_packet(encoder, packet);
            // EAGAIN means the encoder wants another picture, EOF that it is fully flushed. Both
            // end the draining successfully.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0)
                return false;
            // Without a duration the last picture falls outside the MP4 edit list and is never shown.
            packet->duration = 1;
            // The muxer may replace the stream's time base when the header is written, so times
            // counted in pictures are converted for each packet.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0)
                return false;
        }
    }
};

} // namespace

bool WriteTestVideo(const QString &path, int width, int height, int frames, int frameRate)
{
    Writer writer;
    const QByteArray file = path.toUtf8();
    if (avformat_alloc_output_context2(&writer.format, nullptr, nullptr, file.constData()) < 0)
        return false;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    writer.encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!writer.encoder)
        return false;
    writer.encoder->width = width;
    writer.encoder->height = height;
    writer.encoder->time_base = {1, frameRate};
    writer.encoder->framerate = {frameRate, 1};
    writer.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    writer.encoder->gop_size = 12;
    writer.encoder->max_b_frames = 0;
    writer.encoder->bit_rate = 400000;
    // Some containers keep the codec headers once, up front. The encoder must know this before it
    // is opened.
    if (writer.format->oformat->flags & AVFMT_GLOBALHEADER)
        writer.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(writer.encoder, codec, nullptr) < 0)
        return false;
    writer.stream = avformat_new_stream(writer.format, nullptr);
    if (!writer.stream || avcodec_parameters_from_context(writer.stream->codecpar, writer.encoder) < 0)
        return false;
    writer.stream->time_base = writer.encoder->time_base;
    if (avio_open(&writer.format->pb, file.constData(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(writer.format, nullptr) < 0)
        return false;

    AVFrame *frame = writer.frame;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame, 0) < 0)
        return false;
    for (int number = 0; number < frames; ++number) {
        // The encoder may still hold a reference to the last picture; this gives the frame its own
        // buffer before it is drawn over.
        if (av_frame_make_writable(frame) < 0)
            return false;
        // The brightness wraps at 256: x = 300, y = 0 in picture 0 gives 300, stored as 44.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(x + y + number * 3);
        // Colour planes have half the width and height in 4:2:0, and 128 is neutral, so the
        // picture is grey.
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                frame->data[1][y * frame->linesize[1] + x] = 128;
                frame->data[2][y * frame->linesize[2] + x] = 128;
            }
        frame->pts = number;
        if (avcodec_send_frame(writer.encoder, frame) < 0 || !writer.Drain())
            return false;
    }
    // A null frame tells the encoder that no more pictures come, so it releases those it still
    // holds.
    if (avcodec_send_frame(writer.encoder, nullptr) < 0 || !writer.Drain())
        return false;
    return av_write_trailer(writer.format) == 0;
}
