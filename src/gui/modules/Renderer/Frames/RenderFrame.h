#pragma once

#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>
#include <memory>

namespace Corvanta {
class VideoFrameBuffer;
}

// A picture ready for the renderer: possibly a CPU-converted copy, with the bit depth and colour
// description of the picture as it arrived.
struct RenderFrame {
    std::shared_ptr<Corvanta::VideoFrameBuffer> frame;
    int32_t sourceBitDepth = 8;
    Corvanta::VideoColorCharacteristics sourceColorCharacteristics;
};
