#include "Streams/AudioPeakMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvanta {

double AudioPeakMeter::LevelOf(int peak)
{
    if (peak <= 0)
        return Floor;
    const double decibels = 20.0 * std::log10(static_cast<double>(peak) / 32767.0);
    return std::clamp(decibels, Floor, Top);
}

void AudioPeakMeter::Reset()
{
    peaks.clear();
    framesInBlock = 0;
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
    const int64_t blockFrames = std::max<int64_t>(1, int64_t(sampleRate) * BlockMs / 1000);
    const int16_t *sample = block.samples.data();
    for (int64_t frame = 0, frames = block.Frames(); frame < frames; ++frame) {
        for (int &peak : peaks)
            peak = std::max(peak, std::abs(static_cast<int>(*sample++)));
        if (++framesInBlock < blockFrames)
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
