#pragma once

#include <string>

namespace Corvanta {
class DeviceStreamSettings;
}

// The local devices' saved settings as the room uses them, whether or not a settings view is open.
namespace LocalDeviceSettings {

// The fixed stream id under which the core delivers the camera preview of the device settings.
std::string PreviewStreamId();
// The saved camera quality as the settings the room's own camera stream is published with.
Corvanta::DeviceStreamSettings CameraStreamSettings();

} // namespace LocalDeviceSettings
