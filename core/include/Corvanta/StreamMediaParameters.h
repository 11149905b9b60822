#pragma once

#include "Corvanta/StreamMediaTypes.h"

#include <cstdint>
#include <memory>

namespace Corvanta {

struct VideoColorCharacteristics;

// The colour a stream is tagged with, BT.709 unless set. A value like the description it holds, kept
// behind a pointer so that every stream's settings name the description without including it: it
// converts to the description and takes one, and `->` reaches its fields.
class StreamColorCharacteristics {
public:
    StreamColorCharacteristics();
    StreamColorCharacteristics(const VideoColorCharacteristics &colour);
    StreamColorCharacteristics(const StreamColorCharacteristics &other);
    StreamColorCharacteristics &operator=(const StreamColorCharacteristics &other);
    ~StreamColorCharacteristics();

    operator const VideoColorCharacteristics &() const { return *colour; }
    const VideoColorCharacteristics &operator*() const { return *colour; }
    const VideoColorCharacteristics *operator->() const { return colour.get(); }
    VideoColorCharacteristics *operator->() { return colour.get(); }

private:
    // Never null: copies copy the description, and there is no move that would empty it.
    std::unique_ptr<VideoColorCharacteristics> colour;
};

// The video and audio block that ends every kind's stream parameters.
struct StreamMediaParameters {
    // A screen's id for screen shares; -1 for sources that are not numbered.
    int32_t captureSource = -1;
    StreamVideoResolution resolution = StreamVideoResolution::R1080;
    // 0 lets the source decide.
    double frameRate = 0;
    StreamPixelFormat pixelFormat = StreamPixelFormat::YUV420P8;
    StreamColorCharacteristics colorCharacteristics;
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
