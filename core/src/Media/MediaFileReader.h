#pragma once

#include "Corvanta/VideoFileMetadata.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvanta {

class YUV8FrameBuffer;

// A media file or URL opened with FFmpeg's libraries: what it holds, and its pictures one by one,
// decoded and converted to 8-bit 4:2:0. The only place that knows FFmpeg.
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
    // Why opening or reading a URL ended early, for the user ("stall time-out: no data for 10 s");
    // empty when it did not end through one of its time-outs.
    std::string GetFailure() const;

private:
    struct State;
    bool Open(const std::string &location);
    bool DecodeNext();
    std::shared_ptr<YUV8FrameBuffer> ConvertCurrent();

    std::unique_ptr<State> state;
    std::optional<VideoFileMetadata> metadata;
    int64_t framesRead = 0;
};

} // namespace Corvanta
