#pragma once

#include <memory>

namespace Corvanta::Stream {

// The audio outputs the room plays through.
class AudioPlaybackDeviceManager {
public:
    static std::shared_ptr<AudioPlaybackDeviceManager> Instance();

private:
    AudioPlaybackDeviceManager() = default;
};

} // namespace Corvanta::Stream
