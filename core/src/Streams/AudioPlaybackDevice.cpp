#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace Corvanta::Stream {

bool AudioPlaybackDeviceManager::HasSelectedDevice() const
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void AudioPlaybackDeviceManager::Deinit()
{
    // Qt Multimedia opens outputs per player; nothing stays open between plays.
}

} // namespace Corvanta::Stream
