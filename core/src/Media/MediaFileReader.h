#pragma once

#include "Corvanta/VideoFileMetadata.h"
#include "Media/MediaTimeouts.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace Corvanta {

class YUV8FrameBuffer;

// A media file or URL opened for reading with FFmpeg's demuxer: only the protocols its kind needs,
// opening and probing bounded by the connection and open time-outs, reads by the stall time-out.
class MediaInput {
public:
    explicit MediaInput(const std::string &location);
    ~MediaInput();
    MediaInput(const MediaInput &) = delete;
    MediaInput &operator=(const MediaInput &) = delete;

    // Null when the location could not be opened and probed.
    AVFormatContext *Format() const { return format; }
    // Lifts the open time-out once the reader has what it needs to start.
    void EndOpening();
    // 0 when the container does not tell.
    int64_t GetDurationMs() const;
    // Goes to the key frame of that stream at or before the position.
    bool SeekTo(int streamIndex, int64_t positionUs);
    // The next frame of one stream through its decoder, passing over the packets of the others; false
    // at the stream's end or when decoding fails.
    bool DecodeNext(int streamIndex, AVCodecContext *decoder, AVFrame *frame);

    // Why opening or reading ended early ("stall time-out: no data for 10 s", "HTTP 404 Not Found",
    // "the data cannot be read from 4.0 s on"); empty otherwise, and for a location that opened but
    // holds nothing to read.
    std::string Failure() const { return timeouts.Failure().empty() ? failure : timeouts.Failure(); }
    // Why reading ended early, unless a time-out already said so.
    void SetFailure(std::string why);

private:
    AVFormatContext *format = nullptr;
    AVPacket *packet = nullptr;
    bool inputDrained = false;
    // Opening is over: what fails from now on ends a stream that has begun.
    bool started = false;
    std::string failure;
    // The time of the latest packet read, in microseconds, for a read that fails.
    int64_t lastPacketUs = 0;
    // A silent or stalled server cannot hold the caller: every wait of FFmpeg's asks these.
    MediaTimeouts timeouts;
};

// A media file or URL opened with FFmpeg's libraries: what it holds, and its pictures one by one,
// decoded and converted to 8-bit 4:2:0. With MediaFileSoundReader (its sound) the only place that
// knows FFmpeg.
class MediaFileReader {
public:
    explicit MediaFileReader(const std::string &location);
    ~MediaFileReader();
    MediaFileReader(const MediaFileReader &) = delete;
    MediaFileReader &operator=(const MediaFileReader &) = delete;

    // Empty when the location could not be opened or holds no video stream that decodes.
    const std::optional<VideoFileMetadata> &GetMetadata() const { return metadata; }
    // The next picture, numbered from 1; null after the last one or when decoding fails.
    std::shared_ptr<YUV8FrameBuffer> ReadFrame();
    // Where the picture ReadFrame gave last lies in the file, in milliseconds.
    int64_t GetLastFrameTimeMs() const { return lastFrameMs; }
    // The file's length; 0 when the container does not tell (a live URL).
    int64_t GetDurationMs() const;
    // The next ReadFrame gives the key picture at or before the position, from which the pictures
    // follow again; false when the file cannot seek (it reads on where it was).
    bool SeekTo(int64_t positionMs);
    // Why opening or reading ended early, for the user: a URL's time-out or HTTP answer ("stall
    // time-out: no data for 10 s", "HTTP 404 Not Found"), data that cannot be read or that ends before
    // the file says its pictures do; empty at a file's natural end and for a file that does not probe.
    std::string GetFailure() const;

private:
    struct State;
    bool Open();
    bool DecodeNext();
    // At the end of the pictures: whether they ended where the file says they do.
    void CheckEndedWhereDeclared();
    std::shared_ptr<YUV8FrameBuffer> ConvertCurrent();

    std::unique_ptr<State> state;
    std::optional<VideoFileMetadata> metadata;
    int64_t framesRead = 0;
    int64_t lastFrameMs = 0;
};

} // namespace Corvanta
