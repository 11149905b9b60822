#pragma once

#include <cstdint>

namespace Corvanta {

// The codec a published stream's video is encoded with; Default lets the engine choose.
enum class VideoCodec : int32_t {
    Default = 0,
    VP8 = 1,
    VP9 = 2,
    AV1 = 3,
    AVC = 4,
    HEVC = 5,
};

// The codec a published stream's audio is encoded with; Default lets the engine choose.
enum class AudioCodec : int32_t {
    Default = 0,
    Opus = 1,
    LPCM = 2,
};

// How a source's audio samples are stored.
enum class AudioSampleFormat : int32_t {
    Unknown = 0,
    Signed16 = 1,
};

} // namespace Corvanta
