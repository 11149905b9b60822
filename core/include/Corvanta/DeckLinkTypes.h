#pragma once

#include <cstdint>

namespace Corvanta {

enum class DeckLinkConnectionType : int {
    SDI = 0,
    HDMI = 1,
};

enum class DeckLinkSDILinkConfig : int {
    SingleLink = 0,
    DualLink = 1,
    QuadLink = 2,
};

enum class DeckLinkDisplayMode : int {
    HD720p50 = 0,
    HD720p5994 = 1,
    HD720p60 = 2,
    HD1080p2398 = 3,
    HD1080p24 = 4,
    HD1080p25 = 5,
    HD1080p2997 = 6,
    HD1080p30 = 7,
    HD1080p50 = 8,
    HD1080p5994 = 9,
    HD1080p60 = 10,
    UHD2160p2398 = 11,
    UHD2160p24 = 12,
    UHD2160p25 = 13,
    UHD2160p2997 = 14,
    UHD2160p30 = 15,
    UHD2160p50 = 16,
    UHD2160p5994 = 17,
    UHD2160p60 = 18,
};

// The picture size a display mode plays out; 0 × 0 for a value that is no mode.
void GetDeckLinkDisplayModeSize(DeckLinkDisplayMode mode, int32_t &width, int32_t &height);

} // namespace Corvanta
