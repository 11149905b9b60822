#pragma once

#include <QObject>

#include <memory>

namespace Corvanta::Stream {

// The audio outputs the room plays through.
class AudioPlaybackDeviceManager : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<AudioPlaybackDeviceManager> Instance();

    // Whether there is an output to play the room's audio through.
    bool HasSelectedDevice() const;
    // Closes the outputs at the end of the program.
    void Deinit();

signals:
    // The selected speaker changed; emitted on the thread that changed it.
    void SpeakerDeviceIndexChanged();

private:
    AudioPlaybackDeviceManager() = default;
};

} // namespace Corvanta::Stream
