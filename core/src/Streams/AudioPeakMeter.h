#pragma once

#include "Streams/AudioBlock.h"

#include <vector>

namespace Corvanta {

// The level meter of one stream: the peak of each channel over every 50 ms of its sound, in decibels
// of full scale between the meters' floor and top. Blocks are counted by their samples, not by the
// clock, so a stream's levels follow its own sound whatever its pace.
class AudioPeakMeter {
public:
    static constexpr double Floor = -60.0;
    static constexpr double Top = 0.0;
    static constexpr int BlockMs = 50;

    // The levels of every 50 ms that these samples complete, oldest first; a change of rate or of
    // channel count starts a new block.
    std::vector<std::vector<double>> Add(const AudioBlock &block);
    void Reset();

    // A peak sample value (0 to 32768) on the meters' scale.
    static double LevelOf(int peak);

private:
    std::vector<int> peaks;
    int64_t framesInBlock = 0;
    int32_t sampleRate = 0;
};

} // namespace Corvanta
