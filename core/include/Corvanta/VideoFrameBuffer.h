#pragma once

#include "Corvanta/PixelFormat.h"

#include <cstdint>
#include <memory>

namespace Corvanta {

struct VideoColorCharacteristics;

// One decoded picture as the core hands it out: always held through std::shared_ptr and never changed
// once published, so any number of threads may read it at the same time.
class VideoFrameBuffer {
public:
    virtual ~VideoFrameBuffer();
    VideoFrameBuffer(const VideoFrameBuffer &) = delete;
    VideoFrameBuffer &operator=(const VideoFrameBuffer &) = delete;

    virtual PixelFormat GetPixelFormat() const = 0;

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    // Two frames of one stream with the same number are the same picture.
    int64_t GetFrameNumber() const { return frameNumber; }
    void SetFrameNumber(int64_t number) { frameNumber = number; }
    const VideoColorCharacteristics &GetColorCharacteristics() const { return *colorCharacteristics; }
    void SetColorCharacteristics(const VideoColorCharacteristics &characteristics);
    // Bits per sample of the source: 8 or 10.
    int GetBitDepth() const { return GetPixelFormatBitDepth(GetPixelFormat()); }

protected:
    VideoFrameBuffer(int32_t width, int32_t height);

private:
    int32_t width = 0;
    int32_t height = 0;
    int64_t frameNumber = 0;
    const std::unique_ptr<VideoColorCharacteristics> colorCharacteristics;
};

} // namespace Corvanta
