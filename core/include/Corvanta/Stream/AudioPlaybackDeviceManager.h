#pragma once

#include "Corvanta/DeviceCaptureSource.h"
#include "Corvanta/RoomConnectionParameters.h"

#include <QObject>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Stream {

// The audio outputs the room plays through: the machine's own, then the ones the service simulates.
// Speaker ids are an output's index, or -2 for the default and -3 for the communication output.
class AudioPlaybackDeviceManager : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<AudioPlaybackDeviceManager> Instance();

    // Whether there is an output to play the room's audio through.
    bool HasSelectedDevice() const;
    // Closes the output at the end of the program; nothing plays until the next selection.
    void Deinit();

    std::vector<AudioPlaybackDeviceInfo> GetDevices() const;
    std::optional<AudioPlaybackDeviceInfo> GetDefaultDevice() const;
    std::optional<AudioPlaybackDeviceInfo> GetCommunicationDevice() const;
    std::optional<AudioPlaybackDeviceInfo> GetDeviceWithName(const std::string &name) const;
    std::optional<AudioPlaybackDeviceInfo> GetDeviceWithIndex(int index) const;
    // The output that plays for a speaker id; an empty id when none does.
    AudioPlaybackDeviceInfo GetActualDevice(int speakerId) const;
    // The room plays through that output from now on (nothing plays before the first selection: a
    // program that never selects, like the console client, stays silent); `flag` is passed through
    // unused. False when the selection names no output. None (-1) and the service's simulated outputs
    // play nowhere.
    bool SelectDevice(const AudioPlaybackSettings &settings, bool flag);
    AudioPlaybackSettings GetSelectedSettings() const;

signals:
    // The selected speaker changed; emitted on the thread that changed it.
    void SpeakerDeviceIndexChanged();
    // The output the room played through vanished (by its name); the room plays through the
    // default output now and the selection reads Default. Emitted on the core's audio thread, after
    // SpeakerDeviceIndexChanged.
    void SelectedDeviceLost(std::string deviceName);

private:
    AudioPlaybackDeviceManager();
    void OnOutputLost(const std::string &lostId);

    mutable std::mutex mutex;
    AudioPlaybackSettings selected;
    // The output the selection resolved to when it was made.
    AudioPlaybackDeviceInfo selectedDevice;
};

} // namespace Corvanta::Stream
