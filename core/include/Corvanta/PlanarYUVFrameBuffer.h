#pragma once

#include "Corvanta/VideoFrameBuffer.h"

#include <memory>

namespace Corvanta {

// A picture in three planes Y, U (Cb), V (Cr). Strides count samples, not bytes, and are at least the
// plane's width; chroma planes are (width >> h) × (height >> v) for the format's shifts.
class PlanarYUVFrameBuffer : public VideoFrameBuffer {
public:
    ~PlanarYUVFrameBuffer() override;

    PixelFormat GetPixelFormat() const override { return format; }
    int GetBytesPerSample() const { return bytesPerSample; }
    int32_t GetStrideY() const { return strides[0]; }
    int32_t GetStrideU() const { return strides[1]; }
    int32_t GetStrideV() const { return strides[2]; }
    int32_t GetChromaWidth() const;
    int32_t GetChromaHeight() const;

protected:
    PlanarYUVFrameBuffer(int32_t width, int32_t height, PixelFormat format, int bytesPerSample);
    // Planes that another owner keeps: `owner` is held until this frame is destroyed.
    PlanarYUVFrameBuffer(int32_t width, int32_t height, PixelFormat format, int bytesPerSample,
                         uint8_t *const planes[3], const int32_t strides[3], std::shared_ptr<const void> owner);
    uint8_t *PlaneBytes(int plane) const { return planes[plane]; }

private:
    struct Release {
        void operator()(uint8_t *memory) const;
    };
    PixelFormat format;
    int bytesPerSample;
    int32_t strides[3] = {};
    uint8_t *planes[3] = {};
    std::unique_ptr<uint8_t, Release> memory;
    std::shared_ptr<const void> owner;
};

// 8-bit samples: formats 1, 2 and 3.
class YUV8FrameBuffer : public PlanarYUVFrameBuffer {
public:
    // Null for a format that is not 8-bit planar or a size below 1.
    static std::shared_ptr<YUV8FrameBuffer> Create(int32_t width, int32_t height, PixelFormat format);
    // A frame that reads planes it does not own (strides in samples) and holds `owner` as long as it lives;
    // only for planes nobody writes again. Null as for Create, for a null plane, or a stride below its width.
    static std::shared_ptr<YUV8FrameBuffer> Wrap(int32_t width, int32_t height, PixelFormat format,
                                                 uint8_t *const planes[3], const int32_t strides[3],
                                                 std::shared_ptr<const void> owner);

    uint8_t *GetDataY() { return PlaneBytes(0); }
    uint8_t *GetDataU() { return PlaneBytes(1); }
    uint8_t *GetDataV() { return PlaneBytes(2); }
    const uint8_t *GetDataY() const { return PlaneBytes(0); }
    const uint8_t *GetDataU() const { return PlaneBytes(1); }
    const uint8_t *GetDataV() const { return PlaneBytes(2); }

private:
    using PlanarYUVFrameBuffer::PlanarYUVFrameBuffer;
};

// 16-bit words holding 10-bit samples in their low bits: formats 4, 5 and 6.
class YUV16FrameBuffer : public PlanarYUVFrameBuffer {
public:
    static std::shared_ptr<YUV16FrameBuffer> Create(int32_t width, int32_t height, PixelFormat format);

    uint16_t *GetDataY() { return reinterpret_cast<uint16_t *>(PlaneBytes(0)); }
    uint16_t *GetDataU() { return reinterpret_cast<uint16_t *>(PlaneBytes(1)); }
    uint16_t *GetDataV() { return reinterpret_cast<uint16_t *>(PlaneBytes(2)); }
    const uint16_t *GetDataY() const { return reinterpret_cast<const uint16_t *>(PlaneBytes(0)); }
    const uint16_t *GetDataU() const { return reinterpret_cast<const uint16_t *>(PlaneBytes(1)); }
    const uint16_t *GetDataV() const { return reinterpret_cast<const uint16_t *>(PlaneBytes(2)); }

private:
    using PlanarYUVFrameBuffer::PlanarYUVFrameBuffer;
};

} // namespace Corvanta
