/*
 * Describes pixel formats: name, validity, bit depth and chroma subsampling. The name and validity
 * functions take a raw integer, so they suit unchecked input; the other two take the enum and fall
 * back to 8 bits and no subsampling.
 */
#include "Corvanta/PixelFormat.h"

namespace Corvanta {

const char *GetPixelFormatName(int32_t pixelFormat)
{
    switch (pixelFormat) {
    case 0: return "8-bit RGB";
    case 1: return "8-bit 4:2:0";
    case 2: return "8-bit 4:2:2";
    case 3: return "8-bit 4:4:4";
    case 4: return "10-bit 4:2:0";
    case 5: return "10-bit 4:2:2";
    case 6: return "10-bit 4:4:4";
    default: return "Unknown";
    }
}

// Relies on the formats being numbered without gaps up to YUV444P10, so a format added behind it
// needs a new bound.
bool IsKnownPixelFormat(int32_t pixelFormat)
{
    return pixelFormat >= 0 && pixelFormat <= static_cast<int32_t>(PixelFormat::YUV444P10);
}

int GetPixelFormatBitDepth(PixelFormat format)
{
    switch (format) {
    case PixelFormat::YUV420P10:
    case PixelFormat::YUV422P10:
    case PixelFormat::YUV444P10:
        return 10;
    default:
        return 8;
    }
}

// Shifts halve the luma size: 4:2:0 turns 1920×1080 into 960×540.
void GetPixelFormatChromaShifts(PixelFormat format, int &horizontalShift, int &verticalShift)
{
    switch (format) {
    case PixelFormat::YUV420P8:
    case PixelFormat::YUV420P10:
        horizontalShift = 1;
        verticalShift = 1;
        return;
    case PixelFormat::YUV422P8:
    case PixelFormat::YUV422P10:
        horizontalShift = 1;
        verticalShift = 0;
        return;
    default:
        horizontalShift = 0;
        verticalShift = 0;
    }
}

} // namespace Corvanta
