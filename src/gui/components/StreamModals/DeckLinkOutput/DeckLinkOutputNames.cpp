#include "DeckLinkOutputNames.h"

#include "utils/StreamEnumerationNames.h"

std::string DeckLinkOutputPixelFormatName(int pixelFormat)
{
    // A card plays out RGB too, which no published stream carries; the rest are the streams' own names.
    if (pixelFormat == 0)
        return "8-bit RGB";
    return ::StreamPixelFormatToString(static_cast<Corvanta::StreamPixelFormat>(pixelFormat));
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
