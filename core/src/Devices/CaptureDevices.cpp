#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"
#include "Corvanta/StreamSourceUtils.h"

#include "Backend/ServiceBackend.h"
#include "Devices/MachineCameras.h"
#include "Devices/SoundServerDefaults.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace Corvanta {
namespace {

// A simulated device's system identifier: the service's own namespace, so it never meets a machine's.
std::string CaptureDevicesSimulatedId(const std::string &name)
{
    return "demo:" + name;
}

template<typename Device>
std::optional<Device> CaptureDevicesFind(const std::vector<Device> &devices, const std::function<bool(const Device &)> &match)
{
    const auto found = std::find_if(devices.begin(), devices.end(), match);
    if (found == devices.end())
        return std::nullopt;
    return *found;
}

// The machine's microphones; the service's simulated ones only where the machine has none, so that a
// machine without sound still shows the dialogs something to choose.
std::vector<DeviceCaptureSource> CaptureDevicesAudioInputs()
{
    std::vector<DeviceCaptureSource> devices;
    for (const auto &input : QMediaDevices::audioInputs())
        devices.push_back({int(devices.size()), input.description().toStdString(), input.id().toStdString()});
    if (!devices.empty())
        return devices;
    for (const auto &simulated : Backend::GetServiceBackend().GetSimulatedAudioDevices(false))
        devices.push_back({int(devices.size()), simulated.name, CaptureDevicesSimulatedId(simulated.name)});
    return devices;
}

// The first of the machine's defaults that the list holds (the sound server's own, then the one Qt
// Multimedia marks), else the first device of the list.
template<typename Device>
std::optional<Device> CaptureDevicesDefaultOf(const std::vector<Device> &devices,
                                              std::initializer_list<std::string> machineDefaultIds)
{
    for (const std::string &machineDefaultId : machineDefaultIds) {
        if (machineDefaultId.empty())
            continue;
        if (auto device = CaptureDevicesFind<Device>(devices, [&](const Device &d) { return d.id == machineDefaultId; }))
            return device;
    }
    if (devices.empty())
        return std::nullopt;
    return devices.front();
}

} // namespace

namespace StreamSourceUtils {

std::vector<DeviceCaptureSource> GetVideoCaptureDevices()
{
    std::vector<DeviceCaptureSource> devices;
    for (const auto &camera : Devices::ListMachineCameras())
        devices.push_back({int(devices.size()), camera.name, camera.id.empty() ? camera.name : camera.id});
    // The test pictures stand in only where the machine has no camera of its own.
    if (!devices.empty())
        return devices;
    for (const auto &name : Backend::GetServiceBackend().GetSimulatedCameras())
        devices.push_back({int(devices.size()), name, CaptureDevicesSimulatedId(name)});
    return devices;
}

std::optional<DeviceCaptureSource> GetVideoCaptureDeviceWithName(const std::string &name)
{
    return CaptureDevicesFind<DeviceCaptureSource>(GetVideoCaptureDevices(),
                                           [&](const DeviceCaptureSource &d) { return d.name == name; });
}

std::optional<DeviceCaptureSource> GetVideoCaptureDeviceWithIndex(int index)
{
    return CaptureDevicesFind<DeviceCaptureSource>(GetVideoCaptureDevices(),
                                           [&](const DeviceCaptureSource &d) { return d.index == index; });
}

std::optional<DeviceCaptureSource> GetVideoCaptureDeviceDefault()
{
    // The device monitor names no default camera: the first one is it.
    return CaptureDevicesDefaultOf(GetVideoCaptureDevices(), {});
}

std::vector<DeviceCaptureSource> GetAudioCaptureDevices()
{
    return CaptureDevicesAudioInputs();
}

std::optional<DeviceCaptureSource> GetAudioCaptureDeviceWithName(const std::string &name)
{
    return CaptureDevicesFind<DeviceCaptureSource>(CaptureDevicesAudioInputs(), [&](const DeviceCaptureSource &d) { return d.name == name; });
}

std::optional<DeviceCaptureSource> GetAudioCaptureDeviceWithIndex(int index)
{
    return CaptureDevicesFind<DeviceCaptureSource>(CaptureDevicesAudioInputs(),
                                           [&](const DeviceCaptureSource &d) { return d.index == index; });
}

std::optional<DeviceCaptureSource> GetAudioCaptureDeviceDefault()
{
    return CaptureDevicesDefaultOf(CaptureDevicesAudioInputs(), {Devices::AskSoundServerDefaults().source,
                                                                 QMediaDevices::defaultAudioInput().id().toStdString()});
}

} // namespace StreamSourceUtils

namespace Stream {

std::vector<AudioPlaybackDeviceInfo> AudioPlaybackDeviceManager::GetDevices() const
{
    // As for microphones: the simulated outputs stand in only for a machine without any.
    std::vector<AudioPlaybackDeviceInfo> devices;
    for (const auto &output : QMediaDevices::audioOutputs())
        devices.push_back({int(devices.size()), output.id().toStdString(), output.description().toStdString()});
    if (!devices.empty())
        return devices;
    for (const auto &simulated : Backend::GetServiceBackend().GetSimulatedAudioDevices(true))
        devices.push_back({int(devices.size()), CaptureDevicesSimulatedId(simulated.name), simulated.name});
    return devices;
}

std::optional<AudioPlaybackDeviceInfo> AudioPlaybackDeviceManager::GetDefaultDevice() const
{
    return CaptureDevicesDefaultOf(GetDevices(), {Devices::AskSoundServerDefaults().sink,
                                                  QMediaDevices::defaultAudioOutput().id().toStdString()});
}

std::optional<AudioPlaybackDeviceInfo> AudioPlaybackDeviceManager::GetCommunicationDevice() const
{
    // The machine's outputs carry no communication role here; only the service's simulated ones may,
    // where they are listed.
    for (const auto &simulated : Backend::GetServiceBackend().GetSimulatedAudioDevices(true)) {
        if (!simulated.communication)
            continue;
        auto device = GetDeviceWithName(simulated.name);
        if (device && device->id == CaptureDevicesSimulatedId(simulated.name))
            return device;
    }
    return std::nullopt;
}

std::optional<AudioPlaybackDeviceInfo> AudioPlaybackDeviceManager::GetDeviceWithName(const std::string &name) const
{
    return CaptureDevicesFind<AudioPlaybackDeviceInfo>(GetDevices(),
                                               [&](const AudioPlaybackDeviceInfo &d) { return d.name == name; });
}

std::optional<AudioPlaybackDeviceInfo> AudioPlaybackDeviceManager::GetDeviceWithIndex(int index) const
{
    return CaptureDevicesFind<AudioPlaybackDeviceInfo>(GetDevices(),
                                               [&](const AudioPlaybackDeviceInfo &d) { return d.index == index; });
}

AudioPlaybackDeviceInfo AudioPlaybackDeviceManager::GetActualDevice(int speakerId) const
{
    std::optional<AudioPlaybackDeviceInfo> device;
    if (speakerId == -2)
        device = GetDefaultDevice();
    else if (speakerId == -3)
        device = GetCommunicationDevice();
    else if (speakerId >= 0)
        device = GetDeviceWithIndex(speakerId);
    return device.value_or(AudioPlaybackDeviceInfo{});
}

} // namespace Stream

} // namespace Corvanta
