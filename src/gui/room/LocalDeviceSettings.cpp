#include "LocalDeviceSettings.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/DeviceStreamSettings.h>

namespace {

// The camera quality presets, by their saved number: 480p, 720p and 1080p.
Corvanta::DeviceStreamParameters CameraParametersOfPreset(int preset)
{
    switch (preset) {
    case 0:
        return {640, 480, 30};
    case 2:
        return {1920, 1080, 30};
    default:
        return {1280, 720, 30};
    }
}

} // namespace

namespace LocalDeviceSettings {

std::string PreviewStreamId()
{
    return "device-settings-preview";
}

Corvanta::DeviceStreamSettings CameraStreamSettings()
{
    // Nothing saved yet (-1) means the middle preset.
    const int preset = Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::DeviceCameraQualityPreset, -1);
    return Corvanta::DeviceStreamSettings(CameraParametersOfPreset(preset < 0 ? 1 : preset));
}

} // namespace LocalDeviceSettings
