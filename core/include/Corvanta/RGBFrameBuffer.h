#pragma once

#include "Corvanta/VideoFrameBuffer.h"

#include <memory>

namespace Corvanta {

// A picture of 4 bytes per pixel (R, G, B, A), rows of exactly 4 × width bytes.
class RGBFrameBuffer : public VideoFrameBuffer {
public:
    static std::shared_ptr<RGBFrameBuffer> Create(int32_t width, int32_t height);
    ~RGBFrameBuffer() override;

    PixelFormat GetPixelFormat() const override { return PixelFormat::RGB8; }
    // Bytes per row.
    int32_t GetStride() const { return GetWidth() * 4; }
    uint8_t *GetData() { return data.get(); }
    const uint8_t *GetData() const { return data.get(); }

private:
    RGBFrameBuffer(int32_t width, int32_t height);

    struct Release {
        void operator()(uint8_t *memory) const;
    };
    std::unique_ptr<uint8_t, Release> data;
};

} // namespace Corvanta
