/*
 * Plays a stream out on a capture card by putting a reader on the stream's media feed that passes
 * pictures and sound to the output device. Start obtains a device from the manager and Stop gives
 * it back, and both go through SetDevice, which changes the device, its reader and the card's
 * status connection together. Once attached, the media flows from feed to reader to device without
 * passing through this object.
 */
#include "StreamDeckLinkOutput.h"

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

StreamDeckLinkOutput::StreamDeckLinkOutput(std::string streamId, std::shared_ptr<MediaFeed> feed)
    : streamId(std::move(streamId)), feed(std::move(feed))
{
}

StreamDeckLinkOutput::~StreamDeckLinkOutput()
{
    // The feed is shared and may outlive this object, so the reader has to be taken off it here.
    if (reader)
        feed->RemoveReader(reader.get());
}

void StreamDeckLinkOutput::Start(uint64_t deviceId, Corvanta::DeckLinkConnectionType connection,
                                 Corvanta::DeckLinkSDILinkConfig linkConfig, Corvanta::DeckLinkDisplayMode mode,
                                 const Corvanta::VideoColorCharacteristics &colorCharacteristics,
                                 bool allowApproximateGamma, bool enableThreadloomScaling)
{
    // One output per stream: a running one would otherwise keep its card busy and play on unseen.
    Stop();
    // StartOutput hands its device back through this pointer. If it stays null nothing is
    // attached, and the stream is left without an output because Stop has already detached any
    // earlier one.
    std::shared_ptr<Corvanta::DeckLinkOutputDevice> started;
    Corvanta::DeckLinkManager::Instance()->StartOutput(streamId, deviceId, connection, linkConfig, mode,
                                                       colorCharacteristics, allowApproximateGamma,
                                                       enableThreadloomScaling, started);
    if (started)
        SetDevice(started);
}

void StreamDeckLinkOutput::Stop()
{
    // This copy keeps the device for StopOutput, since SetDevice clears the member.
    const auto stopped = device;
    if (!stopped)
        return;
    // Detaching comes first, so the reader has left the feed and the card's status signal is
    // disconnected before the manager stops the output.
    SetDevice(nullptr);
    Corvanta::DeckLinkManager::Instance()->StopOutput(stopped);
}

void StreamDeckLinkOutput::SetDevice(const std::shared_ptr<Corvanta::DeckLinkOutputDevice> &attached)
{
    // Setting the same device again, or none when there is none, keeps the current reader and
    // emits nothing.
    if (attached == device)
        return;
    if (device) {
        if (const auto card = device->GetDeckLinkDevice())
            disconnect(card.get(), nullptr, this, nullptr);
    }
    // The old reader leaves the feed before a new one joins, so this object never has two readers
    // on it.
    if (reader)
        feed->RemoveReader(reader.get());
    reader.reset();
    device = attached;
    if (device) {
        if (const auto card = device->GetDeckLinkDevice())
            connect(card.get(), &Corvanta::DeckLinkDevice::OutputStatusChanged, this,
                    &StreamDeckLinkOutput::ActiveChanged);
        reader = std::make_shared<DeckLinkFeedReader>(device);
        feed->AddReader(reader);
    }
    // Emitted once device and reader are both in place, so a slot that calls IsActive sees the new
    // state.
    emit ActiveChanged();
}

bool StreamDeckLinkOutput::IsActive() const
{
    // An attached device that is not capturing reads as inactive; when the card's status changes,
    // ActiveChanged tells listeners to ask again.
    return device && device->IsCapturing();
}
