/*
 * Turns stream kinds and pixel formats into display texts through constant tables indexed by the
 * enum value, with a fallback text for values outside them.
 */
#include "Corvanta/StreamTypeText.h"

#include <array>

namespace Corvanta {

std::string StreamTypeToString(StreamType type)
{
    // Indexed by the kind's value, which travels between clients and never changes.
    static const std::array<const char *, 17> texts{
        "Participant",     "Content",    "Apple TV", "DAM",    "DeckLink", "Device",
        "Dummy",           "Tideline",   "Lodestar", "Elgato", "File",     "NDI",
        "Recording Agent", "Remote App", "Screen",   "URL",    "WHIP",
    };
    const auto index = static_cast<int>(type);
    // Needed because callers may cast a plain integer to StreamType, as ContentStreamStartEvent
    // does.
    if (index < 0 || index >= static_cast<int>(texts.size()))
        return "Other";
    return texts[static_cast<size_t>(index)];
}

std::string StreamPixelFormatToString(StreamPixelFormat format)
{
    static const std::array<const char *, 6> texts{
        "8-bit 4:2:0", "8-bit 4:2:2", "8-bit 4:4:4", "10-bit 4:2:0", "10-bit 4:2:2", "10-bit 4:4:4",
    };
    // Format values start at 1: value 4 reads entry 3, "10-bit 4:2:0", while value 0 becomes -1
    // and gives "Unknown".
    const auto index = static_cast<int>(format) - 1;
    if (index < 0 || index >= static_cast<int>(texts.size()))
        return "Unknown";
    return texts[static_cast<size_t>(index)];
}

} // namespace Corvanta
