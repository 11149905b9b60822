#pragma once

#include "Corvanta/DeckLinkTypes.h"
#include "Corvanta/StreamCodecs.h"
#include "Corvanta/StreamMediaTypes.h"
#include "Corvanta/VideoColorTypes.h"

#include <cstdint>
#include <string>

namespace Corvanta {
enum class NDIBandwidth : int32_t;
}

// The texts the stream dialogs show for stream settings, which the analytics events also send. Every
// value outside a table gets the table's fallback text, because settings files can carry any number.
std::string DeckLinkConnectionTypeToString(Corvanta::DeckLinkConnectionType type);
std::string DeckLinkDisplayModeToString(Corvanta::DeckLinkDisplayMode mode);
std::string StreamPixelFormatToString(Corvanta::StreamPixelFormat format);
std::string ResolutionHeightToString(int height);
std::string NDIBandwidthToString(Corvanta::NDIBandwidth bandwidth);
std::string VideoCodecToString(Corvanta::VideoCodec codec);
std::string AudioCodecToString(Corvanta::AudioCodec codec);
std::string AudioChannelLayoutToString(Corvanta::StreamAudioChannelLayout layout);
std::string AudioSampleFormatToString(Corvanta::AudioSampleFormat format);
std::string LumaChromaMatrixToString(Corvanta::LumaChromaMatrix matrix);
