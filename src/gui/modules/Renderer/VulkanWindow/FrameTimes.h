#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The stages of a window's frame that its FrameTimer sums: those up to Present are wall time on the
// window's thread; the three draws of the render pass are timed on the device, where it has timestamps.
enum class FrameStage { SceneRender, Record, Wait, Submit, Present, Clear, VideoLayers, Composite, Count };

// Where a window's frames' time went since the window was made, for benchmarks.
struct FrameTimes {
    std::array<int64_t, static_cast<size_t>(FrameStage::Count)> nanoseconds{};
    std::array<uint64_t, static_cast<size_t>(FrameStage::Count)> samples{};
    // Of the wall time of the window thread's stages, what that thread ran: the rest it waited (for the
    // device, the display). Zero for the device's stages.
    std::array<int64_t, static_cast<size_t>(FrameStage::Count)> threadCpuNanoseconds{};
    uint64_t frames = 0;
    // Of those, the frames that redrew a part of the image, and the frames that redrew nothing.
    uint64_t partialFrames = 0;
    uint64_t unchangedFrames = 0;
};
