#pragma once

#include <string>

// Texts of the output dialog and its start event. The pixel-format names include 8-bit RGB (0), which
// the stream dialogs' own names call "Unknown".
std::string DeckLinkOutputPixelFormatName(int pixelFormat);
std::string DeckLinkOutputSDILinkConfigName(int linkConfig);
