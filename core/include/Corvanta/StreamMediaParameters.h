#pragma once

#include "Corvanta/StreamMediaTypes.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>

namespace Corvanta {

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

} // namespace Corvanta
