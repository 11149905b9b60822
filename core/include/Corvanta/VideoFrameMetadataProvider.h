#pragma once

#include "Corvanta/Render/VideoFrameFormat.h"

namespace Corvanta {

struct VideoColorCharacteristics;

// What a surface that shows video reports about its output, so that producers can match it. May be
// asked from any thread.
class VideoFrameMetadataProvider {
public:
    virtual ~VideoFrameMetadataProvider() = default;
    virtual Render::VideoFrameFormat GetVideoFrameFormat() const = 0;
    virtual VideoColorCharacteristics GetColorCharacteristics() const = 0;
};

} // namespace Corvanta
