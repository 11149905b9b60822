/*
 * Measures how loud each channel of a stream gets, one set of levels per block of BlockMs. Add
 * walks interleaved samples, keeps the running peak of each channel in peaks, and passes it
 * through LevelOf whenever a block fills up. An unfinished block carries over to the next call, so
 * the sizes of the blocks handed in don't shift the boundaries. Nothing here locks, so calls on
 * one meter must not overlap.
 */
#include "Streams/AudioPeakMeter.h"

#include <algorithm>
#include <cmath>

namespace Corvanta {

double AudioPeakMeter::LevelOf(int peak)
{
    if (peak <= 0)
        return Floor;
    // Half scale, 16384, gives about -6.02 dB; 32 gives about -60.2 and is raised to Floor, while
    // 32768 lands just above zero and is lowered to Top.
    const double decibels = 20.0 * std::log10(static_cast<double>(peak) / 32767.0);
    return std::clamp(decibels, Floor, Top);
}

void AudioPeakMeter::Reset()
{
    peaks.clear();
    framesInBlock = 0;
    // A rate of zero matches no accepted block, so the next Add sets up peaks afresh.
    sampleRate = 0;
}

std::vector<std::vector<double>> AudioPeakMeter::Add(const AudioBlock &block)
{
    std::vector<std::vector<double>> completed;
    if (block.channels <= 0 || block.sampleRate <= 0)
        return completed;
    if (block.sampleRate != sampleRate || static_cast<int>(peaks.size()) != block.channels) {
        peaks.assign(static_cast<size_t>(block.channels), 0);
        framesInBlock = 0;
        sampleRate = block.sampleRate;
    }
    // 48000 Hz gives 2400 frames, 11025 Hz gives 551 (rounded down). At least one frame, or a rate
    // under 20 Hz would leave the loop below without progress.
    const int64_t blockFrames = std::max<int64_t>(1, int64_t(sampleRate) * BlockMs / 1000);
    const int channels = block.channels;
    const int16_t *sample = block.samples.data();
    // In runs up to the end of each 50 ms, a channel at a time: its highest and lowest sample apart.
    for (int64_t left = block.Frames(); left > 0;) {
        // With 2000 of 2400 frames counted, 1000 new ones split into a run of 400 that completes
        // the block and 600 that begin the next.
        const int64_t run = std::min(left, blockFrames - framesInBlock);
        for (int channel = 0; channel < channels; ++channel) {
            int16_t highest = 0;
            int16_t lowest = 0;
            const int16_t *at = sample + channel;
            for (int64_t frame = 0; frame < run; ++frame) {
                highest = std::max(highest, at[frame * channels]);
                lowest = std::min(lowest, at[frame * channels]);
            }
            int &peak = peaks[static_cast<size_t>(channel)];
            // Negated as int, because 32768, the magnitude of the lowest sample, does not fit in
            // int16_t.
            peak = std::max({peak, static_cast<int>(highest), -static_cast<int>(lowest)});
        }
        sample += run * channels;
        left -= run;
        framesInBlock += run;
        if (framesInBlock < blockFrames)
            continue;
        std::vector<double> levels;
        levels.reserve(peaks.size());
        for (int &peak : peaks) {
            levels.push_back(LevelOf(peak));
            peak = 0;
        }
        completed.push_back(std::move(levels));
        framesInBlock = 0;
    }
    return completed;
}

} // namespace Corvanta
