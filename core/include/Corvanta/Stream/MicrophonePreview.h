#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {
class MicrophoneCapture;
class StreamCapture;
}

namespace Corvanta::Stream {

// The local preview of one microphone (the device settings' level check, a device dialog's preview):
// its sound drives the audio meter of a fixed stream id (OutgoingStreamManager::SubscribeToAudioMeter)
// while the capture's audio switch is on, and goes nowhere else. One microphone at a time; it stops
// with the object. Any thread may call it; the capture itself runs on the core's audio thread.
class MicrophonePreview {
public:
    explicit MicrophonePreview(std::string streamId);
    ~MicrophonePreview();
    MicrophonePreview(const MicrophonePreview &) = delete;
    MicrophonePreview &operator=(const MicrophonePreview &) = delete;

    // Captures the microphone of that name, gated by the capture's audio switch (by the preview's own
    // switch, SetEnabled, without one); a microphone that already runs keeps running. False, with
    // nothing running, when no microphone of the machine has that name (the service's simulated
    // microphones carry no sound).
    bool Start(const std::string &microphoneName, std::shared_ptr<StreamCapture> capture = nullptr);
    void Stop();
    bool IsRunning() const;
    // The preview's own switch; on at first.
    void SetEnabled(bool on);

private:
    const std::string streamId;
    const std::shared_ptr<StreamCapture> ownSwitch;
    mutable std::mutex mutex;
    std::unique_ptr<MicrophoneCapture> microphone;
};

} // namespace Corvanta::Stream
