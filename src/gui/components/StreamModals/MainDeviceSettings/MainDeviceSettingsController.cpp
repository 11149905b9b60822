#include "MainDeviceSettingsController.h"

#include "SettingsKeys.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/LocalDeviceSettings.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Configuration.h>

MainDeviceSettingsController::MainDeviceSettingsController(
    std::weak_ptr<LiveRoom> liveRoom, bool modal, std::optional<Corvanta::AudioPlaybackSettings> playbackSettings)
    : room(std::move(liveRoom)), modalLayout(modal), audioPlaybackSettings(playbackSettings)
{
}

MainDeviceSettingsController::~MainDeviceSettingsController() = default;

std::shared_ptr<MainDeviceSettingsController>
MainDeviceSettingsController::Create(std::weak_ptr<LiveRoom> room, bool modalLayout,
                                     std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings)
{
    return std::shared_ptr<MainDeviceSettingsController>(
        new MainDeviceSettingsController(std::move(room), modalLayout, audioPlaybackSettings),
        [](MainDeviceSettingsController *controller) { controller->deleteLater(); });
}

std::string MainDeviceSettingsController::GetPreviewStreamId()
{
    return LocalDeviceSettings::PreviewStreamId();
}

void MainDeviceSettingsController::SetNoiseSuppressionLevel(int level)
{
    if (level == noiseSuppressionLevel)
        return;
    noiseSuppressionLevel = level;
    // -1 is "off": the last real level is what switching it on again restores.
    if (level != -1)
        Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::MicLastNoiseSuppressionLevel, level, {});
    emit NoiseSuppressionLevelChanged();
}

void MainDeviceSettingsController::SetIsBackgroundBlurEnabled(bool enabled, bool)
{
    if (enabled == backgroundBlurEnabled)
        return;
    backgroundBlurEnabled = enabled;
    // The preview capture of this build is the engine's test picture; it has
    // nothing to restart.
    previewBackgroundBlur = enabled ? 20 : 0;
    emit BackgroundBlurEnabledChanged();
}

VideoFrameController *MainDeviceSettingsController::GetPreviewVideo() const
{
    return previewVideo;
}

void MainDeviceSettingsController::SetPreviewVideo(VideoFrameController *item)
{
    if (item == previewVideo)
        return;
    previewVideo = item;
    emit PreviewVideoChanged();
}

void MainDeviceSettingsController::HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    RunOnThreadOf(this, [this, frame] {
        if (previewVideo)
            previewVideo->SetFrame(frame);
    });
}
