#include "Corvanta/DeckLinkManager.h"

#include "Corvanta/DeckLinkDevice.h"
#include "Corvanta/DeckLinkOutputDevice.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"

#include <algorithm>

namespace Corvanta {

std::vector<std::shared_ptr<DeckLinkDevice>> DeckLinkManager::GetDevices()
{
    const auto present = Backend::GetServiceBackend().GetDeckLinkDevices();
    std::lock_guard lock(mutex);
    std::vector<std::shared_ptr<DeckLinkDevice>> current;
    for (const auto &[id, name] : present) {
        // Keep the objects of known devices, so that a running output keeps its device.
        auto known =
            std::find_if(devices.begin(), devices.end(), [id = id](const auto &d) { return d->GetId() == id; });
        current.push_back(known != devices.end() ? *known : std::make_shared<DeckLinkDevice>(id, name));
    }
    devices = current;
    return current;
}

std::shared_ptr<DeckLinkDevice> DeckLinkManager::FindDevice(uint64_t deviceId)
{
    for (auto &device : GetDevices())
        if (device->GetId() == deviceId)
            return device;
    return nullptr;
}

std::shared_ptr<DeckLinkDevice> DeckLinkManager::GetDeviceFromId(uint64_t deviceId)
{
    return FindDevice(deviceId);
}

bool DeckLinkManager::StartOutput(const std::string &streamId, uint64_t deviceId, DeckLinkConnectionType,
                                  DeckLinkSDILinkConfig, DeckLinkDisplayMode mode,
                                  const VideoColorCharacteristics &colorCharacteristics, bool, bool,
                                  std::shared_ptr<DeckLinkOutputDevice> &outputDevice)
{
    const auto device = FindDevice(deviceId);
    if (!device) {
        LOG(Logger::Error, "DeckLink", "No DeckLink device %llu", static_cast<unsigned long long>(deviceId));
        return false;
    }
    if (device->IsOutputActive()) {
        LOG(Logger::Error, "DeckLink", "DeckLink device %llu already plays out a stream",
            static_cast<unsigned long long>(deviceId));
        return false;
    }
    outputDevice = std::make_shared<DeckLinkOutputDevice>(device, streamId, mode, colorCharacteristics);
    device->SetOutputActive(true);
    LOG(Logger::Info, "DeckLink", "Started output of %s on %s", streamId.c_str(), device->GetName().c_str());
    return true;
}

void DeckLinkManager::StopOutput(const std::shared_ptr<DeckLinkOutputDevice> &outputDevice)
{
    if (!outputDevice || !outputDevice->IsCapturing())
        return;
    outputDevice->Stop();
    if (const auto device = outputDevice->GetDeckLinkDevice())
        device->SetOutputActive(false);
    LOG(Logger::Info, "DeckLink", "Stopped output of %s", outputDevice->GetStreamId().c_str());
}

} // namespace Corvanta
