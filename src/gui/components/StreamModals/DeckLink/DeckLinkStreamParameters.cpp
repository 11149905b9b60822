#include "DeckLinkStreamParameters.h"

#include "DeckLinkSettingsController.h"

#include <Corvanta/VideoColorCharacteristics.h>

Corvanta::DeckLinkStreamParameters MakeDeckLinkStreamParameters(const DeckLinkSettingsController &settings,
                                                                int minimumBitRate, int maximumBitRate)
{
    Corvanta::DeckLinkStreamParameters parameters;
    parameters.deviceId = static_cast<int64_t>(settings.GetDeviceIDSelected());
    parameters.connectionType = settings.GetConnectionTypeSelected();
    parameters.displayMode = settings.GetDisplayModeSelected();
    auto &media = parameters.media;
    media.captureSource = -1;
    media.resolution = static_cast<Corvanta::StreamVideoResolution>(0);
    media.frameRate = 0.0;
    media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(settings.GetPixelFormatSelected());
    media.colorCharacteristics = settings.GetColorCharacteristics();
    media.allowApproximateGamma = settings.GetAllowApproximateGamma();
    media.threadloomScaling = settings.GetEnableThreadloomScaling();
    media.qualityEnhancement = settings.GetEnhanceQuality();
    media.captureOffset = 0;
    media.audioInputDevice = 0;
    media.audioInputChannel = -1;
    media.audioSampleRate = 0;
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(settings.GetAudioChannelLayoutSelected());
    media.audioDelayMs = 0;
    media.audioLossless = false;
    media.minimumBitRate = minimumBitRate;
    media.bitRate = maximumBitRate;
    return parameters;
}
