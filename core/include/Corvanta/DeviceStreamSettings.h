#pragma once

#include "Corvanta/StreamMediaParameters.h"
#include "Corvanta/StreamSettings.h"

#include <cstdint>

namespace Corvanta {

struct BasicStreamSettings;

// Which kind of capture device a device stream publishes.
enum class DeviceStreamKind : int32_t {
    Generic = 0,
    Elgato = 2,
};

// What a capture-device stream is published with. The local participant's camera is described by
// its size and rate alone; a device stream that the stream dialogs publish names its devices by the
// index that StreamSourceUtils gives them (-1 none) and carries the media block (resolution, frame
// rate, pixel format, colour, microphone in `media.audioInputDevice`, channel layout, bit rates).
struct DeviceStreamParameters {
    int32_t width = 1280;
    int32_t height = 720;
    int32_t frameRate = 30;
    DeviceStreamKind deviceKind = DeviceStreamKind::Generic;
    int32_t videoDevice = -1;
    StreamMediaParameters media;
    // The local participant's camera as the device settings choose it (the stream dialogs use the
    // fields above).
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
class DeviceStreamSettings : public StreamSettings {
public:
    DeviceStreamSettings() = default;
    explicit DeviceStreamSettings(const DeviceStreamParameters &parameters) : parameters(parameters) {}
    DeviceStreamSettings(const DeviceStreamSettings &) = default;
    DeviceStreamSettings &operator=(const DeviceStreamSettings &) = default;

    const DeviceStreamParameters &GetParameters() const { return parameters; }
    // The part of the settings the room engine negotiates the local camera stream with.
    BasicStreamSettings GetBasicSettings() const override;

    StreamType GetStreamType() const override;
    const StreamMediaParameters &GetMediaParameters() const override { return parameters.media; }
    std::shared_ptr<StreamSettings> Clone() const override { return std::make_shared<DeviceStreamSettings>(*this); }

private:
    DeviceStreamParameters parameters;
};

} // namespace Corvanta
