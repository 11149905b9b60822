#pragma once

#include "Corvanta/StreamCapture.h"

#include <mutex>
#include <string>

namespace Corvanta::Stream {

// The devices behind a camera and microphone capture.
class DeviceCaptureInterface {
public:
    virtual ~DeviceCaptureInterface() = default;
    virtual std::string GetVideoCaptureDevice() const = 0;
    virtual std::string GetAudioCaptureDevice() const = 0;
};

// A capture of a local camera and microphone; its sources follow the chosen devices (an empty name is
// no device).
class DeviceCapture : public StreamCapture, public DeviceCaptureInterface {
    Q_OBJECT
public:
    DeviceCapture(std::string videoDevice, std::string audioDevice);
    ~DeviceCapture() override;

    std::string GetVideoCaptureDevice() const override;
    std::string GetAudioCaptureDevice() const override;
    void SetVideoCaptureDevice(const std::string &device);
    void SetAudioCaptureDevice(const std::string &device);

signals:
    void VideoCaptureDeviceChanged();
    void AudioCaptureDeviceChanged();

private:
    mutable std::mutex mutex;
    std::string videoDevice;
    std::string audioDevice;
};

} // namespace Corvanta::Stream
