#pragma once

#include <cstdint>

namespace Corvanta {

// The values are the ones settings files and stream parameters carry.
enum class DeckLinkConnectionType : int {
    Unspecified = 0,
    SDI = 1,
    HDMI = 2,
    OpticalSDI = 3,
    Component = 4,
    Composite = 5,
    SVideo = 6,
};

enum class DeckLinkSDILinkConfig : int {
    Unspecified = 0,
    SingleLink = 1,
    DualLink = 2,
    QuadLink = 3,
};

// A card's input (capture) or output (play-out) side.
enum class DeckLinkDeviceMode : int {
    Input = 0,
    Output = 1,
};

// Display modes run from -1 (unknown) to 109; groups of one format run through the frame-rate series
// 23.98, 24, 25, 29.97, 30, 47.95, 48, 50, 59.94, 60, 95.90, 96, 100, 119.88, 120. Only the modes the
// code names are listed; every value of the range is a mode.
enum class DeckLinkDisplayMode : int {
    Unknown = -1,
    NTSC = 0,
    PAL = 2,
    HD1080p2398 = 5,
    HD1080p24 = 6,
    HD1080p25 = 7,
    HD1080p2997 = 8,
    HD1080p30 = 9,
    HD1080p50 = 12,
    HD1080p5994 = 13,
    HD1080p60 = 14,
    HD1080i50 = 20,
    HD720p50 = 23,
    HD720p5994 = 24,
    HD720p60 = 25,
    UHD2160p2398 = 44,
    UHD2160p24 = 45,
    UHD2160p25 = 46,
    UHD2160p2997 = 47,
    UHD2160p30 = 48,
    UHD2160p50 = 51,
    UHD2160p60 = 53,
    Last = 109,
};

// The picture size a display mode plays out; 0 × 0 for a value that is no mode.
void GetDeckLinkDisplayModeSize(DeckLinkDisplayMode mode, int32_t &width, int32_t &height);
// Frames per second of a display mode (fields for interlaced ones); 0 for a value that is no mode.
double GetDeckLinkDisplayModeFrameRate(DeckLinkDisplayMode mode);

} // namespace Corvanta
