// Play-out of a stream item on a capture card's output.
#include "StreamItem.h"

#include "Corvanta/DeckLinkDevice.h"
#include "Corvanta/DeckLinkManager.h"
#include "Corvanta/DeckLinkOutputDevice.h"

void StreamItem::StartDeckLinkOutput(uint64_t deviceId, Corvanta::DeckLinkConnectionType connection,
                                     Corvanta::DeckLinkSDILinkConfig linkConfig, Corvanta::DeckLinkDisplayMode mode,
                                     const Corvanta::VideoColorCharacteristics &colorCharacteristics,
                                     bool allowApproximateGamma, bool enableThreadloomScaling)
{
    // One output per stream: a running one would otherwise keep its card busy and play on unseen.
    StopDeckLinkOutput();
    std::shared_ptr<Corvanta::DeckLinkOutputDevice> device;
    Corvanta::DeckLinkManager::Instance()->StartOutput(idString, deviceId, connection, linkConfig, mode,
                                                       colorCharacteristics, allowApproximateGamma,
                                                       enableThreadloomScaling, device);
    if (device)
        SetDeckLinkOutputDevice(device);
}

void StreamItem::StopDeckLinkOutput()
{
    const auto device = GetDeckLinkOutputDevice();
    if (!device)
        return;
    SetDeckLinkOutputDevice(nullptr);
    Corvanta::DeckLinkManager::Instance()->StopOutput(device);
}

std::shared_ptr<Corvanta::DeckLinkOutputDevice> StreamItem::GetDeckLinkOutputDevice() const
{
    std::lock_guard lock(frameMutex);
    return deckLinkOutputDevice;
}

void StreamItem::SetDeckLinkOutputDevice(const std::shared_ptr<Corvanta::DeckLinkOutputDevice> &device)
{
    std::shared_ptr<Corvanta::DeckLinkOutputDevice> previous;
    {
        std::lock_guard lock(frameMutex);
        if (device == deckLinkOutputDevice)
            return;
        if (deckLinkOutputDevice) {
            if (const auto card = deckLinkOutputDevice->GetDeckLinkDevice())
                disconnect(card.get(), nullptr, this, nullptr);
        }
        // The old device is released after the lock, so its destruction never runs under it.
        previous = std::exchange(deckLinkOutputDevice, device);
        if (device) {
            if (const auto card = device->GetDeckLinkDevice())
                connect(card.get(), &Corvanta::DeckLinkDevice::OutputStatusChanged, this,
                        &StreamItem::IsDeckLinkOutputActiveChanged);
        }
    }
    emit IsDeckLinkOutputActiveChanged();
}

bool StreamItem::IsDeckLinkOutputActive() const
{
    const auto device = GetDeckLinkOutputDevice();
    return device && device->IsCapturing();
}
