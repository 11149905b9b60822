/*
 * Runs a camera and a microphone preview according to the started and video flags and the
 * parameters passed in. No parameters are stored, so callers supply the current ones with each
 * call that may start a device. Both Apply methods look the device up by index and start it by
 * name, or stop it when a condition fails.
 */
#include "MainDevicePreview.h"

#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/Stream/CameraPreview.h>
#include <Corvanta/Stream/MicrophonePreview.h>
#include <Corvanta/StreamSourceUtils.h>

MainDevicePreview::MainDevicePreview(const std::string &streamId)
    : camera(std::make_unique<Corvanta::Stream::CameraPreview>(streamId)),
      microphone(std::make_unique<Corvanta::Stream::MicrophonePreview>(streamId))
{
}

MainDevicePreview::~MainDevicePreview() = default;

void MainDevicePreview::Start(const Corvanta::DeviceStreamParameters &parameters)
{
    // Must be set before the Apply calls, which test it and would stop the devices otherwise.
    started = true;
    ApplyVideo(parameters);
    ApplyAudio(parameters);
}

void MainDevicePreview::Stop()
{
    started = false;
    camera->Stop();
    microphone->Stop();
}

void MainDevicePreview::SetVideoOn(bool on, const Corvanta::DeviceStreamParameters &parameters)
{
    // Remembered even while stopped, so that the next Start honours it.
    videoOn = on;
    if (started)
        ApplyVideo(parameters);
}

void MainDevicePreview::SetAudioOn(bool on)
{
    audioOn = on;
    // Passed on whether or not the preview is started; ApplyAudio does not consult this flag.
    microphone->SetEnabled(on);
}

bool MainDevicePreview::IsCameraRunning() const
{
    return camera->IsRunning();
}

bool MainDevicePreview::IsMicrophoneRunning() const
{
    return microphone->IsRunning();
}

void MainDevicePreview::ApplyVideo(const Corvanta::DeviceStreamParameters &parameters)
{
    // An index that matches no device leads to Stop, which also ends a camera chosen earlier.
    const auto device = Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithIndex(parameters.videoDeviceIndex);
    // Each start applies the current settings to the capture, as the engine does for a running one.
    if (started && videoOn && device)
        camera->Start(device->GetName(), parameters.width, parameters.height, parameters.frameRate);
    else
        camera->Stop();
}

void MainDevicePreview::ApplyAudio(const Corvanta::DeviceStreamParameters &parameters)
{
    const auto device = Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithIndex(parameters.audioDeviceIndex);
    // A microphone that stops sending reports no sound, so the meter falls to nothing with "None".
    if (started && device)
        microphone->Start(device->GetName());
    else
        microphone->Stop();
}
