#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace Corvanta {
struct DeviceStreamParameters;
}
namespace Corvanta::Stream {
class CameraPreview;
class MicrophonePreview;
} // namespace Corvanta::Stream

// The participant's chosen camera and microphone, previewed by name under one stream id while the
// preview is started: the camera only while its video is on as well, the microphone sending only while
// its audio is on. The stand-in core previews devices by name. Its owner serialises the calls;
// IsAudioOn may be read from any thread.
class MainDevicePreview {
public:
    explicit MainDevicePreview(const std::string &streamId);
    ~MainDevicePreview();
    MainDevicePreview(const MainDevicePreview &) = delete;
    MainDevicePreview &operator=(const MainDevicePreview &) = delete;

    // Runs the devices the parameters name; each start applies them to a running preview too.
    void Start(const Corvanta::DeviceStreamParameters &parameters);
    void Stop();
    // While started, the camera the parameters name follows at once.
    void SetVideoOn(bool on, const Corvanta::DeviceStreamParameters &parameters);
    void SetAudioOn(bool on);
    bool IsAudioOn() const { return audioOn; }
    bool IsCameraRunning() const;
    bool IsMicrophoneRunning() const;

private:
    // Runs the camera exactly while started, its video is on and a camera is chosen.
    void ApplyVideo(const Corvanta::DeviceStreamParameters &parameters);
    // Runs the microphone exactly while started and a microphone is chosen.
    void ApplyAudio(const Corvanta::DeviceStreamParameters &parameters);

    const std::unique_ptr<Corvanta::Stream::CameraPreview> camera;
    const std::unique_ptr<Corvanta::Stream::MicrophonePreview> microphone;
    bool started = false;
    bool videoOn = true;
    std::atomic<bool> audioOn = true;
};
