#pragma once

#include "Streams/AudioBlock.h"

#include <QAudioDevice>

#include <memory>
#include <string>

namespace Corvanta {

// One of the machine's microphones, captured through Qt Multimedia on the core's audio thread: its
// sound arrives there within about 10 ms of the sound server handing it over, in blocks of 20 ms or less
// from a microphone that hands it over as often as asked (one that hands over more at once is delivered
// as it comes), 48 kHz and 16-bit, mono or stereo as the microphone records, stamped with the steady
// clock's time of capture.
class MicrophoneCapture : public AudioSource {
public:
    // Null when no microphone of the machine has that system identifier (the service's simulated
    // microphones carry no sound).
    static std::unique_ptr<MicrophoneCapture> ForDevice(const std::string &deviceId);
    // The microphone of the core's list at that index (StreamSourceUtils); null as above.
    static std::unique_ptr<MicrophoneCapture> ForIndex(int index);
    ~MicrophoneCapture() override;

    void Start(AudioBlockSink sink) override;
    void Stop() override;
    const std::string &GetDeviceId() const { return deviceId; }

    struct Shared;

private:
    explicit MicrophoneCapture(const QAudioDevice &device);

    const QAudioDevice device;
    const std::string deviceId;
    const std::shared_ptr<Shared> shared;
};

// The sound of the microphone of the core's list at that index, for a stream; none for -1, and none
// (logged) for an index that names no microphone of the machine: the stream then carries no sound.
std::shared_ptr<AudioSource> MicrophoneSoundOf(int32_t index);

} // namespace Corvanta
