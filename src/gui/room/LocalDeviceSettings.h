#pragma once

#include <string>

namespace Corvanta {
class DeviceStreamSettings;
}

// The local devices' saved settings as the room uses them, whether or not a settings view is open.
namespace LocalDeviceSettings {

// The fixed stream id under which the core delivers the camera preview of the device settings.
std::string PreviewStreamId();
// The saved camera, microphone, camera quality and blur as the settings the room's own camera stream
// is published with.
Corvanta::DeviceStreamSettings CameraStreamSettings();
// Builds the capture settings of a camera quality preset (a negative one counts as the middle one).
Corvanta::DeviceStreamSettings CameraStreamSettings(int videoDeviceIndex, int audioDeviceIndex, int qualityPreset,
                                                    bool backgroundBlur);

} // namespace LocalDeviceSettings
