/*
 * Holds the pixels of video pictures, as one RGB block with four bytes per pixel or as separate Y,
 * U and V planes. The static factories check size and format, answer null on a mismatch and
 * otherwise return a shared frame. Created frames own memory from the frame allocator, while
 * wrapped ones point into foreign memory and keep its owner alive. A frame counts as BT.709 until
 * SetColorCharacteristics replaces that.
 */
#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include "Video/FrameMemory.h"

namespace Corvanta {
namespace {

// Rounds a row up so that its size in bytes is a multiple of FrameRowAlignment; the result counts
// samples, not bytes. With an alignment of 64 bytes, for example, 100 two-byte samples become (100
// + 31) / 32 * 32 = 128.
int32_t AlignedStride(int32_t samples, int bytesPerSample)
{
    const int32_t alignment = Video::FrameRowAlignment / bytesPerSample;
    return (samples + alignment - 1) / alignment * alignment;
}

bool Is8BitPlanar(PixelFormat format)
{
    return format == PixelFormat::YUV420P8 || format == PixelFormat::YUV422P8 || format == PixelFormat::YUV444P8;
}

// The 10-bit formats belong here because each of their samples occupies two bytes.
bool Is16BitPlanar(PixelFormat format)
{
    return format == PixelFormat::YUV420P10 || format == PixelFormat::YUV422P10
        || format == PixelFormat::YUV444P10;
}

} // namespace

VideoFrameBuffer::VideoFrameBuffer(int32_t width, int32_t height)
    : width(width), height(height),
      colorCharacteristics(std::make_unique<VideoColorCharacteristics>(VideoColorCharacteristics::BT709()))
{
}

VideoFrameBuffer::~VideoFrameBuffer() = default;

void VideoFrameBuffer::SetColorCharacteristics(const VideoColorCharacteristics &characteristics)
{
    *colorCharacteristics = characteristics;
}

void RGBFrameBuffer::Release::operator()(uint8_t *memory) const
{
    Video::ReleaseFrameMemory(memory);
}

// Rows follow each other without padding, which ConvertRGBFrame relies on. The factors are widened
// before multiplying, so a large picture does not overflow 32 bits.
RGBFrameBuffer::RGBFrameBuffer(int32_t width, int32_t height)
    : VideoFrameBuffer(width, height),
      data(Video::AllocateFrameMemory(size_t(width) * size_t(height) * 4))
{
}

RGBFrameBuffer::~RGBFrameBuffer() = default;

std::shared_ptr<RGBFrameBuffer> RGBFrameBuffer::Create(int32_t width, int32_t height)
{
    if (width < 1 || height < 1)
        return nullptr;
    return std::shared_ptr<RGBFrameBuffer>(new RGBFrameBuffer(width, height));
}

void PlanarYUVFrameBuffer::Release::operator()(uint8_t *memory) const
{
    Video::ReleaseFrameMemory(memory);
}

// Makes one allocation and cuts it into Y, U and V, in that order. A 1920x1080 4:2:0 picture of 8
// bits whose strides need no padding takes 2073600 + 2 * 518400 = 3110400 bytes.
PlanarYUVFrameBuffer::PlanarYUVFrameBuffer(int32_t width, int32_t height, PixelFormat format, int bytesPerSample)
    : VideoFrameBuffer(width, height), format(format), bytesPerSample(bytesPerSample)
{
    // The chroma getters read the format and the base class's size, both of which are initialised
    // before this body runs.
    const int32_t chromaWidth = GetChromaWidth();
    const int32_t chromaHeight = GetChromaHeight();
    strides[0] = AlignedStride(width, bytesPerSample);
    strides[1] = strides[2] = AlignedStride(chromaWidth, bytesPerSample);
    const size_t lumaBytes = size_t(strides[0]) * size_t(height) * size_t(bytesPerSample);
    const size_t chromaBytes = size_t(strides[1]) * size_t(chromaHeight) * size_t(bytesPerSample);
    memory.reset(Video::AllocateFrameMemory(lumaBytes + 2 * chromaBytes));
    planes[0] = memory.get();
    // Plane pointers are byte pointers even for two-byte samples, so these offsets are in bytes
    // although the strides are in samples.
    planes[1] = planes[0] + lumaBytes;
    planes[2] = planes[1] + chromaBytes;
}

// Takes the planes as they are, without allocating or copying; holding the owner is what keeps
// them valid for the frame's lifetime.
PlanarYUVFrameBuffer::PlanarYUVFrameBuffer(int32_t width, int32_t height, PixelFormat format, int bytesPerSample,
                                           uint8_t *const planes[3], const int32_t strides[3],
                                           std::shared_ptr<const void> owner)
    : VideoFrameBuffer(width, height), format(format), bytesPerSample(bytesPerSample), owner(std::move(owner))
{
    for (int plane = 0; plane < 3; ++plane) {
        this->planes[plane] = planes[plane];
        this->strides[plane] = strides[plane];
    }
}

PlanarYUVFrameBuffer::~PlanarYUVFrameBuffer() = default;

int32_t PlanarYUVFrameBuffer::GetChromaWidth() const
{
    int horizontal = 0, vertical = 0;
    GetPixelFormatChromaShifts(format, horizontal, vertical);
    return GetWidth() >> horizontal;
}

int32_t PlanarYUVFrameBuffer::GetChromaHeight() const
{
    int horizontal = 0, vertical = 0;
    GetPixelFormatChromaShifts(format, horizontal, vertical);
    return GetHeight() >> vertical;
}

std::shared_ptr<YUV8FrameBuffer> YUV8FrameBuffer::Create(int32_t width, int32_t height, PixelFormat format)
{
    if (width < 1 || height < 1 || !Is8BitPlanar(format))
        return nullptr;
    return std::shared_ptr<YUV8FrameBuffer>(new YUV8FrameBuffer(width, height, format, 1));
}

// The frame shares its pixels with the caller. Only pointers and strides can be checked here, so
// the caller must make sure that each plane has enough rows.
std::shared_ptr<YUV8FrameBuffer> YUV8FrameBuffer::Wrap(int32_t width, int32_t height, PixelFormat format,
                                                       uint8_t *const planes[3], const int32_t strides[3],
                                                       std::shared_ptr<const void> owner)
{
    if (width < 1 || height < 1 || !Is8BitPlanar(format))
        return nullptr;
    int horizontal = 0, vertical = 0;
    GetPixelFormatChromaShifts(format, horizontal, vertical);
    const int32_t widths[3] = {width, width >> horizontal, width >> horizontal};
    // Strides are in samples and may exceed the visible width but not fall below it: 1920 pixels
    // of 4:2:0 need at least 1920, 960 and 960. Negative strides are refused by the same test.
    for (int plane = 0; plane < 3; ++plane)
        if (!planes[plane] || strides[plane] < widths[plane])
            return nullptr;
    return std::shared_ptr<YUV8FrameBuffer>(new YUV8FrameBuffer(width, height, format, 1, planes, strides, std::move(owner)));
}

std::shared_ptr<YUV16FrameBuffer> YUV16FrameBuffer::Create(int32_t width, int32_t height, PixelFormat format)
{
    if (width < 1 || height < 1 || !Is16BitPlanar(format))
        return nullptr;
    return std::shared_ptr<YUV16FrameBuffer>(new YUV16FrameBuffer(width, height, format, 2));
}

} // namespace Corvanta
