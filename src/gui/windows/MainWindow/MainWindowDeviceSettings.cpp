#include "MainWindowDeviceSettings.h"

#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "room/LiveRoom.h"

MainWindowDeviceSettings::MainWindowDeviceSettings(LiveRoom &room) : room(room) {}

MainWindowDeviceSettings::~MainWindowDeviceSettings() = default;

std::shared_ptr<MainDeviceSettingsController> MainWindowDeviceSettings::Get() const
{
    std::lock_guard lock(mutex);
    return controller;
}

void MainWindowDeviceSettings::Replace(bool modalLayout,
                                       std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings)
{
    const std::weak_ptr<LiveRoom> weakRoom = std::static_pointer_cast<LiveRoom>(room.weak_from_this().lock());
    auto settings = MainDeviceSettingsController::Create(weakRoom, modalLayout, audioPlaybackSettings);
    // The settings replaced go once the lock is left.
    std::lock_guard lock(mutex);
    controller.swap(settings);
}

void MainWindowDeviceSettings::Release()
{
    std::shared_ptr<MainDeviceSettingsController> released;
    std::lock_guard lock(mutex);
    released.swap(controller);
}

void MainWindowDeviceSettings::HandlePreviewFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    if (const auto settings = Get())
        settings->HandleVideoFrame(frame);
}
