#pragma once

#include "Corvanta/AudioSegment.h"
#include "Corvanta/DeckLinkTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {

class DeckLinkDevice;
class VideoFrameBuffer;
struct VideoColorCharacteristics;

// One running play-out of a stream on a card's output. The stand-in plays nothing out: it counts what
// it is given and checks each picture against the display mode, so that callers can be tested.
// Send* are called on the core's media threads; the rest from any thread.
class DeckLinkOutputDevice {
public:
    DeckLinkOutputDevice(std::shared_ptr<DeckLinkDevice> device, std::string streamId, DeckLinkDisplayMode mode,
                         const VideoColorCharacteristics &colorCharacteristics);
    ~DeckLinkOutputDevice();

    std::shared_ptr<DeckLinkDevice> GetDeckLinkDevice() const { return device; }
    const std::string &GetStreamId() const { return streamId; }
    DeckLinkDisplayMode GetDisplayMode() const { return mode; }
    bool IsCapturing() const { return capturing; }
    void Stop();

    void SendVideoFrame(const std::shared_ptr<VideoFrameBuffer> &frame);
    void SendAudioSegment(const uint8_t *data, int32_t sampleCount, int32_t sampleRate, uint64_t channelCount,
                          uint64_t bytesPerSample, int64_t timestamp);

    // What arrived: pictures played out, pictures refused (none, or not the mode's size), audio.
    int64_t GetFramesPlayed() const { return framesPlayed; }
    int64_t GetFramesRejected() const { return framesRejected; }
    int64_t GetLastFrameNumber() const { return lastFrameNumber; }
    using AudioSegment = Corvanta::AudioSegment;
    int64_t GetAudioSegmentsPlayed() const { return audioSegments; }
    AudioSegment GetLastAudioSegment() const;

private:
    const std::shared_ptr<DeckLinkDevice> device;
    const std::string streamId;
    const DeckLinkDisplayMode mode;
    // Behind a pointer so that this header names the colour description without including it.
    const std::unique_ptr<const VideoColorCharacteristics> colorCharacteristics;
    std::atomic<bool> capturing = true;
    std::atomic<int64_t> framesPlayed = 0;
    std::atomic<int64_t> framesRejected = 0;
    std::atomic<int64_t> lastFrameNumber = -1;
    std::atomic<int64_t> audioSegments = 0;
    mutable std::mutex audioMutex;
    AudioSegment lastAudio;
};

} // namespace Corvanta
