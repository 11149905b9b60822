/*
 * Receives the video and audio of one stream for a card's output and records what arrived. Frames
 * are checked against the display mode's size and counted as played or rejected, while audio
 * leaves its latest segment behind a mutex. Stop clears the flag that both senders test first, so
 * what comes later is dropped without being counted.
 */
#include "Corvanta/DeckLinkOutputDevice.h"

#include "Corvanta/DeckLinkDevice.h"
#include "Corvanta/VideoColorCharacteristics.h"
#include "Corvanta/VideoFrameBuffer.h"

namespace Corvanta {

DeckLinkOutputDevice::DeckLinkOutputDevice(std::shared_ptr<DeckLinkDevice> device, std::string streamId,
                                           DeckLinkDisplayMode mode, const VideoColorCharacteristics &colorCharacteristics)
    : device(std::move(device)), streamId(std::move(streamId)), mode(mode),
      colorCharacteristics(std::make_unique<const VideoColorCharacteristics>(colorCharacteristics))
{
}

DeckLinkOutputDevice::~DeckLinkOutputDevice() = default;

void DeckLinkOutputDevice::Stop()
{
    capturing = false;
}

void DeckLinkOutputDevice::SendVideoFrame(const std::shared_ptr<VideoFrameBuffer> &frame)
{
    if (!capturing)
        return;
    int32_t width = 0, height = 0;
    GetDeckLinkDisplayModeSize(mode, width, height);
    // The card plays out only pictures of its mode's size; scaling is the sender's job.
    if (!frame || frame->GetWidth() != width || frame->GetHeight() != height) {
        ++framesRejected;
        return;
    }
    lastFrameNumber = frame->GetFrameNumber();
    ++framesPlayed;
}

void DeckLinkOutputDevice::SendAudioSegment(const uint8_t *data, int32_t sampleCount, int32_t sampleRate,
                                            uint64_t channelCount, uint64_t bytesPerSample, int64_t timestamp)
{
    if (!capturing)
        return;
    {
        std::lock_guard lock(audioMutex);
        // Replaced as a whole under the lock, so GetLastAudioSegment cannot return fields from two
        // different segments.
        lastAudio = {data, sampleCount, sampleRate, channelCount, bytesPerSample, timestamp};
    }
    ++audioSegments;
}

DeckLinkOutputDevice::AudioSegment DeckLinkOutputDevice::GetLastAudioSegment() const
{
    std::lock_guard lock(audioMutex);
    return lastAudio;
}

} // namespace Corvanta
