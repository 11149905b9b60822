/*
 * Keeps the user's choice of speaker and passes the device it resolves to on to the mixer. The
 * mutex guards the settings and the resolved device together, since a lost output is reported from
 * the audio thread while other threads may select or read.
 */
#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"

#include "Streams/AudioPlaybackMixer.h"

namespace Corvanta::Stream {

AudioPlaybackDeviceManager::AudioPlaybackDeviceManager()
{
    AudioPlaybackMixer::Instance().SetOutputLostHandler(
        [this](const std::string &lostId, const std::string &) { OnOutputLost(lostId); });
}

bool AudioPlaybackDeviceManager::HasSelectedDevice() const
{
    return !GetActualDevice(GetSelectedSettings().speakerId).id.empty();
}

void AudioPlaybackDeviceManager::Deinit()
{
    AudioPlaybackMixer::Instance().SetOutputDevice({});
}

bool AudioPlaybackDeviceManager::SelectDevice(const AudioPlaybackSettings &settings, bool)
{
    const AudioPlaybackDeviceInfo device = GetActualDevice(settings.speakerId);
    bool changed = false;
    {
        std::lock_guard lock(mutex);
        // Compared before the old settings are overwritten; choosing the same speaker again still
        // reaches the mixer but emits no signal.
        changed = settings.speakerId != selected.speakerId;
        selected = settings;
        selectedDevice = device;
    }
    AudioPlaybackMixer::Instance().SetOutputDevice(device.id);
    if (changed)
        emit SpeakerDeviceIndexChanged();
    // Tells whether the choice resolved to a device, not whether it plays: the mixer opens the
    // output later, on its own thread.
    return settings.speakerId == -1 || !device.id.empty();
}

AudioPlaybackSettings AudioPlaybackDeviceManager::GetSelectedSettings() const
{
    std::lock_guard lock(mutex);
    return selected;
}

void AudioPlaybackDeviceManager::OnOutputLost(const std::string &lostId)
{
    std::string lostName;
    {
        std::lock_guard lock(mutex);
        // A report about a device that has since been replaced by another choice must not undo
        // that choice.
        if (selectedDevice.id != lostId)
            return;
        lostName = selectedDevice.name;
        selected.speakerId = -2;
        selectedDevice = GetActualDevice(-2);
    }
    // The mixer moved to its fallback before reporting, so only the record changed here. Signals
    // go out after the lock is released, as a directly connected slot may call
    // GetSelectedSettings, which takes it.
    emit SpeakerDeviceIndexChanged();
    emit SelectedDeviceLost(lostName);
}

} // namespace Corvanta::Stream
