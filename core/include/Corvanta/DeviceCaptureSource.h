#pragma once

#include <string>

namespace Corvanta {

// One camera or microphone the client may capture: its index in the core's list (the id the settings
// views use), its display name and the system's identifier of it.
struct DeviceCaptureSource {
    int index = -1;
    std::string name;
    std::string id;

    int GetIndex() const { return index; }
    const std::string &GetName() const { return name; }
    const std::string &GetID() const { return id; }
};

// One audio output the room may play through.
struct AudioPlaybackDeviceInfo {
    int index = -1;
    std::string id;
    std::string name;
};

} // namespace Corvanta
