#pragma once

#include <cstdint>

namespace Corvanta {

struct BasicStreamSettings;

// What a capture-device stream is published with.
struct DeviceStreamParameters {
    int32_t width = 1280;
    int32_t height = 720;
    int32_t frameRate = 30;
    // The camera and microphone by their index in the core's device lists; -1 is none.
    int32_t videoDeviceIndex = -1;
    int32_t audioDeviceIndex = -1;
    // Blur radius of the camera's background; 0 is off.
    int32_t backgroundBlurLevel = 0;
    int32_t minBitRate = 0;
    int32_t maxBitRate = 0;
    // Whether the settings are to be applied to a published stream, not only to a local preview.
    bool applyToStream = true;
};

// The settings of a capture-device (camera) stream, as the engine applies them to a running capture.
class DeviceStreamSettings {
public:
    DeviceStreamSettings() = default;
    explicit DeviceStreamSettings(const DeviceStreamParameters &parameters) : parameters(parameters) {}
    virtual ~DeviceStreamSettings() = default;
    DeviceStreamSettings(const DeviceStreamSettings &) = default;
    DeviceStreamSettings &operator=(const DeviceStreamSettings &) = default;

    const DeviceStreamParameters &GetParameters() const { return parameters; }
    // The part of the settings the room engine negotiates the local camera stream with.
    virtual BasicStreamSettings GetBasicSettings() const;

private:
    DeviceStreamParameters parameters;
};

} // namespace Corvanta
