#pragma once

#include "Corvanta/PixelFormat.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <memory>

namespace Corvanta {

class VideoFrameBuffer;

// Converts pictures between colour encodings on the CPU, for what the renderers cannot convert
// themselves. Not tone mapping: linear light above the target's peak is clipped.
class VideoFrameTransformer {
public:
    VideoFrameTransformer();
    ~VideoFrameTransformer();

    // A new picture of `width` × `height` in `format` whose colours are those of `frame` re-encoded
    // as `target` describes (primaries, transfer, matrix, range); the frame number is kept. Only the
    // colour encoding can change today: a size or format other than the frame's gives null, as does
    // a null frame.
    std::shared_ptr<VideoFrameBuffer> ConvertFrame(const std::shared_ptr<VideoFrameBuffer> &frame, int32_t width,
                                                   int32_t height, PixelFormat format,
                                                   const VideoColorCharacteristics &target);

private:
    struct Tables;
    std::unique_ptr<Tables> tables;
};

} // namespace Corvanta
