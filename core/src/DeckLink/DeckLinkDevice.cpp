#include "Corvanta/DeckLinkDevice.h"

#include "Corvanta/DeckLinkTypes.h"

namespace Corvanta {

DeckLinkDevice::DeckLinkDevice(uint64_t id, std::string name) : id(id), name(std::move(name)) {}

DeckLinkDevice::~DeckLinkDevice() = default;

void DeckLinkDevice::SetOutputActive(bool active)
{
    if (outputActive.exchange(active) != active)
        emit OutputStatusChanged();
}

void DeckLinkDevice::SetInputStatus(DeckLinkInputDeviceStatus status)
{
    if (inputStatus.exchange(status) != status)
        emit InputStatusChanged();
}

void GetDeckLinkDisplayModeSize(DeckLinkDisplayMode mode, int32_t &width, int32_t &height)
{
    const int value = static_cast<int>(mode);
    if (value >= static_cast<int>(DeckLinkDisplayMode::HD720p50) && value <= static_cast<int>(DeckLinkDisplayMode::HD720p60)) {
        width = 1280;
        height = 720;
    } else if (value <= static_cast<int>(DeckLinkDisplayMode::HD1080p60) && value >= 0) {
        width = 1920;
        height = 1080;
    } else if (value <= static_cast<int>(DeckLinkDisplayMode::UHD2160p60) && value >= 0) {
        width = 3840;
        height = 2160;
    } else {
        width = 0;
        height = 0;
    }
}

} // namespace Corvanta
