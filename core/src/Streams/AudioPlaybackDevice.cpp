#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace Corvanta::Stream {

bool AudioPlaybackDeviceManager::HasSelectedDevice() const
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace Corvanta::Stream
