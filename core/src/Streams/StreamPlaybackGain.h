#pragma once

#include <string>

namespace Corvanta {

// How loud the speaker plays one stream now, as a factor of its sound: nothing while the room's
// playback is muted; a stream this client publishes by its capture's playback switch and volume (the
// default volume position plays it unchanged); a received one by the room engine's playback switch
// and remote volume (1.0 plays it unchanged). Both volumes follow the slider's decibel curve, each
// scaled to its own full level, so that the same slider fraction gives the same loudness.
float GetStreamPlaybackGain(const std::string &streamId);

} // namespace Corvanta
