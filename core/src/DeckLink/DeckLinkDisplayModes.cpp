/*
 * Translates a display mode's number into picture size and frame rate. Consecutive modes of one
 * size form a group, and a mode's place in its group selects the rate from a shared series. The
 * lowest numbers and the computer sizes follow other patterns and are handled by themselves. Both
 * lookups must cover the same numbers, since callers combine their results; a number outside them
 * gives zeros.
 */
#include "Corvanta/DeckLinkTypes.h"

#include <array>
#include <cstddef>

namespace Corvanta {
namespace {

// The rates of a full group of display modes, in the order the modes run.
constexpr std::array<double, 15> DeckLinkDisplayModesRates = {24000.0 / 1001, 24, 25, 30000.0 / 1001, 30,
                                                              48000.0 / 1001, 48, 50, 60000.0 / 1001, 60,
                                                              96000.0 / 1001, 96, 100, 120000.0 / 1001, 120};

struct DeckLinkDisplayModesGroup {
    int first;
    int last;
    int32_t width;
    int32_t height;
    // Index of the group's first rate in the series; -1 for groups whose rates are listed apart.
    int firstRate;
};

// Each range's length must fit the series from its first rate on: 29 to 43 starts at 0 and ends at
// index 14, the last one. The ranges do not overlap, so the order of the search does not matter.
constexpr std::array<DeckLinkDisplayModesGroup, 12> DeckLinkDisplayModesGroups = {{
    {5, 19, 1920, 1080, 0},
    {20, 20, 1920, 1080, 7},
    {21, 22, 1920, 1080, 8},
    {23, 25, 1280, 720, 7},
    {26, 28, 2560, 1440, 0},
    {29, 43, 2048, 1080, 0},
    {44, 58, 3840, 2160, 0},
    {59, 73, 4096, 2160, 0},
    {74, 83, 7680, 4320, 0},
    {84, 93, 8192, 4320, 0},
    {94, 94, 640, 480, 9},
    {95, 95, 800, 600, 9},
}};

// 96 … 109: a 50 and a 60 fps mode of each computer size.
constexpr std::array<std::array<int32_t, 2>, 7> DeckLinkDisplayModesComputerSizes = {
    {{1440, 900}, {1440, 1080}, {1600, 1200}, {1920, 1200}, {1920, 1440}, {2560, 1440}, {2560, 1600}}};

} // namespace

void GetDeckLinkDisplayModeSize(DeckLinkDisplayMode mode, int32_t &width, int32_t &height)
{
    const int value = static_cast<int>(mode);
    width = 0;
    height = 0;
    if (value >= 0 && value <= 4) {
        // Modes 2 and 4 have 576 lines and run at 25 fps; 0, 1 and 3 have 486.
        const bool pal = value == 2 || value == 4;
        width = 720;
        height = pal ? 576 : 486;
        return;
    }
    for (const auto &group : DeckLinkDisplayModesGroups)
        if (value >= group.first && value <= group.last) {
            width = group.width;
            height = group.height;
            return;
        }
    if (value >= 96 && value <= 109) {
        // Two neighbouring modes share a size: 100 gives (100 - 96) / 2 = 2, which is 1600x1200,
        // and so does 101.
        const auto &size = DeckLinkDisplayModesComputerSizes[static_cast<std::size_t>((value - 96) / 2)];
        width = size[0];
        height = size[1];
    }
}

double GetDeckLinkDisplayModeFrameRate(DeckLinkDisplayMode mode)
{
    const int value = static_cast<int>(mode);
    switch (value) {
    case 0:
    case 3:
        return 30000.0 / 1001;
    case 1:
        return 24000.0 / 1001;
    case 2:
    case 4:
        return 25;
    default:
        break;
    }
    for (const auto &group : DeckLinkDisplayModesGroups)
        if (value >= group.first && value <= group.last)
            return DeckLinkDisplayModesRates[static_cast<std::size_t>(group.firstRate + value - group.first)];
    // An even offset is the 50 fps mode of the pair, an odd one the 60 fps mode: 100 gives 50 and
    // 101 gives 60.
    if (value >= 96 && value <= 109)
        return (value - 96) % 2 == 0 ? 50 : 60;
    return 0;
}

} // namespace Corvanta
