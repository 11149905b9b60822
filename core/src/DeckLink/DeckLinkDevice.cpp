/*
 * Holds a card's identity, supported directions and busy state, and signals when a side is taken
 * or freed.
 */
#include "Corvanta/DeckLinkDevice.h"

namespace Corvanta {

DeckLinkDevice::DeckLinkDevice(uint64_t id, std::string name) : id(id), name(std::move(name)) {}

DeckLinkDevice::~DeckLinkDevice() = default;

void DeckLinkDevice::SetOutputActive(bool active)
{
    // The exchange returns the old value in one step, so setting the same state again emits
    // nothing, even from two threads at once.
    if (outputActive.exchange(active) != active)
        emit OutputStatusChanged();
}

void DeckLinkDevice::SetInputStatus(DeckLinkInputDeviceStatus status)
{
    if (inputStatus.exchange(status) != status)
        emit InputStatusChanged();
}

bool DeckLinkDevice::SupportsMode(DeckLinkDeviceMode mode) const
{
    return mode == DeckLinkDeviceMode::Input ? hasInput.load() : hasOutput.load();
}

// Emits no signal; DeckLinkManager compares the old flags with the new ones before calling this.
void DeckLinkDevice::SetSupportedModes(bool input, bool output)
{
    hasInput = input;
    hasOutput = output;
}

} // namespace Corvanta
