#pragma once

#include <cstdint>

namespace Corvanta {

// The layouts of decoded pictures. Values travel in logs and debug views; 10-bit samples sit in the
// low bits of 16-bit words.
enum class PixelFormat : int32_t {
    RGB8 = 0,      // R, G, B, A bytes per pixel
    YUV420P8 = 1,  // three planes, chroma halved in both directions
    YUV422P8 = 2,  // chroma halved horizontally
    YUV444P8 = 3,
    YUV420P10 = 4,
    YUV422P10 = 5,
    YUV444P10 = 6,
};

// "8-bit RGB", "8-bit 4:2:0" … "10-bit 4:4:4"; "Unknown" for any other value.
const char *GetPixelFormatName(int32_t pixelFormat);

bool IsKnownPixelFormat(int32_t pixelFormat);
// 8 or 10; 8 for unknown values.
int GetPixelFormatBitDepth(PixelFormat format);
// Right shifts from luma to chroma plane size: 4:2:0 is (1, 1), 4:2:2 (1, 0), 4:4:4 and RGB (0, 0).
void GetPixelFormatChromaShifts(PixelFormat format, int &horizontalShift, int &verticalShift);

} // namespace Corvanta
