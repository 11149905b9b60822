#include "DeckLinkOutputNames.h"

std::string DeckLinkOutputPixelFormatName(int pixelFormat)
{
    switch (pixelFormat) {
    case 0:
        return "8-bit RGB";
    case 1:
        return "8-bit 4:2:0";
    case 2:
        return "8-bit 4:2:2";
    case 3:
        return "8-bit 4:4:4";
    case 4:
        return "10-bit 4:2:0";
    case 5:
        return "10-bit 4:2:2";
    case 6:
        return "10-bit 4:4:4";
    default:
        return "Unknown";
    }
}

std::string DeckLinkOutputSDILinkConfigName(int linkConfig)
{
    switch (linkConfig) {
    case 1:
        return "Single link";
    case 2:
        return "Dual link";
    case 3:
        return "Quad link";
    default:
        return "Unspecified";
    }
}
