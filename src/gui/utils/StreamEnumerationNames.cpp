/*
 * Turns stream enumeration values into display text, mostly by using the value as an index into a
 * table of names. The tables are positional: inserting or removing an entry renames every value
 * after it. Display modes work differently: their value is tried against consecutive ranges, and
 * most names are put together from a size and a frame rate.
 */
#include "StreamEnumerationNames.h"

#include <array>

namespace {

// Picks the name at index value, or the fallback for a value outside the list.
template<std::size_t Count>
std::string StreamEnumerationNamesPick(const std::array<const char *, Count> &names, int value, const char *fallback)
{
    // A null entry is a gap, a value within the table that has no name. It must be caught here,
    // because a std::string cannot be built from a null pointer. With 7 names, 6 is the last
    // usable index and 7 gets the fallback.
    if (value < 0 || value >= int(Count) || names[std::size_t(value)] == nullptr)
        return fallback;
    return names[std::size_t(value)];
}

// The groups refer to these by position (0 is 23.98, 7 is 50, 9 is 60), so reordering them renames
// modes.
constexpr std::array<const char *, 15> StreamEnumerationNamesAllRates = {
    "23.98", "24", "25", "29.97", "30", "47.95", "48", "50", "59.94", "60", "95.90", "96", "100", "119.88", "120"};

// A run of consecutive mode values that share a size: mode first + i runs at the rate that
// rates[i] points to.
struct StreamEnumerationNamesGroup {
    int first;
    const char *prefix;
    // Indexes into the full rate series.
    int rateCount;
    // Only the first rateCount entries count. The rest of a shorter list is zero, which would read
    // as 23.98.
    std::array<int, 15> rates;
};

// Position equals index, for sizes that use the series from its start. The 8K groups take the
// first ten and so end at 60 fps.
constexpr std::array<int, 15> StreamEnumerationNamesSeries = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// The ranges adjoin without overlap: 5 + 15 = 20, 20 + 3 = 23, and so on to 84 + 10 = 94, where
// the single modes begin. A changed rateCount therefore opens a gap or runs into the next group.
const std::array<StreamEnumerationNamesGroup, 9> StreamEnumerationNamesGroups = {{
    {5, "1080p", 15, StreamEnumerationNamesSeries},
    {20, "1080i", 3, {7, 8, 9}},
    {23, "720p", 3, {7, 8, 9}},
    {26, "2K (1440p)", 3, {0, 1, 2}},
    {29, "2K DCI", 15, StreamEnumerationNamesSeries},
    {44, "4K (2160p)", 15, StreamEnumerationNamesSeries},
    {59, "4K DCI", 15, StreamEnumerationNamesSeries},
    {74, "8K (4320p)", 10, StreamEnumerationNamesSeries},
    {84, "8K DCI", 10, StreamEnumerationNamesSeries},
}};

// The computer-monitor sizes that come in a 50 fps and a 60 fps mode each, from mode 96 on.
constexpr std::array<const char *, 7> StreamEnumerationNamesMonitorSizes = {
    "1440×900", "1440×1080", "1600×1200", "1920×1200", "1920×1440", "2560×1440", "2560×1600"};

} // namespace

std::string DeckLinkConnectionTypeToString(Corvanta::DeckLinkConnectionType type)
{
    // Value 0 has no name of its own and shares "Unspecified" with values outside the table.
    static const std::array<const char *, 7> names = {
        nullptr, "SDI", "HDMI", "Optical SDI", "Component video", "Composite video", "S-Video"};
    return StreamEnumerationNamesPick(names, int(type), "Unspecified");
}

std::string DeckLinkDisplayModeToString(Corvanta::DeckLinkDisplayMode mode)
{
    const int value = int(mode);
    static const std::array<const char *, 5> standardDefinition = {"NTSC", "NTSC 23.98 fps", "PAL", "NTSCp", "PALp"};
    // Modes 0 to 4 index directly; the groups take over at 5.
    if (value >= 0 && value < int(standardDefinition.size()))
        return standardDefinition[std::size_t(value)];
    // Mode 21 lies in the group that starts at 20: offset 1 gives rate index 8, hence "1080i 59.94
    // fps".
    for (const auto &group : StreamEnumerationNamesGroups) {
        if (value >= group.first && value < group.first + group.rateCount)
            return std::string(group.prefix) + ' ' +
                   StreamEnumerationNamesAllRates[std::size_t(group.rates[std::size_t(value - group.first)])] + " fps";
    }
    if (value == 94)
        return "640×480p 60 fps";
    if (value == 95)
        return "800×600p 60 fps";
    // Two modes per size, 96 to 109. Mode 101 gives 5: 5 / 2 picks size 2, and the odd remainder
    // picks 60, hence "1600×1200p 60 fps". Negative modes end up below 0 here and fall through to
    // "Unknown".
    const int monitor = value - 96;
    if (monitor >= 0 && monitor < int(StreamEnumerationNamesMonitorSizes.size() * 2))
        return std::string(StreamEnumerationNamesMonitorSizes[std::size_t(monitor / 2)]) +
               (monitor % 2 == 0 ? "p 50 fps" : "p 60 fps");
    return "Unknown";
}

std::string StreamPixelFormatToString(Corvanta::StreamPixelFormat format)
{
    // GetPixelFormatOptions lists formats 1 to 6 by number, so a name added here reaches the combo
    // box only when that loop is extended too.
    static const std::array<const char *, 7> names = {
        nullptr, "8-bit 4:2:0", "8-bit 4:2:2", "8-bit 4:4:4", "10-bit 4:2:0", "10-bit 4:2:2", "10-bit 4:4:4"};
    return StreamEnumerationNamesPick(names, int(format), "Unknown");
}

std::string ResolutionHeightToString(int height)
{
    // A height is not an index, so only exact matches have a name: 1081 gives "Other".
    switch (height) {
    case 480:
        return "480p";
    case 720:
        return "720p";
    case 1080:
        return "1080p";
    case 1440:
        return "1440p";
    case 2160:
        return "2160p";
    default:
        return "Other";
    }
}

std::string NDIBandwidthToString(Corvanta::NDIBandwidth bandwidth)
{
    static const std::array<const char *, 4> names = {"Unspecified", "Highest", "Lowest", "Audio only"};
    return StreamEnumerationNamesPick(names, int(bandwidth), "Unknown");
}

std::string VideoCodecToString(Corvanta::VideoCodec codec)
{
    static const std::array<const char *, 6> names = {"Default", "VP8", "VP9", "AV1", "AVC", "HEVC"};
    return StreamEnumerationNamesPick(names, int(codec), "Unknown");
}

std::string AudioCodecToString(Corvanta::AudioCodec codec)
{
    static const std::array<const char *, 3> names = {"Default", "Opus", "LPCM"};
    return StreamEnumerationNamesPick(names, int(codec), "Unknown");
}

std::string AudioChannelLayoutToString(Corvanta::StreamAudioChannelLayout layout)
{
    // The values are channel counts; only some counts have a layout name.
    static const std::array<const char *, 9> names = {"None", "Mono", "Stereo", nullptr, nullptr, nullptr, "5.1",
                                                      nullptr, "7.1"};
    return StreamEnumerationNamesPick(names, int(layout), "Unknown");
}

std::string AudioSampleFormatToString(Corvanta::AudioSampleFormat format)
{
    return format == Corvanta::AudioSampleFormat::Signed16 ? "16-bit signed" : "Unknown";
}

std::string LumaChromaMatrixToString(Corvanta::LumaChromaMatrix matrix)
{
    // Position 2 is a real "Unspecified", while the gap at 3 gives "Unknown". Position 9 is the
    // value that the detectable matrix list offers as "Rec. 2020".
    static const std::array<const char *, 15> names = {
        "Identity",    "Rec. 709",    "Unspecified",   nullptr,  "FCC",   "Rec. 601", "SMPTE ST 170", "SMPTE ST 240",
        "YCoCg",       "BT.2020 NCL", "BT.2020 CL",    "SMPTE ST 2085", "CDNCLS", "CDCLS", "ICtCp"};
    return StreamEnumerationNamesPick(names, int(matrix), "Unknown");
}
