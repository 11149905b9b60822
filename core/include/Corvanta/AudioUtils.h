#pragma once

namespace Corvanta::AudioUtils {

// Where the playback-volume slider of a published stream rests by default: full level for the stream's
// own mix.
double GetDefaultVolumePosition();

} // namespace Corvanta::AudioUtils
