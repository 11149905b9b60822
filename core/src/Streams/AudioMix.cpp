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

void StereoResampler::Convert(const AudioBlock &block, std::deque<float> &out)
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
        for (int64_t i = 0; i < frames * 2; ++i)
            out.push_back(samples[i] * Scale);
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
        out.push_back(left);
        out.push_back(right);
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

void AudioMix::Push(const std::string &streamId, const AudioBlock &block)
{
    std::lock_guard lock(mutex);
    Queue &queue = queues[streamId];
    queue.lastPush = Clock::now();
    queue.resampler.Convert(block, queue.samples);
    const auto limit = static_cast<size_t>(limitFrames * Channels);
    if (queue.samples.size() > limit)
        queue.samples.erase(queue.samples.begin(),
                            queue.samples.begin() + static_cast<std::ptrdiff_t>(queue.samples.size() - limit));
}

void AudioMix::Remove(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    queues.erase(streamId);
}

void AudioMix::Clear()
{
    std::lock_guard lock(mutex);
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
    return it == queues.end() ? 0 : static_cast<int64_t>(it->second.samples.size()) / Channels;
}

std::vector<int16_t> AudioMix::Mix(int64_t frames, const GainOf &gainOf)
{
    std::vector<float> sum(static_cast<size_t>(std::max<int64_t>(frames, 0) * Channels), 0.0f);
    // The gains are asked outside the lock: they read the room's state, which may take locks of its own.
    std::map<std::string, float> gains;
    for (const auto &id : StreamIds())
        gains[id] = gainOf ? gainOf(id) : 1.0f;
    const auto now = Clock::now();
    std::lock_guard lock(mutex);
    for (auto it = queues.begin(); it != queues.end();) {
        Queue &queue = it->second;
        if (!queue.playing && static_cast<int64_t>(queue.samples.size()) >= leadFrames * Channels) {
            queue.playing = true;
            // Nothing of the stream has been heard yet: what it holds beyond its lead (the burst a jitter
            // buffer hands out when a stream starts, what came while the output did not take sound yet)
            // is skipped, so that it starts at its lead's delay instead of catching up on it for many
            // seconds; the oldest goes, and nothing of it was played, so nothing jumps.
            if (!queue.heard) {
                queue.heard = true;
                const auto keep = static_cast<size_t>(std::max(leadFrames, frames) * Channels);
                if (queue.samples.size() > keep)
                    queue.samples.erase(queue.samples.begin(),
                                        queue.samples.begin() + static_cast<std::ptrdiff_t>(queue.samples.size() - keep));
            }
        }
        if (queue.playing) {
            const auto found = gains.find(it->first);
            const float gain = found == gains.end() ? 0.0f : found->second;
            const auto queued = static_cast<int64_t>(queue.samples.size()) / Channels;
            size_t taken = std::min(sum.size(), queue.samples.size());
            if (queued > std::max(DrainAbove(), frames) && frames > 1) {
                // A queue that grew past its lead (its sender runs a little fast, or the output stalled
                // a while) plays a fraction faster until it is back, its sound spread over the block
                // between neighbouring frames: an output stalled for longer cuts its oldest sound
                // instead, a jump in it.
                const int64_t read = std::min(queued, frames + std::max<int64_t>(frames / DrainDivisor, 1));
                const double step = double(read - 1) / double(frames - 1);
                for (int64_t frame = 0; frame < frames; ++frame) {
                    const double at = double(frame) * step;
                    const auto index = std::min(static_cast<int64_t>(at), read - 1);
                    const auto next = std::min(index + 1, read - 1);
                    const auto fraction = static_cast<float>(at - double(index));
                    for (int64_t channel = 0; channel < Channels; ++channel) {
                        const float from = queue.samples[size_t(index * Channels + channel)];
                        const float to = queue.samples[size_t(next * Channels + channel)];
                        sum[size_t(frame * Channels + channel)] += gain * (from + (to - from) * fraction);
                    }
                }
                taken = size_t(read * Channels);
            } else {
                for (size_t i = 0; i < taken; ++i)
                    sum[i] += gain * queue.samples[i];
            }
            queue.samples.erase(queue.samples.begin(), queue.samples.begin() + static_cast<std::ptrdiff_t>(taken));
            if (queue.samples.empty())
                queue.playing = false;
        }
        if (queue.samples.empty() && now - queue.lastPush > ForgetAfter)
            it = queues.erase(it);
        else
            ++it;
    }
    limiter.Process(sum);
    std::vector<int16_t> mixed(sum.size());
    for (size_t i = 0; i < sum.size(); ++i)
        mixed[i] = static_cast<int16_t>(std::lround(std::clamp(sum[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    return mixed;
}

} // namespace Corvanta
