#pragma once

#include "Corvanta/StreamMediaParameters.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <string>

namespace Corvanta {

// The pixel formats the editing application hands out.
enum class LodestarPixelFormat : int32_t {
    Unknown = 0,
    BGRA = 1,
    UYVY = 2,
    RGB10X2LE = 3,
    V210 = 4,
    P210 = 5,
};

// What the editing application reports of a source's picture and sound, or of the frames it sends.
struct LodestarMetadata {
    // The application numbers each piece of content it plays; all ones when it names none.
    static constexpr uint32_t NoContentId = 0xFFFFFFFF;
    uint32_t contentId = NoContentId;
    bool hasVideo = false;
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 0;
    LodestarPixelFormat pixelFormat = LodestarPixelFormat::Unknown;
    VideoColorCharacteristics colorCharacteristics;
    bool hasAudio = false;
    int32_t audioSampleRate = 0;
    StreamAudioChannelLayout audioChannelLayout = StreamAudioChannelLayout::None;

    friend bool operator==(const LodestarMetadata &, const LodestarMetadata &) = default;
};

// One output of the editing application as discovery reports it.
struct LodestarSourceInfo {
    std::string id;
    std::string name;
    uint32_t width = 0;
    uint32_t height = 0;
    double frameRate = 0;
    LodestarPixelFormat pixelFormat = LodestarPixelFormat::Unknown;
    VideoColorCharacteristics colorCharacteristics;
    int32_t audioSampleRate = 0;
    int32_t audioChannelLayout = -1;
    // 1 Avid Media Composer, 2 Premiere Pro, anything else a generic source.
    int32_t applicationKind = 0;
    LodestarMetadata metadata;
};

namespace LodestarUtils {
// The stream format that keeps the source's depth and subsampling.
StreamPixelFormat GetStreamPixelFormat(LodestarPixelFormat format);
// 8 or 10; 0 for an unknown format.
int BitDepthForPixelFormat(LodestarPixelFormat format);
} // namespace LodestarUtils

struct LodestarStreamParameters {
    std::string sourceId;
    int32_t transportQueueDepth = 0;
    bool transportOptimisation = false;
    int32_t frameSyncOffset = 0;
    bool frameSynchronisation = false;
    StreamMediaParameters media;
    int32_t applicationKind = 0;
    // -1 leaves the width to the source's aspect.
    int32_t videoWidth = -1;
    int32_t videoHeight = 0;
    int32_t audioSampleFormat = 0;
};

class LodestarStreamSettings : public StreamSettings {
public:
    explicit LodestarStreamSettings(const LodestarStreamParameters &parameters) : parameters(parameters) {}
    const LodestarStreamParameters &GetParameters() const { return parameters; }

    StreamType GetStreamType() const override { return StreamType::Lodestar; }
    const StreamMediaParameters &GetMediaParameters() const override { return parameters.media; }
    std::shared_ptr<StreamSettings> Clone() const override { return std::make_shared<LodestarStreamSettings>(*this); }

private:
    LodestarStreamParameters parameters;
};

} // namespace Corvanta
