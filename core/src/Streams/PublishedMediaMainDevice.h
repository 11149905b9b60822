#pragma once

#include <string>

namespace Corvanta {
class DeviceStreamSettings;
}

// The participant's own camera stream while it runs (PublishedMedia::ForMainDevice): the devices the
// client's main-device settings name, switched in place when the client applies others.
namespace Corvanta::MainDevice {

// The client applies main-device settings to its participant stream of that id (its answer to the
// engine's question for basic settings, or the device settings confirmed in the room): the media that
// PublishedMedia::ForMainDevice is making for that id takes them, and a running stream of that id
// switches to the camera, microphone, size and rate they name (one whose devices they already name
// changes nothing). True when a stream of that id runs with main-device media; an id that is no
// participant stream is left alone. Any thread.
bool Apply(const std::string &streamId, const DeviceStreamSettings &settings);

} // namespace Corvanta::MainDevice
