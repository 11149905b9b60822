/*
 * Turns detected signal values into the short texts the preview shows, by table lookup for display
 * modes, by cases for other codes and by formatting for sizes and rates. The functions keep no
 * state and can be called in any order. Missing sizes, rates and audio read as an en dash;
 * unlisted codes read as "Unknown" from the two std::string functions and as a null string from
 * the pixel format functions.
 */
#include "SourcePreviewTexts.h"

#include "utils/StreamSettingsOptions.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

// Indexed by the capture card's display-mode code.
constexpr std::array<std::string_view, 110> SourcePreviewTextsDisplayModes{
    "NTSC", "NTSC 23.98", "PAL", "NTSCp", "PALp",
    "1080p23.98", "1080p24", "1080p25", "1080p29.97", "1080p30", "1080p47.95", "1080p48", "1080p50", "1080p59.94",
    "1080p60", "1080p95.90", "1080p96", "1080p100", "1080p119.88", "1080p120",
    "1080i50", "1080i59.94", "1080i60",
    "720p50", "720p59.94", "720p60",
    "1440p23.98", "1440p24", "1440p25",
    "2K DCI 23.98", "2K DCI 24", "2K DCI 25", "2K DCI 29.97", "2K DCI 30", "2K DCI 47.95", "2K DCI 48", "2K DCI 50",
    "2K DCI 59.94", "2K DCI 60", "2K DCI 95.90", "2K DCI 96", "2K DCI 100", "2K DCI 119.88", "2K DCI 120",
    "2160p23.98", "2160p24", "2160p25", "2160p29.97", "2160p30", "2160p47.95", "2160p48", "2160p50", "2160p59.94",
    "2160p60", "2160p95.90", "2160p96", "2160p100", "2160p119.88", "2160p120",
    "4K DCI 23.98", "4K DCI 24", "4K DCI 25", "4K DCI 29.97", "4K DCI 30", "4K DCI 47.95", "4K DCI 48", "4K DCI 50",
    "4K DCI 59.94", "4K DCI 60", "4K DCI 95.90", "4K DCI 96", "4K DCI 100", "4K DCI 119.88", "4K DCI 120",
    "4320p23.98", "4320p24", "4320p25", "4320p29.97", "4320p30", "4320p47.95", "4320p48", "4320p50", "4320p59.94",
    "4320p60",
    "8K DCI 23.98", "8K DCI 24", "8K DCI 25", "8K DCI 29.97", "8K DCI 30", "8K DCI 47.95", "8K DCI 48", "8K DCI 50",
    "8K DCI 59.94", "8K DCI 60",
    "640×480p60", "800×600p60", "1440×900p50", "1440×900p60", "1440×1080p50", "1440×1080p60", "1600×1200p50",
    "1600×1200p60", "1920×1200p50", "1920×1200p60", "1920×1440p50", "1920×1440p60", "2560×1440p50", "2560×1440p60",
    "2560×1600p50", "2560×1600p60",
};

// A negative precision asks for the shortest digits that read back as the same double; otherwise
// the value is rounded to that many decimals. std::to_chars ignores the locale, so the decimal
// separator stays a point.
std::string SourcePreviewTextsFixed(double value, int precision)
{
    std::array<char, 64> buffer{};
    const auto result = precision < 0
                            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed)
                            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, precision);
    // std::to_chars writes no terminating zero, so the length has to come from result.ptr.
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string DeckLinkDisplayModeToShortString(int displayMode)
{
    // Checked before the cast to size_t, since a negative code such as the preview's initial -1
    // would become a huge index. Code 13 gives "1080p59.94"; code 110 is the first one past the
    // end.
    if (displayMode < 0 || displayMode >= static_cast<int>(SourcePreviewTextsDisplayModes.size()))
        return "Unknown";
    return std::string(SourcePreviewTextsDisplayModes[static_cast<size_t>(displayMode)]);
}

std::string VideoRangeToString(uint8_t range)
{
    switch (range) {
    case 0:
        return "Unspecified";
    case 1:
        return "Legal (Video)";
    case 2:
        return "Full";
    default:
        return "Unknown";
    }
}

namespace SourcePreviewTexts {

QString Placeholder()
{
    return QStringLiteral("\u2013");
}

QString ResolutionName(int width, int height)
{
    // One zero is enough: 1920 by 0 gives the dash, not "1920 × 0".
    if (width == 0 || height == 0)
        return Placeholder();
    return QStringLiteral("%1 \u00d7 %2").arg(width).arg(height);
}

// Broadcast rates such as 30000/1001 read as their usual two decimals; exact rates keep only the
// digits they need (30, 25.5).
QString FrameRateName(double frameRate)
{
    // Written as a negation so that NaN, for which the comparison is false, also reads as the
    // dash.
    if (!(frameRate > 0))
        return Placeholder();
    const std::string twoDecimals = SourcePreviewTextsFixed(frameRate, 2);
    const std::string shortest = SourcePreviewTextsFixed(frameRate, -1);
    // 30000/1001 gives "29.97" against "29.97002997002997", so the two decimals win; 25.5 gives
    // "25.50" against "25.5", and 30 gives "30.00" against "30", so the shortest form wins.
    const std::string &chosen = twoDecimals.size() < shortest.size() ? twoDecimals : shortest;
    return QString::fromStdString(chosen) + QStringLiteral(" fps");
}

// The stream dialogs' names, except that no audio reads as the placeholder rather than "None".
QString AudioChannelLayoutName(int channelCount)
{
    return channelCount == 0 ? Placeholder() : StreamSettingsOptions::GetAudioChannelLayoutName(channelCount);
}

QString AudioSampleRateName(int sampleRate)
{
    // Zero and negative rates both read as the dash; 48000 gives "48000 Hz".
    if (sampleRate < 1)
        return Placeholder();
    return QStringLiteral("%1 Hz").arg(sampleRate);
}

QString LodestarPixelFormatName(int pixelFormat)
{
    switch (pixelFormat) {
    case 1:
        return QStringLiteral("8-bit 4:4:4");
    case 2:
        return QStringLiteral("8-bit 4:2:2");
    case 3:
        return QStringLiteral("10-bit 4:4:4");
    case 4:
    case 5:
        return QStringLiteral("10-bit 4:2:2");
    default:
        // An unlisted code, 0 included, yields a null string rather than the dash.
        return {};
    }
}

QString NDIPixelFormatName(int pixelFormat)
{
    // The bounds are inclusive, so 4 still reads as 4:4:4 and 5 is the first to read as 4:2:0.
    // Codes below 1 or above 11 fall through to the null string.
    if (pixelFormat >= 1 && pixelFormat <= 4)
        return QStringLiteral("8-bit 4:4:4");
    if (pixelFormat >= 5 && pixelFormat <= 7)
        return QStringLiteral("8-bit 4:2:0");
    if (pixelFormat == 8 || pixelFormat == 9)
        return QStringLiteral("8-bit 4:2:2");
    if (pixelFormat == 10 || pixelFormat == 11)
        return QStringLiteral("10-bit 4:2:2");
    return {};
}

} // namespace SourcePreviewTexts
