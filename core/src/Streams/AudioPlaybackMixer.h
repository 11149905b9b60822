#pragma once

#include "Streams/AudioMix.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {

class MixerOutput;

// The speaker: one mix of the sound of every stream the room plays, on one output of the machine,
// written from the audio thread. Streams hand their sound in by id from any thread and never wait for
// the output; what a late or stalled output cannot take is dropped. Each stream plays at the gain
// that the gain function gives it at that moment (GetStreamPlaybackGain unless told otherwise).
class AudioPlaybackMixer {
public:
    // Told on the audio thread when the output vanished (`lostId`) and the mix moved to the machine's
    // default output (`fallbackId`, empty when there is none).
    using OutputLost = std::function<void(const std::string &lostId, const std::string &fallbackId)>;

    static AudioPlaybackMixer &Instance();

    void Push(const std::string &streamId, const AudioBlock &block);
    // A stream's way in for a sender of many blocks, handed them without a look-up by the stream's id.
    std::shared_ptr<AudioMix::Feed> FeedOf(const std::string &streamId);
    void Push(AudioMix::Feed &feed, const AudioBlock &block);
    void RemoveStream(const std::string &streamId);
    // Plays on the machine's output with that id from now on; an id that names no output of the
    // machine (empty, or a simulated one) plays nowhere, and the sound handed in meanwhile is dropped.
    void SetOutputDevice(const std::string &deviceId);
    // The output the mix plays on now; empty while it plays nowhere.
    std::string GetOutputDevice() const;
    void SetOutputLostHandler(OutputLost handler);
    void SetGainFunction(AudioMix::GainOf gainOf);

private:
    AudioPlaybackMixer();
    friend class MixerOutput;
    // The output plays on that device now; empty: nowhere.
    void SetPlaying(const std::string &deviceId);
    AudioMix::GainOf GainFunction() const;
    void ReportOutputLost(const std::string &lostId, const std::string &fallbackId);

    AudioMix mix;
    // Whether sound handed in is kept for the output; off while the mix plays nowhere.
    std::atomic<bool> playing = false;
    std::atomic<bool> outputMade = false;
    mutable std::mutex mutex;
    std::string outputId;
    OutputLost lostHandler;
    AudioMix::GainOf gainOf;
    // Lives on the audio thread and is touched only there; it clears this itself when the thread's end
    // deletes it.
    MixerOutput *output = nullptr;
};

} // namespace Corvanta
