#pragma once

#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvanta {

struct BasicStreamSettings;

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

// The video and audio block that ends every kind's stream parameters.
struct StreamMediaParameters {
    // A screen's id for screen shares; -1 for sources that are not numbered.
    int32_t captureSource = -1;
    StreamVideoResolution resolution = StreamVideoResolution::R1080;
    // 0 lets the source decide.
    double frameRate = 0;
    StreamPixelFormat pixelFormat = StreamPixelFormat::YUV420P8;
    VideoColorCharacteristics colorCharacteristics = VideoColorCharacteristics::BT709();
    bool allowApproximateGamma = false;
    bool threadloomScaling = false;
    bool qualityEnhancement = false;
    int64_t captureOffset = 0;
    int32_t audioInputDevice = -1;
    int32_t audioInputChannel = 0;
    int32_t audioSampleRate = 0;
    StreamAudioChannelLayout channelLayout = StreamAudioChannelLayout::Default;
    int32_t audioDelayMs = 0;
    bool audioLossless = false;
    // Bits per second; 0 leaves the floor to the engine.
    int32_t minimumBitRate = 0;
    int32_t bitRate = 0;
};

// What the engine publishes a stream of one source kind with. Settings objects are plain values:
// copy them freely.
class StreamSettings {
public:
    virtual ~StreamSettings() = default;

    // A new identifier for a stream of this kind owned by that user.
    virtual StreamIdentifier GenerateStreamID(const std::string &ownerId) const;
    // The size and rate the room negotiates the stream with.
    virtual BasicStreamSettings GetBasicSettings() const;

    virtual StreamType GetStreamType() const = 0;
    virtual const StreamMediaParameters &GetMediaParameters() const = 0;
    virtual std::shared_ptr<StreamSettings> Clone() const = 0;
};

} // namespace Corvanta
