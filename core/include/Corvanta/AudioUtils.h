#pragma once

#include <cstdint>

namespace Corvanta {
enum class StreamAudioSampleRate : int32_t;
}

namespace Corvanta::AudioUtils {

// Where the playback-volume slider of a published stream rests by default: full level for the stream's
// own mix.
double GetDefaultVolumePosition();
// The encoder's rate nearest to a source's rate in Hz.
StreamAudioSampleRate GetClosestSupportedSampleRate(int32_t sampleRate);

} // namespace Corvanta::AudioUtils
