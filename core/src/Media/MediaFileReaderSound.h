#pragma once

#include "Streams/AudioBlock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvanta {

// The sound of a media file or URL, decoded with FFmpeg's libraries on the file's own timeline and
// converted to interleaved 16-bit samples at the rate and channel count asked for. Reads a demuxer of
// its own, so that it keeps its own pace beside the pictures' reader.
class MediaFileSoundReader {
public:
    // A rate or channel count of 0 keeps the file's own.
    MediaFileSoundReader(const std::string &location, int32_t sampleRate = 0, int32_t channels = 0);
    ~MediaFileSoundReader();
    MediaFileSoundReader(const MediaFileSoundReader &) = delete;
    MediaFileSoundReader &operator=(const MediaFileSoundReader &) = delete;

    // False when the location holds no sound that decodes.
    bool IsOpen() const;
    int32_t GetSampleRate() const;
    int32_t GetChannels() const;
    // The sound from where the reader stands up to that time of the file, as far as it decodes; where
    // the file holds no sound (before its first sound, after its last) the block holds silence. The
    // block's time stamp is where it starts in the file.
    AudioBlock ReadUntil(int64_t untilUs);
    // The next block starts at that time of the file.
    void SeekTo(int64_t positionUs);
    int64_t GetPositionUs() const;

private:
    struct State;
    bool Open(int32_t sampleRate, int32_t channels);
    // Decodes one more stretch of sound; false at the end of the sound or when decoding fails.
    bool DecodeMore();

    std::unique_ptr<State> state;
};

} // namespace Corvanta
