// Play-out of a stream item on a capture card's output.
#include "StreamItem.h"

#include "modules/Renderer/Frames/MediaFeed.h"

#include "Corvanta/DeckLinkDevice.h"
#include "Corvanta/DeckLinkManager.h"
#include "Corvanta/DeckLinkOutputDevice.h"

namespace {

// The output reads the stream's feed on the core's threads, as the tiles do; it holds its device, so a
// device detached meanwhile lives until the send in progress ends.
class DeckLinkFeedReader : public MediaFeedReader {
public:
    explicit DeckLinkFeedReader(std::shared_ptr<Corvanta::DeckLinkOutputDevice> device) : device(std::move(device)) {}

    void TakePicture(const MediaFeed &, const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture) override
    {
        if (picture)
            device->SendVideoFrame(picture);
    }

    void TakeSound(const MediaFeed &, const FeedSound &sound) override
    {
        device->SendAudioSegment(sound.data, sound.sampleCount, sound.sampleRate, sound.channelCount,
                                 sound.bytesPerSample, sound.timestamp);
    }

private:
    const std::shared_ptr<Corvanta::DeckLinkOutputDevice> device;
};

} // namespace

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

// The item's thread, as are the start and the stop.
std::shared_ptr<Corvanta::DeckLinkOutputDevice> StreamItem::GetDeckLinkOutputDevice() const
{
    return deckLinkOutputDevice;
}

void StreamItem::SetDeckLinkOutputDevice(const std::shared_ptr<Corvanta::DeckLinkOutputDevice> &device)
{
    if (device == deckLinkOutputDevice)
        return;
    if (deckLinkOutputDevice) {
        if (const auto card = deckLinkOutputDevice->GetDeckLinkDevice())
            disconnect(card.get(), nullptr, this, nullptr);
    }
    if (deckLinkReader)
        feed->RemoveReader(deckLinkReader.get());
    deckLinkReader.reset();
    deckLinkOutputDevice = device;
    if (device) {
        if (const auto card = device->GetDeckLinkDevice())
            connect(card.get(), &Corvanta::DeckLinkDevice::OutputStatusChanged, this,
                    &StreamItem::IsDeckLinkOutputActiveChanged);
        deckLinkReader = std::make_shared<DeckLinkFeedReader>(device);
        feed->AddReader(deckLinkReader);
    }
    emit IsDeckLinkOutputActiveChanged();
}

bool StreamItem::IsDeckLinkOutputActive() const
{
    const auto device = GetDeckLinkOutputDevice();
    return device && device->IsCapturing();
}
