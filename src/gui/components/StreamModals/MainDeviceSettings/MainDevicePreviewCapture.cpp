/*
 * Guards the capture settings, the device preview and the meter subscription with one recursive
 * mutex. Edits change the stored settings alone; a running preview picks them up when Start passes
 * them on, or SetVideoOn for the camera. Meter and Stop bracket a subscription, whose id and
 * streams are kept together for unsubscribing.
 */
#include "MainDevicePreviewCapture.h"

#include "MainDevicePreview.h"
#include "room/LocalDeviceSettings.h"

#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamUtils.h>

MainDevicePreviewCapture::MainDevicePreviewCapture(const std::string &streamId)
    : streamId(streamId), settings(std::make_unique<Corvanta::DeviceStreamSettings>()),
      preview(std::make_unique<MainDevicePreview>(streamId))
{
}

MainDevicePreviewCapture::~MainDevicePreviewCapture() = default;

void MainDevicePreviewCapture::Edit(const std::function<void(Corvanta::DeviceStreamParameters &)> &change)
{
    // The lock spans the copy, the change and the write back, so two edits from different threads
    // cannot lose each other's values.
    std::lock_guard lock(mutex);
    auto parameters = settings->GetParameters();
    change(parameters);
    *settings = Corvanta::DeviceStreamSettings(parameters);
}

void MainDevicePreviewCapture::SetQuality(int resolution)
{
    const auto preset = Corvanta::StreamUtils::GetCameraQualityPreset(
        static_cast<Corvanta::StreamVideoResolution>(resolution));
    // A throwaway settings object that turns the preset into numbers; just the five fields below
    // are taken over, so the chosen devices and everything else stay as they are.
    const auto fresh = LocalDeviceSettings::CameraStreamSettings(-1, -1, static_cast<int>(preset), false);
    Edit([&fresh](auto &parameters) {
        parameters.width = fresh.GetParameters().width;
        parameters.height = fresh.GetParameters().height;
        parameters.frameRate = fresh.GetParameters().frameRate;
        parameters.minBitRate = fresh.GetParameters().minBitRate;
        parameters.maxBitRate = fresh.GetParameters().maxBitRate;
    });
}

void MainDevicePreviewCapture::Start()
{
    std::lock_guard lock(mutex);
    preview->Start(settings->GetParameters());
}

void MainDevicePreviewCapture::Stop()
{
    std::lock_guard lock(mutex);
    // Unsubscribing needs both the streams and the id, so it comes before either is cleared.
    // Without a meter this is skipped, and a repeated Stop does no harm here.
    if (!meterSubscription.empty() && meterStreams)
        meterStreams->UnsubscribeFromAudioMeter(streamId, meterSubscription);
    meterStreams.reset();
    meterSubscription.clear();
    preview->Stop();
}

void MainDevicePreviewCapture::SetVideoOn(bool on)
{
    std::lock_guard lock(mutex);
    preview->SetVideoOn(on, settings->GetParameters());
}

void MainDevicePreviewCapture::SetAudioOn(bool on)
{
    preview->SetAudioOn(on);
}

bool MainDevicePreviewCapture::IsAudioOn() const
{
    // Takes no lock, since the flag behind it is atomic; a caller need not wait for an Edit or
    // Start in progress.
    return preview->IsAudioOn();
}

bool MainDevicePreviewCapture::IsCameraRunning() const
{
    return preview->IsCameraRunning();
}

bool MainDevicePreviewCapture::IsMicrophoneRunning() const
{
    return preview->IsMicrophoneRunning();
}

void MainDevicePreviewCapture::Meter(std::shared_ptr<Corvanta::OutgoingStreamManager> streams, LevelCallback callback)
{
    std::lock_guard lock(mutex);
    if (!streams)
        return;
    meterStreams = std::move(streams);
    // A non-empty id is what marks the meter as running, for IsMetering as well as for Stop.
    meterSubscription = meterStreams->SubscribeToAudioMeter(streamId, std::move(callback));
}

bool MainDevicePreviewCapture::IsMetering()
{
    std::lock_guard lock(mutex);
    return !meterSubscription.empty();
}
