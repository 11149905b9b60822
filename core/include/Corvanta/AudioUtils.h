#pragma once

#include <cstdint>
#include <vector>

namespace Corvanta {
enum class StreamAudioSampleRate : int32_t;
enum class StreamAudioChannelLayout : int32_t;
}

namespace Corvanta::AudioUtils {

// Where the playback-volume slider of a published stream rests by default: full level for the stream's
// own mix.
double GetDefaultVolumePosition();
// The gain in decibels of a slider position from 0 (silent, -60 dB and below) to 1 (+12 dB); the
// default position is 0 dB.
double ConvertVolumePositionToDB(double position);
// The factor a slider position scales the sound by: 1 at the default position, 0 where the slider
// reads -60 dB and below (muted).
double ConvertVolumePositionToGain(double position);
// The encoder's rate nearest to a source's rate in Hz.
StreamAudioSampleRate GetClosestSupportedSampleRate(int32_t sampleRate);
// The mean of a meter's channel levels (decibels between the meter's floor and top) as a fraction of
// full scale from 0 to 1; 0 without levels.
float CalculateAverageVolume(const std::vector<double> &levels, double floor, double top);
// The speakers a layout feeds; 0 for None and Default.
int GetChannelCountForLayout(StreamAudioChannelLayout layout);

} // namespace Corvanta::AudioUtils
