#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvanta::Video {

// Picture memory, 64-byte aligned. Released blocks are kept for the next picture of the same size,
// so a steady stream costs no allocation (and no page faults) per frame.
uint8_t *AllocateFrameMemory(size_t size);
void ReleaseFrameMemory(uint8_t *memory);

inline constexpr int32_t FrameRowAlignment = 64;

} // namespace Corvanta::Video
