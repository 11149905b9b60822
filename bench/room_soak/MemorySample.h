#pragma once

#include <cstdint>
#include <vector>

// The process's resident memory and the bytes malloc has handed out, in KiB, at one moment.
struct MemorySample {
    double minute = 0;
    int64_t rssKiB = 0;
    int64_t heapKiB = 0;

    static MemorySample Take(double minute);
    // The samples from minute 2 on, once the stay has settled; all of them where that leaves fewer
    // than three.
    static std::vector<MemorySample> Settled(const std::vector<MemorySample> &samples);
};

// Least-squares growth in KiB per minute of the samples' RSS and heap.
struct MemorySlope {
    double rssKiBPerMinute = 0;
    double heapKiBPerMinute = 0;

    static MemorySlope Fit(const std::vector<MemorySample> &samples);
};
