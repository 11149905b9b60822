#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class MainDevicePreview;
namespace Corvanta {
struct DeviceStreamParameters;
class DeviceStreamSettings;
class OutgoingStreamManager;
} // namespace Corvanta

// The device settings' preview capture: the parameters it captures with, its camera and microphone
// and the microphone's level meter, under one lock, since the live room's calls and the meter's
// hand-back reach it beside the views.
class MainDevicePreviewCapture {
public:
    using Lock = std::unique_lock<std::recursive_mutex>;
    using LevelCallback = std::function<void(const std::vector<double> &levels, double floor, double top)>;

    explicit MainDevicePreviewCapture(const std::string &streamId);
    ~MainDevicePreviewCapture();
    MainDevicePreviewCapture(const MainDevicePreviewCapture &) = delete;
    MainDevicePreviewCapture &operator=(const MainDevicePreviewCapture &) = delete;

    // Holds the lock over several steps; it may be taken again inside.
    Lock Hold() { return Lock(mutex); }
    const Corvanta::DeviceStreamSettings &GetSettings() const { return *settings; }
    // One read-change-write of the parameters.
    void Edit(const std::function<void(Corvanta::DeviceStreamParameters &)> &change);
    // The capture size, frame rate and bit rates of the camera quality preset for a vertical resolution.
    void SetQuality(int resolution);

    // Runs the devices with the parameters.
    void Start();
    // Ends the meter and the devices.
    void Stop();
    void SetVideoOn(bool on);
    void SetAudioOn(bool on);
    // Any thread.
    bool IsAudioOn() const;
    bool IsCameraRunning() const;
    bool IsMicrophoneRunning() const;
    // The meter of the preview's stream in the engine's outgoing streams given, which the capture keeps
    // to unsubscribe with; its callback runs on a core thread. Nothing without the streams.
    void Meter(std::shared_ptr<Corvanta::OutgoingStreamManager> streams, LevelCallback callback);
    bool IsMetering();

private:
    const std::string streamId;
    std::recursive_mutex mutex;
    // Behind a pointer so that the header names the settings without including them.
    const std::unique_ptr<Corvanta::DeviceStreamSettings> settings;
    const std::unique_ptr<MainDevicePreview> preview;
    std::shared_ptr<Corvanta::OutgoingStreamManager> meterStreams;
    std::string meterSubscription;
};
