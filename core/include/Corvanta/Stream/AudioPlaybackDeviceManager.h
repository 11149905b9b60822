#pragma once

#include <memory>

namespace Corvanta::Stream {

// The audio outputs the room plays through.
class AudioPlaybackDeviceManager {
public:
    static std::shared_ptr<AudioPlaybackDeviceManager> Instance();

    // Whether there is an output to play the room's audio through.
    bool HasSelectedDevice() const;

private:
    AudioPlaybackDeviceManager() = default;
};

} // namespace Corvanta::Stream
