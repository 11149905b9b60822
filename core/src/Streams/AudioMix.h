#pragma once

#include "Streams/AudioBlock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta {

// Interleaved samples waiting in order, oldest first, in storage that grows to the most ever held at
// once and is reused from then on: a stream's steady flow allocates nothing.
class SampleRing {
public:
    size_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    // The sample `index` places after the oldest.
    float At(size_t index) const { return storage[(head + index) & mask]; }
    void Push(float sample)
    {
        if (count == storage.size())
            Grow(count + 1);
        storage[(head + count++) & mask] = sample;
    }
    // Appends `size` 16-bit samples on the scale of 1.
    void PushScaled(const int16_t *samples, size_t size);
    // Drops the oldest `size` samples (all of them, if it holds fewer).
    void DropOldest(size_t size);
    // Drops the oldest samples beyond the newest `size`.
    void KeepNewest(size_t size)
    {
        if (count > size)
            DropOldest(count - size);
    }
    void Clear() { head = count = 0; }

private:
    void Grow(size_t needed);

    std::vector<float> storage;
    size_t mask = 0;
    size_t head = 0;
    size_t count = 0;
};

// Carries one stream's frames into the mix's stereo at the mix's rate: channels folded into left and
// right, the rate changed by linear interpolation between neighbouring frames, the phase kept from
// block to block.
class StereoResampler {
public:
    explicit StereoResampler(int32_t outputRate) : outputRate(outputRate) {}
    // Appends the converted frames (left, right, left …) to `out`.
    void Convert(const AudioBlock &block, SampleRing &out);
    // The next block starts afresh, as the first one did.
    void Reset()
    {
        inputRate = 0;
        next = 0.0;
        hasLast = false;
    }

private:
    const int32_t outputRate;
    int32_t inputRate = 0;
    // Time of the next output frame in input frames, counted from the first frame of the next block.
    double next = 0.0;
    bool hasLast = false;
    float lastLeft = 0.0f;
    float lastRight = 0.0f;
};

// Keeps a sum of streams below full scale without clipping it. Sound under the threshold passes as it
// is; a frame above it turns the gain down at once, just enough to meet the threshold, and the gain
// comes back to 1 over the release time, so two loud streams are turned down together for as long as
// they are loud instead of having every peak cut off. Left and right share one gain.
class SumLimiter {
public:
    // -1 dBFS: room for the rounding to 16 bits and for a converter's overshoot downstream.
    static constexpr float Threshold = 0.891f;

    explicit SumLimiter(int32_t sampleRate, double releaseSeconds = 0.1);
    // Limits interleaved stereo frames in place.
    void Process(std::vector<float> &stereo);

private:
    const float release;
    float gain = 1.0f;
};

// The speaker's mix of many streams. Each stream's sound waits, converted, in a short queue of its
// own; a queue starts to play once it holds a little lead and starts again after running dry. When a
// stream is first heard, what its queue holds beyond its lead is skipped unplayed, so a stream that
// came faster than the output took it at first (a burst at its start, an output that began late)
// plays at its lead's delay from its first sound on. A queue that grows well past its lead later plays
// slightly faster until it is back, so a sender a little ahead of the output is taken up without a
// jump. An output that took nothing for longer than the lead (every queue grew by more than the pull
// takes and the lead) already broke the sound: each such queue skips back to its lead at once instead
// of catching up for many seconds. What arrives beyond its limit still pushes out its oldest sound, so
// a stalled output never makes a queue grow without bound. Any thread may call it.
class AudioMix {
public:
    static constexpr int32_t SampleRate = 48000;
    static constexpr int32_t Channels = 2;
    using Clock = std::chrono::steady_clock;
    using GainOf = std::function<float(const std::string &streamId)>;

    // `leadFrames` a queue holds before it plays; `limitFrames` the most it holds.
    AudioMix(int64_t leadFrames = SampleRate * 6 / 100, int64_t limitFrames = SampleRate / 4);

    // One stream's way into the mix, for a sender that hands in many blocks: its sound reaches the
    // stream's queue without a look-up by its id. Removing the stream, clearing the mix or forgetting
    // the stream leaves the feed usable: its next block starts the stream's queue afresh.
    class Feed;
    std::shared_ptr<Feed> FeedOf(const std::string &streamId);

    void Push(const std::string &streamId, const AudioBlock &block);
    void Push(Feed &feed, const AudioBlock &block);
    void Remove(const std::string &streamId);
    void Clear();
    // The next `frames` frames of the mix, every stream scaled by its gain, the sum kept below full
    // scale by the limiter. A stream that has sent nothing for a while is forgotten.
    std::vector<int16_t> Mix(int64_t frames, const GainOf &gainOf);
    std::vector<std::string> StreamIds() const;
    int64_t QueuedFrames(const std::string &streamId) const;

private:
    // A queue holding more than this, halfway between its lead and its limit, plays 1/DrainDivisor
    // faster until it is back at its lead: one that stopped at the mark would sit just under it after
    // a burst, and its jitter would turn the catch-up on and off for as long as it stays there.
    static constexpr int64_t DrainDivisor = 200;
    int64_t DrainAbove() const { return (leadFrames + limitFrames) / 2; }

    struct Queue {
        explicit Queue(std::string streamId) : streamId(std::move(streamId)) {}
        const std::string streamId;
        StereoResampler resampler{SampleRate};
        SampleRing samples;
        bool playing = false;
        // Playing faster, from above the drain's mark until back at the lead.
        bool draining = false;
        // Whether the queue has played yet.
        bool heard = false;
        // Whether the mix holds it; a feed's queue that was let go starts afresh when its sound comes.
        bool held = true;
        // Frames that came since the last mix: more than a pull and the lead means the output stalled.
        int64_t arrived = 0;
        Clock::time_point lastPush = Clock::now();
        // The stream's gain for the mix being made.
        float gain = 0.0f;
    };
    // With the lock held.
    const std::shared_ptr<Queue> &QueueOf(const std::string &streamId);
    void PushLocked(Queue &queue, const AudioBlock &block);
    void LetGo(Queue &queue);

    const int64_t leadFrames;
    const int64_t limitFrames;
    // Taken by one mix at a time, before `mutex`.
    std::mutex mixing;
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<Queue>> queues;
    SumLimiter limiter{SampleRate};
    // Kept from mix to mix, so that making one allocates nothing once the streams are known.
    std::vector<std::shared_ptr<Queue>> gained;
    std::vector<float> sum;
};

class AudioMix::Feed {
public:
    explicit Feed(std::shared_ptr<Queue> queue) : queue(std::move(queue)) {}

private:
    friend class AudioMix;
    std::shared_ptr<Queue> queue;
};

} // namespace Corvanta
