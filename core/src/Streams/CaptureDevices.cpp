/*
 * Turns device names into numbered capture sources and finds one by name or by index. An index is
 * just a position in the list built for that call, so it may point to another device once the set
 * of devices changes.
 */
#include "Corvanta/StreamSourceUtils.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Stream/CameraPreview.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <algorithm>
#include <functional>

namespace Corvanta::StreamSourceUtils {
namespace {

std::vector<DeviceCaptureSource> NumberedCaptureDevices(const std::vector<std::string> &names)
{
    std::vector<DeviceCaptureSource> devices;
    for (const auto &name : names)
        devices.emplace_back(name, static_cast<int32_t>(devices.size()));
    return devices;
}

// Gives the first match, so of two devices with the same name only the one listed earlier is found
// by name. The result is a copy, because the callers pass a temporary list that is gone when they
// return.
std::optional<DeviceCaptureSource> FindCaptureDevice(const std::vector<DeviceCaptureSource> &devices,
                                        const std::function<bool(const DeviceCaptureSource &)> &matches)
{
    const auto found = std::find_if(devices.begin(), devices.end(), matches);
    if (found == devices.end())
        return std::nullopt;
    return *found;
}

} // namespace

std::vector<DeviceCaptureSource> GetVideoCaptureDevices()
{
    return NumberedCaptureDevices(Stream::ListCameras());
}

std::vector<DeviceCaptureSource> GetAudioCaptureDevices()
{
    std::vector<std::string> names;
    for (const auto &microphone : QMediaDevices::audioInputs())
        names.push_back(microphone.description().toStdString());
    // Simulated microphones come after the machine's, leaving the machine's indexes unaffected by
    // them, and one whose name is already listed is skipped. With "A" on the machine and "A" and
    // "B" simulated, the list is "A" at 0 and "B" at 1.
    for (auto &simulated : Backend::GetServiceBackend().GetSimulatedMicrophones())
        if (std::find(names.begin(), names.end(), simulated) == names.end())
            names.push_back(std::move(simulated));
    return NumberedCaptureDevices(names);
}

std::optional<DeviceCaptureSource> GetVideoCaptureDeviceWithName(const std::string &name)
{
    return FindCaptureDevice(GetVideoCaptureDevices(), [&](const auto &device) { return device.GetName() == name; });
}

std::optional<DeviceCaptureSource> GetAudioCaptureDeviceWithName(const std::string &name)
{
    return FindCaptureDevice(GetAudioCaptureDevices(), [&](const auto &device) { return device.GetName() == name; });
}

std::optional<DeviceCaptureSource> GetVideoCaptureDeviceWithIndex(int32_t index)
{
    return FindCaptureDevice(GetVideoCaptureDevices(), [&](const auto &device) { return device.GetIndex() == index; });
}

std::optional<DeviceCaptureSource> GetAudioCaptureDeviceWithIndex(int32_t index)
{
    // A negative index, or one past the end of the list, matches nothing and gives nullopt.
    return FindCaptureDevice(GetAudioCaptureDevices(), [&](const auto &device) { return device.GetIndex() == index; });
}

} // namespace Corvanta::StreamSourceUtils
