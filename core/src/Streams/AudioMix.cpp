#include "Streams/AudioMix.h"

#include <algorithm>
#include <cmath>

namespace Corvanta {
namespace {

// A stream forgotten after this long without sound gives its queue back.
constexpr auto ForgetAfter = std::chrono::seconds(2);
// SMPTE order beyond stereo: front left, front right, centre, low frequencies, back left and right,
// side left and right. The centre and the surrounds fold in at -3 dB; the low frequencies are left
// out, as a stereo downmix does.
constexpr float FoldIn = 0.7071f;

void FoldToStereo(const int16_t *frame, int32_t channels, float &left, float &right)
{
    constexpr float Scale = 1.0f / 32768.0f;
    if (channels == 1) {
        left = right = frame[0] * Scale;
        return;
    }
    left = frame[0] * Scale;
    right = frame[1] * Scale;
    if (channels < 3)
        return;
    float weight = 1.0f;
    left += FoldIn * frame[2] * Scale;
    right += FoldIn * frame[2] * Scale;
    weight += FoldIn;
    for (int32_t back = 4; back + 1 < channels && back <= 6; back += 2) {
        left += FoldIn * frame[back] * Scale;
        right += FoldIn * frame[back + 1] * Scale;
        weight += FoldIn;
    }
    left /= weight;
    right /= weight;
}

} // namespace

void SampleRing::Grow(size_t needed)
{
    size_t capacity = std::max<size_t>(storage.size(), 1024);
    while (capacity < needed)
        capacity *= 2;
    std::vector<float> grown(capacity);
    for (size_t i = 0; i < count; ++i)
        grown[i] = At(i);
    storage = std::move(grown);
    mask = capacity - 1;
    head = 0;
}

void SampleRing::PushScaled(const int16_t *samples, size_t size)
{
    constexpr float Scale = 1.0f / 32768.0f;
    if (count + size > storage.size())
        Grow(count + size);
    // In at most two runs: up to the end of the storage, and on from its start.
    const size_t start = (head + count) & mask;
    const size_t first = std::min(size, storage.size() - start);
    float *to = storage.data();
    for (size_t i = 0; i < first; ++i)
        to[start + i] = samples[i] * Scale;
    for (size_t i = first; i < size; ++i)
        to[i - first] = samples[i] * Scale;
    count += size;
}

void SampleRing::DropOldest(size_t size)
{
    size = std::min(size, count);
    head = (head + size) & mask;
    count -= size;
}

void StereoResampler::Convert(const AudioBlock &block, SampleRing &out)
{
    const int64_t frames = block.Frames();
    if (frames == 0 || block.sampleRate <= 0)
        return;
    if (block.sampleRate != inputRate) {
        inputRate = block.sampleRate;
        next = 0.0;
        hasLast = false;
    }
    // Stereo at the mix's own rate (the received streams' sound) passes as it is, frame for frame.
    if (inputRate == outputRate && next == 0.0 && block.channels == 2) {
        constexpr float Scale = 1.0f / 32768.0f;
        const int16_t *samples = block.samples.data();
        out.PushScaled(samples, static_cast<size_t>(frames * 2));
        lastLeft = samples[(frames - 1) * 2] * Scale;
        lastRight = samples[(frames - 1) * 2 + 1] * Scale;
        hasLast = true;
        return;
    }
    const double step = double(inputRate) / double(outputRate);
    const auto frameAt = [&](int64_t index, float &left, float &right) {
        if (index < 0) {
            left = lastLeft;
            right = lastRight;
        } else {
            FoldToStereo(block.samples.data() + index * block.channels, block.channels, left, right);
        }
    };
    const double lastIndex = double(frames - 1);
    while (next <= lastIndex) {
        const auto index = static_cast<int64_t>(std::floor(next));
        const float fraction = static_cast<float>(next - double(index));
        float left = 0.0f, right = 0.0f;
        frameAt(index, left, right);
        if (fraction > 0.0f) {
            float nextLeft = 0.0f, nextRight = 0.0f;
            frameAt(index + 1, nextLeft, nextRight);
            left += (nextLeft - left) * fraction;
            right += (nextRight - right) * fraction;
        }
        out.Push(left);
        out.Push(right);
        next += step;
    }
    frameAt(frames - 1, lastLeft, lastRight);
    hasLast = true;
    next -= double(frames);
}

SumLimiter::SumLimiter(int32_t sampleRate, double releaseSeconds)
    : release(static_cast<float>(std::exp(-1.0 / (releaseSeconds * double(sampleRate)))))
{
}

void SumLimiter::Process(std::vector<float> &stereo)
{
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        const float needed = peak > Threshold ? Threshold / peak : 1.0f;
        // Down at once; back up towards what the frame allows, a little each frame.
        gain = needed < gain ? needed : needed + (gain - needed) * release;
        stereo[i] *= gain;
        stereo[i + 1] *= gain;
    }
}

AudioMix::AudioMix(int64_t leadFrames, int64_t limitFrames) : leadFrames(leadFrames), limitFrames(limitFrames) {}

const std::shared_ptr<AudioMix::Queue> &AudioMix::QueueOf(const std::string &streamId)
{
    auto &queue = queues[streamId];
    if (!queue)
        queue = std::make_shared<Queue>(streamId);
    return queue;
}

void AudioMix::LetGo(Queue &queue)
{
    queue.held = false;
    queue.samples.Clear();
    queue.playing = false;
    queue.draining = false;
    queue.heard = false;
    queue.arrived = 0;
    queue.resampler.Reset();
}

std::shared_ptr<AudioMix::Feed> AudioMix::FeedOf(const std::string &streamId)
{
    // Held once its first sound comes.
    auto queue = std::make_shared<Queue>(streamId);
    queue->held = false;
    return std::make_shared<Feed>(std::move(queue));
}

void AudioMix::Push(const std::string &streamId, const AudioBlock &block)
{
    std::lock_guard lock(mutex);
    PushLocked(*QueueOf(streamId), block);
}

void AudioMix::Push(Feed &feed, const AudioBlock &block)
{
    std::lock_guard lock(mutex);
    Queue &queue = *feed.queue;
    if (!queue.held) {
        // Not held yet, or let go meanwhile: held again, unless sound handed in by the stream's id made
        // it a queue of its own.
        auto &held = queues[queue.streamId];
        if (!held)
            held = feed.queue;
        feed.queue = held;
        feed.queue->held = true;
    }
    PushLocked(*feed.queue, block);
}

void AudioMix::PushLocked(Queue &queue, const AudioBlock &block)
{
    queue.lastPush = Clock::now();
    const size_t before = queue.samples.Size();
    queue.resampler.Convert(block, queue.samples);
    queue.arrived += static_cast<int64_t>(queue.samples.Size() - before) / Channels;
    queue.samples.KeepNewest(static_cast<size_t>(limitFrames * Channels));
}

void AudioMix::Remove(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    if (const auto it = queues.find(streamId); it != queues.end()) {
        LetGo(*it->second);
        queues.erase(it);
    }
}

void AudioMix::Clear()
{
    std::lock_guard lock(mutex);
    for (auto &[id, queue] : queues)
        LetGo(*queue);
    queues.clear();
}

std::vector<std::string> AudioMix::StreamIds() const
{
    std::lock_guard lock(mutex);
    std::vector<std::string> ids;
    for (const auto &[id, queue] : queues)
        ids.push_back(id);
    return ids;
}

int64_t AudioMix::QueuedFrames(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    const auto it = queues.find(streamId);
    return it == queues.end() ? 0 : static_cast<int64_t>(it->second->samples.Size()) / Channels;
}

std::vector<int16_t> AudioMix::Mix(int64_t frames, const GainOf &gainOf)
{
    std::lock_guard mixLock(mixing);
    sum.assign(static_cast<size_t>(std::max<int64_t>(frames, 0) * Channels), 0.0f);
    // The gains are asked outside the lock: they read the room's state, which may take locks of its own.
    // A stream that came meanwhile plays at no gain until the next mix.
    {
        std::lock_guard lock(mutex);
        gained.clear();
        for (const auto &[id, queue] : queues)
            gained.push_back(queue);
    }
    for (const auto &queue : gained)
        queue->gain = gainOf ? gainOf(queue->streamId) : 1.0f;
    const auto now = Clock::now();
    std::lock_guard lock(mutex);
    for (auto it = queues.begin(); it != queues.end();) {
        Queue &queue = *it->second;
        SampleRing &samples = queue.samples;
        bool first = false;
        if (!queue.playing && static_cast<int64_t>(samples.Size()) >= leadFrames * Channels) {
            queue.playing = true;
            // Nothing of the stream has been heard yet: what it holds beyond its lead (the burst a jitter
            // buffer hands out when a stream starts, what came while the output did not take sound yet)
            // is skipped, so that it starts at its lead's delay instead of catching up on it for many
            // seconds; the oldest goes, and nothing of it was played, so nothing jumps.
            if (!queue.heard) {
                queue.heard = true;
                first = true;
                samples.KeepNewest(static_cast<size_t>(std::max(leadFrames, frames) * Channels));
            }
        }
        // More came since the last mix than this one takes and the lead: the output took nothing for
        // longer than the lead, and what the stream sent meanwhile was never heard. The stall already
        // broke the sound, so skipping to the lead adds no jump; catching up at the drain's pace would
        // play every stream fast for many seconds. A sender a little ahead never brings this much.
        if (queue.playing && !first && queue.arrived > frames + leadFrames)
            samples.KeepNewest(static_cast<size_t>((frames + leadFrames) * Channels));
        queue.arrived = 0;
        if (queue.playing) {
            const float gain = queue.gain;
            const auto queued = static_cast<int64_t>(samples.Size()) / Channels;
            size_t taken = std::min(sum.size(), samples.Size());
            if (queued > std::max(DrainAbove(), frames))
                queue.draining = true;
            else if (queued <= std::max(leadFrames, frames))
                queue.draining = false;
            if (queue.draining && frames > 1) {
                // A queue that grew past its lead (its sender runs a little fast, or the output stalled
                // a while) plays a fraction faster until it is back at its lead, its sound spread over
                // the block between neighbouring frames: an output stalled for longer cuts its oldest
                // sound instead, a jump in it.
                const int64_t read = std::min(queued, frames + std::max<int64_t>(frames / DrainDivisor, 1));
                const double step = double(read - 1) / double(frames - 1);
                for (int64_t frame = 0; frame < frames; ++frame) {
                    const double at = double(frame) * step;
                    const auto index = std::min(static_cast<int64_t>(at), read - 1);
                    const auto next = std::min(index + 1, read - 1);
                    const auto fraction = static_cast<float>(at - double(index));
                    for (int64_t channel = 0; channel < Channels; ++channel) {
                        const float from = samples.At(size_t(index * Channels + channel));
                        const float to = samples.At(size_t(next * Channels + channel));
                        sum[size_t(frame * Channels + channel)] += gain * (from + (to - from) * fraction);
                    }
                }
                taken = size_t(read * Channels);
            } else {
                for (size_t i = 0; i < taken; ++i)
                    sum[i] += gain * samples.At(i);
            }
            samples.DropOldest(taken);
            if (samples.Empty())
                queue.playing = queue.draining = false;
        }
        if (samples.Empty() && now - queue.lastPush > ForgetAfter) {
            LetGo(queue);
            it = queues.erase(it);
        } else {
            ++it;
        }
    }
    gained.clear();
    limiter.Process(sum);
    std::vector<int16_t> mixed(sum.size());
    for (size_t i = 0; i < sum.size(); ++i)
        mixed[i] = static_cast<int16_t>(std::lround(std::clamp(sum[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    return mixed;
}

} // namespace Corvanta
