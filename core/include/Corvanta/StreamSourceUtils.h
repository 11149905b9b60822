#pragma once

#include "Corvanta/DeviceCaptureSource.h"

#include <QFuture>

#include <optional>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvanta {

enum class ScreenshareSource : int32_t {
    Screens = 0,
    Windows = 1,
};

// A camera or microphone that a device stream can capture: its display name and the index by which
// stream settings name it. Indexes are positions in the current list, so they hold while the list does.
class DeviceCaptureSource {
public:
    DeviceCaptureSource(std::string name, int32_t index) : name(std::move(name)), index(index) {}
    const std::string &GetName() const { return name; }
    int32_t GetIndex() const { return index; }

private:
    std::string name;
    int32_t index = -1;
};

namespace StreamSourceUtils {
// The machine's cameras (or microphones), then those the service simulates, names unique.
std::vector<DeviceCaptureSource> GetVideoCaptureDevices();
std::vector<DeviceCaptureSource> GetAudioCaptureDevices();
std::optional<DeviceCaptureSource> GetVideoCaptureDeviceWithName(const std::string &name);
std::optional<DeviceCaptureSource> GetAudioCaptureDeviceWithName(const std::string &name);
std::optional<DeviceCaptureSource> GetVideoCaptureDeviceWithIndex(int32_t index);
std::optional<DeviceCaptureSource> GetAudioCaptureDeviceWithIndex(int32_t index);

// The screens (or windows) that can be shared, as id and name, in the display server's order. The
// future finishes on a core thread.
QFuture<std::vector<std::pair<int32_t, std::string>>> GetAvailableScreenshareSources(ScreenshareSource source);

// The cameras and microphones: the machine's own, then the simulated ones the service offers, indexed
// in that order. The default is the machine's default device, else (on a machine without any) the
// first simulated one; empty when there is no device at all.
std::vector<DeviceCaptureSource> GetVideoCaptureDevices();
std::optional<DeviceCaptureSource> GetVideoCaptureDeviceWithName(const std::string &name);
std::optional<DeviceCaptureSource> GetVideoCaptureDeviceWithIndex(int index);
std::optional<DeviceCaptureSource> GetVideoCaptureDeviceDefault();
std::vector<DeviceCaptureSource> GetAudioCaptureDevices();
std::optional<DeviceCaptureSource> GetAudioCaptureDeviceWithName(const std::string &name);
std::optional<DeviceCaptureSource> GetAudioCaptureDeviceWithIndex(int index);
std::optional<DeviceCaptureSource> GetAudioCaptureDeviceDefault();
} // namespace StreamSourceUtils

} // namespace Corvanta
