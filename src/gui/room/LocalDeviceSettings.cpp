/*
 * Turns the saved device choices into the capture settings of the camera stream and supplies the
 * preview's stream id. The overload without arguments reads and resolves the choices, then hands
 * plain indices, a preset and a flag to the other, which works out size, frame rate and bit rate.
 */
#include "LocalDeviceSettings.h"

#include "MainDeviceIds.h"
#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/StreamUtils.h>

namespace LocalDeviceSettings {

std::string PreviewStreamId()
{
    // Built at the first call and kept; C++ makes this initialization happen once even with
    // several threads calling.
    static const std::string id =
        Corvanta::StreamIdentifier(Corvanta::StreamType::Device, std::string(), "Settings").ToString(true);
    return id;
}

Corvanta::DeviceStreamSettings CameraStreamSettings(int videoDeviceIndex, int audioDeviceIndex, int qualityPreset,
                                                    bool backgroundBlur)
{
    // The -1 that the other overload passes as its fallback for the preset becomes 1 here.
    const auto preset = static_cast<Corvanta::CameraQualityPreset>(qualityPreset < 0 ? 1 : qualityPreset);
    auto resolution = Corvanta::StreamVideoResolution::R720;
    double frameRate = 30.0;
    Corvanta::StreamUtils::GetCameraPropertiesFromQualityPreset(preset, resolution, frameRate);
    // The enum's value serves as the line count. Multiplying before dividing keeps the integer
    // width right: 720 * 16 / 9 is 1280, while 16 / 9 first would give 1 and a width of 720.
    const int height = static_cast<int>(resolution);
    const int bitRate = Corvanta::StreamUtils::GetDefaultBitRateForResolution(resolution);
    Corvanta::DeviceStreamParameters parameters;
    // 480 lines is the cameras' common 4:3 mode; the others are 16:9.
    parameters.width = height == 480 ? 640 : height * 16 / 9;
    parameters.height = height;
    parameters.frameRate = static_cast<int>(frameRate);
    parameters.videoDeviceIndex = videoDeviceIndex;
    parameters.audioDeviceIndex = audioDeviceIndex;
    parameters.backgroundBlurLevel =
        static_cast<int>(backgroundBlur ? Corvanta::BackgroundBlurLevel::On : Corvanta::BackgroundBlurLevel::Off);
    parameters.minBitRate = bitRate;
    parameters.maxBitRate = bitRate;
    return Corvanta::DeviceStreamSettings(parameters);
}

Corvanta::DeviceStreamSettings CameraStreamSettings()
{
    return CameraStreamSettings(
        MainDeviceIds::ResolveCameraDeviceId(MainDeviceIds::ReadSavedCameraId()),
        MainDeviceIds::ResolveMicDeviceId(MainDeviceIds::ReadSavedMicId()),
        Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::DeviceCameraQualityPreset, -1),
        MainDeviceIds::ReadBackgroundBlurSetting());
}

} // namespace LocalDeviceSettings
