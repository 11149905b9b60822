#pragma once

#include <cstdint>

namespace Corvanta {

// The picture heights a published stream is encoded at.
enum class StreamVideoResolution : int32_t {
    R480 = 480,
    R720 = 720,
    R1080 = 1080,
    R1440 = 1440,
    R2160 = 2160,
};

// Bit depth and chroma subsampling of a published stream.
enum class StreamPixelFormat : int32_t {
    Unknown = 0,
    YUV420P8 = 1,
    YUV422P8 = 2,
    YUV444P8 = 3,
    YUV420P10 = 4,
    YUV422P10 = 5,
    YUV444P10 = 6,
};

// The speaker layouts a published stream's audio can carry; Default lets the engine choose.
enum class StreamAudioChannelLayout : int32_t {
    Default = -1,
    None = 0,
    Mono = 1,
    Stereo = 2,
    Surround51 = 6,
    Surround71 = 8,
};

// The sample rates the audio encoder accepts.
enum class StreamAudioSampleRate : int32_t {
    Rate44100 = 44100,
    Rate48000 = 48000,
    Rate96000 = 96000,
};

} // namespace Corvanta
