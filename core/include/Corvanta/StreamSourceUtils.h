#pragma once

#include "Corvanta/DeviceCaptureSource.h"

#include <QFuture>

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

namespace StreamSourceUtils {

// The screens (or windows) that can be shared, as id and name, in the display server's order. The
// future finishes on a core thread.
QFuture<std::vector<std::pair<int32_t, std::string>>> GetAvailableScreenshareSources(ScreenshareSource source);

// The cameras (GStreamer's device monitor: V4L2 on Linux) and microphones (Qt Multimedia) of the
// machine, or, on a machine without any of the kind, the simulated ones the service offers, indexed in
// that order. The default microphone is the sound server's default source (Qt Multimedia's where the
// server names none), the default camera the first (the monitor names none), else the first simulated
// one; empty when there is no device at all.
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
