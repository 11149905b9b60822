#pragma once

#include "Corvanta/Render/VideoFrameFormat.h"
#include "Corvanta/VideoColorCharacteristics.h"

namespace Corvanta {

// What a surface that shows video reports about its output, so that producers can match it. May be
// asked from any thread.
class VideoFrameMetadataProvider {
public:
    virtual ~VideoFrameMetadataProvider() = default;
    virtual Render::VideoFrameFormat GetVideoFrameFormat() const = 0;
    virtual VideoColorCharacteristics GetColorCharacteristics() const = 0;
};

} // namespace Corvanta
