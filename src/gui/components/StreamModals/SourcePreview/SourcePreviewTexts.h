#pragma once

#include <QString>

#include <cstdint>
#include <string>

// How the source preview writes the values it detected. A value it does not know reads as the en dash.
std::string DeckLinkDisplayModeToShortString(int displayMode);
std::string VideoRangeToString(uint8_t range);

namespace SourcePreviewTexts {
QString Placeholder();
QString ResolutionName(int width, int height);
QString FrameRateName(double frameRate);
QString AudioChannelLayoutName(int channelCount);
QString AudioSampleRateName(int sampleRate);
QString LodestarPixelFormatName(int pixelFormat);
QString NDIPixelFormatName(int pixelFormat);
} // namespace SourcePreviewTexts
