/*
 * Makes the rows of a plane halved one or more times, on demand and without storing whole
 * intermediate pictures. A request for a row of the last level recurses down to the plane's own
 * rows, and each level averages two rows of the level below into one. Intermediate rows live in a
 * scratch buffer lent by the caller, two per level, and are overwritten as later rows are made, so
 * one object serves one thread at a time. The scalar and vector paths average in the same order
 * with the same rounding, so both give the same bytes.
 */
#include "modules/Renderer/PlaneCopierHalving.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#define CORVANTA_HALVING_VECTORS 1
#include <emmintrin.h>
#endif

namespace {

template <int ChannelBytes>
uint32_t LoadChannel(const uint8_t *channel)
{
    if constexpr (ChannelBytes == 1) {
        return *channel;
    } else {
        uint16_t value;
        // Copied rather than read through a 16-bit pointer, since a row may start at an odd
        // address.
        std::memcpy(&value, channel, sizeof value);
        return value;
    }
}

template <int ChannelBytes>
void StoreChannel(uint8_t *channel, uint32_t value)
{
    if constexpr (ChannelBytes == 1) {
        *channel = uint8_t(value);
    } else {
        const uint16_t narrowed = uint16_t(value);
        std::memcpy(channel, &narrowed, sizeof narrowed);
    }
}

// Rounded up, as the vector averages round.
uint32_t Average(uint32_t a, uint32_t b)
{
    // Average(1, 2) is 2. In 32 bits the sum of two 16-bit channels cannot overflow.
    return (a + b + 1) >> 1;
}

// Halved texel `i`: the rows averaged first, then the two columns, an odd last column with itself.
template <int TexelBytes, int ChannelBytes>
void HalveTexel(const uint8_t *upper, const uint8_t *lower, uint8_t *target, int64_t i, int64_t texels)
{
    const int64_t left = 2 * i * TexelBytes;
    // Of 5 texels, the halved texel 2 has column 4 on its left, and column 5 is clamped to 4 as
    // well.
    const int64_t right = std::min(2 * i + 1, texels - 1) * TexelBytes;
    for (int channel = 0; channel < TexelBytes; channel += ChannelBytes) {
        const uint32_t leftColumn = Average(LoadChannel<ChannelBytes>(upper + left + channel),
                                            LoadChannel<ChannelBytes>(lower + left + channel));
        const uint32_t rightColumn = Average(LoadChannel<ChannelBytes>(upper + right + channel),
                                             LoadChannel<ChannelBytes>(lower + right + channel));
        // Rounding up at each step can lift the result above the exact mean: a block of 0, 1, 0, 0
        // gives 1. A single division by four would not match the vector path.
        StoreChannel<ChannelBytes>(target + i * TexelBytes + channel, Average(leftColumn, rightColumn));
    }
}

#ifdef CORVANTA_HALVING_VECTORS
template <int ChannelBytes>
__m128i AverageVectors(__m128i a, __m128i b)
{
    if constexpr (ChannelBytes == 1)
        return _mm_avg_epu8(a, b);
    else
        return _mm_avg_epu16(a, b);
}

// The even and the odd texels of the 32 bytes `a` then `b`, each kind packed into 16 bytes in order.
template <int TexelBytes>
void SplitEvenOdd(__m128i a, __m128i b, __m128i &even, __m128i &odd)
{
    if constexpr (TexelBytes == 1) {
        // The even texel is the low byte of each 16-bit word and the odd one the high byte. Masked
        // or shifted, each word is at most 255, so the saturating pack changes nothing.
        const __m128i lowBytes = _mm_set1_epi16(0x00FF);
        even = _mm_packus_epi16(_mm_and_si128(a, lowBytes), _mm_and_si128(b, lowBytes));
        odd = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    } else {
        if constexpr (TexelBytes == 2) {
            // Within each half, the even words first: words 0 2 1 3 4 6 5 7.
            a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, _MM_SHUFFLE(3, 1, 2, 0)), _MM_SHUFFLE(3, 1, 2, 0));
            b = _mm_shufflehi_epi16(_mm_shufflelo_epi16(b, _MM_SHUFFLE(3, 1, 2, 0)), _MM_SHUFFLE(3, 1, 2, 0));
        }
        // Even double words (or pairs of words) into the low half, odd into the high.
        a = _mm_shuffle_epi32(a, _MM_SHUFFLE(3, 1, 2, 0));
        b = _mm_shuffle_epi32(b, _MM_SHUFFLE(3, 1, 2, 0));
        even = _mm_unpacklo_epi64(a, b);
        odd = _mm_unpackhi_epi64(a, b);
    }
}
#endif

// One halved row of the rows `upper` and `lower`, `texels` texels each.
template <int TexelBytes, int ChannelBytes>
void HalveRow(const uint8_t *upper, const uint8_t *lower, uint8_t *target, int64_t texels, bool streaming)
{
    const int64_t halved = (texels + 1) / 2;
    int64_t i = 0;
    const auto scalarUpTo = [&](int64_t end) {
        for (; i < end; ++i)
            HalveTexel<TexelBytes, ChannelBytes>(upper, lower, target, i, texels);
    };
#ifdef CORVANTA_HALVING_VECTORS
    // Counted in target texels; each round reads 32 bytes from both rows. For 33 one-byte texels,
    // one round makes texels 0 to 15, and the scalar tail makes texel 16 from column 32 alone.
    constexpr int64_t PerVector = 16 / TexelBytes;
    // Texels up to the first aligned one.
    const int64_t head = streaming ? UnitsToAlignment(target, halved, TexelBytes) : -1;
    // Where whole texels cannot reach the boundary, the row falls back to unaligned stores.
    streaming = head >= 0;
    scalarUpTo(std::max<int64_t>(head, 0));
    // Whole pairs of columns only: an odd last column is averaged with itself below.
    for (; i + PerVector <= texels / 2; i += PerVector) {
        const uint8_t *up = upper + 2 * i * TexelBytes;
        const uint8_t *down = lower + 2 * i * TexelBytes;
        const __m128i first = AverageVectors<ChannelBytes>(_mm_loadu_si128(reinterpret_cast<const __m128i *>(up)),
                                                           _mm_loadu_si128(reinterpret_cast<const __m128i *>(down)));
        const __m128i second =
            AverageVectors<ChannelBytes>(_mm_loadu_si128(reinterpret_cast<const __m128i *>(up + 16)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(down + 16)));
        __m128i even, odd;
        // The rows are averaged already; splitting lines up each left column with its right one,
        // so that one more average finishes 16 bytes.
        SplitEvenOdd<TexelBytes>(first, second, even, odd);
        const __m128i out = AverageVectors<ChannelBytes>(even, odd);
        auto *stored = reinterpret_cast<__m128i *>(target + i * TexelBytes);
        if (streaming)
            _mm_stream_si128(stored, out);
        else
            _mm_storeu_si128(stored, out);
    }
#endif
    (void)streaming;
    scalarUpTo(halved);
}

} // namespace

bool HalvedPlaneRows::Supports(int texelBytes, int channelBytes)
{
    // A channel wider than its texel is refused, which leaves the five pairs that the constructor
    // has a function for.
    return (texelBytes == 1 || texelBytes == 2 || texelBytes == 4) && (channelBytes == 1 || channelBytes == 2)
        && channelBytes <= texelBytes;
}

HalvedPlaneRows::HalvedPlaneRows(const uint8_t *firstRow, int64_t stride, int64_t texels, int64_t rows, int texelBytes,
                                 int channelBytes, int times, std::vector<uint8_t> &scratch)
    : firstRow(firstRow), stride(stride), texels(texels), rows(rows), texelBytes(texelBytes),
      times(std::min(times, MaxTimes))
{
    // The two sizes form one key: 42 is a four-byte texel of two-byte channels. For other sizes
    // the function stays null and Write does nothing.
    switch (texelBytes * 10 + channelBytes) {
    case 11: halveRow = &HalveRow<1, 1>; break;
    case 21: halveRow = &HalveRow<2, 1>; break;
    case 22: halveRow = &HalveRow<2, 2>; break;
    case 41: halveRow = &HalveRow<4, 1>; break;
    case 42: halveRow = &HalveRow<4, 2>; break;
    default: halveRow = nullptr; break;
    }
    // The last level goes to the caller's target and needs no scratch, so a single halving
    // reserves no rows. For 1920 one-byte texels halved three times, level 1 takes two rows of 960
    // bytes and level 2 two of 480 padded to 512: offsets 0, 960, 1920 and 2432.
    int64_t bytes = 0;
    for (int level = 1; level < this->times; ++level)
        for (int which = 0; which < 2; ++which) {
            rowOffsets[2 * (level - 1) + which] = bytes;
            // Rows start on cache lines of their own.
            bytes += (Halved(texels, level) * texelBytes + 63) & ~int64_t(63);
        }
    // The 64 spare bytes cover the up to 63 skipped to align the first row. The buffer must not be
    // resized while this object is in use, as `levelRows` points into it.
    GrowTo(scratch, size_t(bytes) + 64);
    levelRows = scratch.data() + (-reinterpret_cast<uintptr_t>(scratch.data()) & 63);
}

void HalvedPlaneRows::Write(int64_t index, uint8_t *target, bool streaming)
{
    // The index is not checked: it must be below the plane's row count halved `times` times.
    if (halveRow && times > 0)
        Make(times, index, target, streaming);
}

const uint8_t *HalvedPlaneRows::Row(int level, int64_t index, int which)
{
    if (level == 0)
        return firstRow + index * stride;
    // The row returned stays valid only until the same slot of this level is made again.
    uint8_t *row = levelRows + rowOffsets[2 * (level - 1) + which];
    Make(level, index, row, false);
    return row;
}

void HalvedPlaneRows::Make(int level, int64_t index, uint8_t *target, bool streaming)
{
    // Rows pair off in the level below; an odd last row pairs with itself.
    const int64_t upperIndex = 2 * index;
    // Of 5 rows, halved row 2 takes row 4 as its upper one, and 5 is clamped to 4.
    const int64_t lowerIndex = std::min(upperIndex + 1, Halved(rows, level - 1) - 1);
    const uint8_t *upper = Row(level - 1, upperIndex, 0);
    // Making the lower row reuses the slots of the levels further down but not slot 0 of this one,
    // so `upper` survives; that is why two rows per level are enough. A row paired with itself is
    // made only once.
    const uint8_t *lower = lowerIndex == upperIndex ? upper : Row(level - 1, lowerIndex, 1);
    // Streaming reaches only the row asked for through Write; the scratch rows are read back at
    // once and stay in the caches.
    halveRow(upper, lower, target, Halved(texels, level - 1), streaming);
}
