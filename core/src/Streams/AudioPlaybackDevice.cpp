#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"

namespace Corvanta::Stream {

bool AudioPlaybackDeviceManager::HasSelectedDevice() const
{
    return !GetActualDevice(GetSelectedSettings().speakerId).id.empty();
}

void AudioPlaybackDeviceManager::Deinit()
{
    // Qt Multimedia opens outputs per player; nothing stays open between plays.
}

bool AudioPlaybackDeviceManager::SelectDevice(const AudioPlaybackSettings &settings, bool)
{
    bool changed = false;
    {
        std::lock_guard lock(mutex);
        changed = settings.speakerId != selected.speakerId;
        selected = settings;
    }
    if (changed)
        emit SpeakerDeviceIndexChanged();
    return settings.speakerId == -1 || !GetActualDevice(settings.speakerId).id.empty();
}

AudioPlaybackSettings AudioPlaybackDeviceManager::GetSelectedSettings() const
{
    std::lock_guard lock(mutex);
    return selected;
}

} // namespace Corvanta::Stream
