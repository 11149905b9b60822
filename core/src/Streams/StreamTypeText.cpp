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
    if (index < 0 || index >= static_cast<int>(texts.size()))
        return "Other";
    return texts[static_cast<size_t>(index)];
}

} // namespace Corvanta
