#include "Corvanta/Stream/DeviceCapture.h"

namespace Corvanta::Stream {

DeviceCapture::DeviceCapture(std::string videoDevice, std::string audioDevice)
    : StreamCapture(0, !videoDevice.empty(), !audioDevice.empty()), videoDevice(std::move(videoDevice)),
      audioDevice(std::move(audioDevice))
{
}

DeviceCapture::~DeviceCapture() = default;

std::string DeviceCapture::GetVideoCaptureDevice() const
{
    std::lock_guard lock(mutex);
    return videoDevice;
}

std::string DeviceCapture::GetAudioCaptureDevice() const
{
    std::lock_guard lock(mutex);
    return audioDevice;
}

void DeviceCapture::SetVideoCaptureDevice(const std::string &device)
{
    {
        std::lock_guard lock(mutex);
        if (videoDevice == device)
            return;
        videoDevice = device;
    }
    SetSources(!device.empty(), HasAudioSource());
    emit VideoCaptureDeviceChanged();
}

void DeviceCapture::SetAudioCaptureDevice(const std::string &device)
{
    {
        std::lock_guard lock(mutex);
        if (audioDevice == device)
            return;
        audioDevice = device;
    }
    SetSources(HasVideoSource(), !device.empty());
    emit AudioCaptureDeviceChanged();
}

} // namespace Corvanta::Stream
