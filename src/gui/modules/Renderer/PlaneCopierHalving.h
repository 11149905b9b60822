#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Bytes from `target` on until it lies on a 16-byte boundary, at most `bytes`: where streamed stores
// can start.
inline int64_t BytesToAlignment(const uint8_t *target, int64_t bytes)
{
    return std::min<int64_t>(bytes, int64_t(-reinterpret_cast<uintptr_t>(target) & 15));
}

// The units of `unitBytes` bytes, of a row of `units`, that lie before its first 16-byte boundary; -1
// where whole units do not reach it, and the row's vectors are stored unaligned rather than streamed.
inline int64_t UnitsToAlignment(const uint8_t *target, int64_t units, int unitBytes)
{
    const int64_t head = BytesToAlignment(target, units * unitBytes);
    return head % unitBytes == 0 ? head / unitBytes : -1;
}

// A buffer that the same thread fills again and again, at least `size` long: it grows and is never
// shrunk, so that once it is large enough nothing is allocated.
template <typename T>
void GrowTo(std::vector<T> &buffer, size_t size)
{
    if (buffer.size() < size)
        buffer.resize(size);
}

// The rows of one plane halved in both directions, once or more, each made from the rows it averages
// as it is asked for: the plane is read once and only the halved rows are written. A halved sample is
// the rounded average of a 2x2 block of the plane halved once less, channel by channel; an odd width
// or height rounds up, its last column or row standing in for the missing one.
class HalvedPlaneRows {
public:
    // `rows` rows of `texels` texels from `firstRow` on, `stride` bytes apart; a texel is `texelBytes`
    // (1, 2 or 4) bytes of channels of `channelBytes` (1 or 2) each. The rows between the plane and the
    // last level are made in `scratch`, which grows to hold them and must outlive this.
    HalvedPlaneRows(const uint8_t *firstRow, int64_t stride, int64_t texels, int64_t rows, int texelBytes,
                    int channelBytes, int times, std::vector<uint8_t> &scratch);

    static bool Supports(int texelBytes, int channelBytes);
    // A size halved `times` times, rounded up.
    static int64_t Halved(int64_t size, int times) { return (size + (int64_t(1) << times) - 1) >> times; }

    int64_t RowBytes() const { return Halved(texels, times) * texelBytes; }
    // Writes halved row `index` to `target`, around the caches where `streaming` (see PlaneCopier).
    void Write(int64_t index, uint8_t *target, bool streaming);

private:
    using HalveRowFunction = void (*)(const uint8_t *upper, const uint8_t *lower, uint8_t *target, int64_t texels,
                                      bool streaming);
    // Row `index` of the plane halved `level` times: the plane's own row at level 0, else made into
    // the level's scratch row `which`.
    const uint8_t *Row(int level, int64_t index, int which);
    void Make(int level, int64_t index, uint8_t *target, bool streaming);

    const uint8_t *firstRow;
    int64_t stride;
    int64_t texels;
    int64_t rows;
    int texelBytes;
    int times;
    HalveRowFunction halveRow;
    // Two rows per level between the plane and the last one, each on cache lines of its own from
    // `levelRows` on; row `2 * (level - 1) + which` at offset `rowOffsets[2 * (level - 1) + which]`.
    static constexpr int MaxTimes = 31;
    uint8_t *levelRows = nullptr;
    int64_t rowOffsets[2 * MaxTimes] = {};
};
