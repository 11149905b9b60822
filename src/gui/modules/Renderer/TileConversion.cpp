#include "modules/Renderer/TileConversion.h"

#include "modules/Renderer/PlaneCopierHalving.h"

#include "Corvanta/ColorConstants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

// The planes' values travel as 16-bit numbers: 256 times a code less 128, so that a code's every
// 256th of a step fits (-32768 for 0, 32512 for 255), exact through the bilinear sample, whose weights
// are 256ths. The decode multiplies them by factors 8192 times their value into 32-bit sums.

namespace {

constexpr int factorBits = 13;
constexpr int sumBits = factorBits + 8;

// A plane `shift` times subsampled, then halved `times` times, rounded up as the plane copies round.
int64_t Reduced(int64_t size, int shift, int times)
{
    const int64_t plane = size >> shift;
    return (plane + (int64_t(1) << times) - 1) >> times;
}

// Where the pixels of a tile's axis sample a plane of `samples` (halved) samples that the picture's
// `extent` pixels from `start` on cover: at each pixel's centre, clamped at the edges.
void Place(std::vector<int32_t> &first, std::vector<int32_t> &second, std::vector<int32_t> &weight, int tileStart,
           int tileSize, double start, double extent, int64_t samples)
{
    first.resize(size_t(std::max(tileSize, 0)));
    second.resize(first.size());
    weight.resize(first.size());
    const int64_t last = std::max<int64_t>(samples - 1, 0);
    for (int i = 0; i < tileSize; ++i) {
        // In 256ths of a sample, as a device's filtering weighs them: a pixel whose centre lies on a
        // sample, give or take the rounding of the division, reads that sample alone.
        const auto at = static_cast<int64_t>(
            std::round(((tileStart + i + 0.5 - start) / extent * double(samples) - 0.5) * 256));
        const int64_t index = at >> 8;
        first[size_t(i)] = static_cast<int32_t>(std::clamp<int64_t>(index, 0, last));
        second[size_t(i)] = static_cast<int32_t>(std::clamp<int64_t>(index + 1, 0, last));
        // Before the first sample, the first alone; past the last, the last alone.
        weight[size_t(i)] = index < 0 || index >= last ? 0 : static_cast<int32_t>(at & 255);
    }
}

// A sum of 256ths of a value, rounded to the value.
inline int16_t Rounded(int32_t sum)
{
    return static_cast<int16_t>((sum + 128) >> 8);
}

// `out` = the row `weight` 256ths of the way from `upper` to `lower`, over `count` bytes, as values (see
// above), sixteen at a time; then the last again, which a pixel past it reads at no weight.
void Blend(const uint8_t *upper, const uint8_t *lower, int32_t weight, int16_t *out, int64_t count)
{
    const __m128i zero = _mm_setzero_si128(), w = _mm_set1_epi16(int16_t(weight)), bias = _mm_set1_epi16(int16_t(0x8000));
    // Upper * 256 + (lower - upper) * weight lies within 0 and 65280: a 16-bit product may wrap, and the
    // sum still comes out right.
    const auto blend = [&](__m128i a, __m128i b) {
        return _mm_xor_si128(_mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), w)), bias);
    };
    int64_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(upper + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lower + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i),
                         blend(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8),
                         blend(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
    }
    for (; i < count; ++i)
        out[i] = static_cast<int16_t>((upper[i] << 8) + (lower[i] - upper[i]) * weight - 32768);
    out[count] = out[count - 1];
}

// Each of `count` values between value `first[i]` of `row` and the one after it, at the pair of weights
// `weights[i]`, eight at a time: each pair read at once.
void Sample(const int16_t *row, const int32_t *first, const int32_t *weights, int16_t *out, int64_t count)
{
    const __m128i half = _mm_set1_epi32(128);
    const auto pair = [&](int64_t i) {
        int32_t both;
        std::memcpy(&both, row + first[i], sizeof both);
        return _mm_cvtsi32_si128(both);
    };
    const auto four = [&](int64_t i) {
        const __m128i pairs = _mm_unpacklo_epi64(_mm_unpacklo_epi32(pair(i), pair(i + 1)),
                                                 _mm_unpacklo_epi32(pair(i + 2), pair(i + 3)));
        const __m128i sums =
            _mm_madd_epi16(pairs, _mm_loadu_si128(reinterpret_cast<const __m128i *>(weights + i)));
        return _mm_srai_epi32(_mm_add_epi32(sums, half), 8);
    };
    int64_t i = 0;
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packs_epi32(four(i), four(i + 4)));
    for (; i < count; ++i) {
        const int32_t w = weights[i] >> 16;
        out[i] = Rounded(row[first[i]] * (256 - w) + row[first[i] + 1] * w);
    }
}

// `pairs` = per sample `j` of the two chroma rows (each with its last again past it) Cb[j], Cb[j + 1],
// Cr[j] and Cr[j + 1]: what a pixel between samples j and j + 1 reads of both, at once.
void Pair(const int16_t *cb, const int16_t *cr, int16_t *pairs, int64_t count)
{
    int64_t j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cb + j));
        const __m128i bNext = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cb + j + 1));
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cr + j));
        const __m128i rNext = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cr + j + 1));
        const __m128i bLow = _mm_unpacklo_epi16(b, bNext), bHigh = _mm_unpackhi_epi16(b, bNext);
        const __m128i rLow = _mm_unpacklo_epi16(r, rNext), rHigh = _mm_unpackhi_epi16(r, rNext);
        auto *out = reinterpret_cast<__m128i *>(pairs + 4 * j);
        _mm_storeu_si128(out, _mm_unpacklo_epi32(bLow, rLow));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(bLow, rLow));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi32(bHigh, rHigh));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi32(bHigh, rHigh));
    }
    for (; j < count; ++j) {
        int16_t *out = pairs + 4 * j;
        out[0] = cb[j];
        out[1] = cb[j + 1];
        out[2] = cr[j];
        out[3] = cr[j + 1];
    }
}

// Each of `count` pixels' Cb and Cr, one after the other, between `first[i]` and the sample after it
// of `pairs` (see Pair), at the pair of weights `weights[i]`, four at a time.
void SampleChroma(const int16_t *pairs, const int32_t *first, const int32_t *weights, int16_t *out, int64_t count)
{
    const __m128i half = _mm_set1_epi32(128);
    const auto both = [&](int64_t i) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pairs + 4 * int64_t(first[i])));
    };
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i *>(weights + i));
        const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi64(both(i), both(i + 1)), _mm_shuffle_epi32(w, _MM_SHUFFLE(1, 1, 0, 0)));
        const __m128i high =
            _mm_madd_epi16(_mm_unpacklo_epi64(both(i + 2), both(i + 3)), _mm_shuffle_epi32(w, _MM_SHUFFLE(3, 3, 2, 2)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 2 * i),
                         _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(low, half), 8),
                                         _mm_srai_epi32(_mm_add_epi32(high, half), 8)));
    }
    for (; i < count; ++i) {
        const int16_t *at = pairs + 4 * int64_t(first[i]);
        const int32_t w = weights[i] >> 16;
        out[2 * i] = Rounded(at[0] * (256 - w) + at[1] * w);
        out[2 * i + 1] = Rounded(at[2] * (256 - w) + at[3] * w);
    }
}

} // namespace

std::optional<TileConversion::Decode> TileConversion::DecodeFor(uint32_t matrix, bool fullRange)
{
    switch (matrix) {
    case 1:
        return Decode{CORVANTA_BT709_KR, CORVANTA_BT709_KB, fullRange};
    case 5:
    case 6:
        return Decode{CORVANTA_BT601_KR, CORVANTA_BT601_KB, fullRange};
    case 9:
        return Decode{CORVANTA_BT2020_KR, CORVANTA_BT2020_KB, fullRange};
    default:
        return std::nullopt;
    }
}

TileConversion::TileConversion(const Layout &layout, const Decode &decode) : layout(layout), decode(decode)
{
    const double kg = 1.0 - decode.kr - decode.kb;
    const double lumaScale = decode.fullRange ? 1.0 : 255.0 / CORVANTA_NARROW_LUMA_SPAN;
    const double chromaScale = decode.fullRange ? 1.0 : 255.0 / CORVANTA_NARROW_CHROMA_SPAN;
    const double black = decode.fullRange ? 0.0 : CORVANTA_NARROW_BLACK;
    const auto factor = [](double value) { return static_cast<int16_t>(std::lround(std::ldexp(value, factorBits))); };
    luma = factor(lumaScale);
    redCr = factor(2.0 * (1.0 - decode.kr) * chromaScale);
    blueCb = factor(2.0 * (1.0 - decode.kb) * chromaScale);
    greenCb = factor(-2.0 * decode.kb * (1.0 - decode.kb) / kg * chromaScale);
    greenCr = factor(-2.0 * decode.kr * (1.0 - decode.kr) / kg * chromaScale);
    offset = static_cast<int32_t>(std::lround(std::ldexp(lumaScale * (128.0 - black) + 0.5, sumBits)));

    const int halvings = std::max(layout.halvings, 0);
    for (int plane = 0; plane < 3; ++plane) {
        const int shiftX = plane == 0 ? 0 : layout.chromaShiftX;
        const int shiftY = plane == 0 ? 0 : layout.chromaShiftY;
        PlaneSampling &sampling = planes[plane];
        sampling.width = std::max<int64_t>(layout.width >> shiftX, 1);
        sampling.height = std::max<int64_t>(layout.height >> shiftY, 1);
        sampling.halvedWidth = std::max<int64_t>(Reduced(layout.width, shiftX, halvings), 1);
        const int64_t halvedHeight = std::max<int64_t>(Reduced(layout.height, shiftY, halvings), 1);
        Axis &columns = sampling.columns;
        Place(columns.first, columns.second, columns.weight, layout.tileLeft, layout.tileWidth, layout.left,
              layout.pictureWidth, sampling.halvedWidth);
        columns.pairWeights.resize(columns.weight.size());
        for (size_t i = 0; i < columns.weight.size(); ++i)
            columns.pairWeights[i] = (256 - columns.weight[i]) | (columns.weight[i] << 16);
        columns.onSamples = !columns.first.empty();
        for (size_t i = 0; i < columns.first.size() && columns.onSamples; ++i)
            columns.onSamples = columns.weight[i] == 0 && columns.first[i] == columns.first[0] + int32_t(i);
        Place(sampling.rows.first, sampling.rows.second, sampling.rows.weight, layout.tileTop, layout.tileHeight,
              layout.top, layout.pictureHeight, halvedHeight);
    }
}

void TileConversion::Pack(const int16_t *y, const int16_t *chroma, uint32_t *pixels, int64_t count, bool blueFirst) const
{
    const auto factors = [](int16_t low, int16_t high) {
        return _mm_set1_epi32(int32_t(uint16_t(low)) | (int32_t(high) << 16));
    };
    const __m128i lumaAlone = factors(luma, 0), red = factors(0, redCr), greens = factors(greenCb, greenCr),
                  blues = factors(blueCb, 0), start = _mm_set1_epi32(offset);
    const __m128i opaque = _mm_set1_epi16(255);
    // Eight sums as codes: held to 0 and 255 by the packs that follow.
    const auto codes = [&](__m128i low, __m128i high) {
        return _mm_packs_epi32(_mm_srai_epi32(low, sumBits), _mm_srai_epi32(high, sumBits));
    };
    // Eight pixels from eight luma values and their eight pairs of chroma values.
    const auto eight = [&](const int16_t *y8, const int16_t *c8, uint32_t *out) __attribute__((always_inline)) {
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i *>(y8));
        const __m128i cLow = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c8));
        const __m128i cHigh = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c8 + 8));
        const __m128i lLow = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(l, l), lumaAlone), start);
        const __m128i lHigh = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(l, l), lumaAlone), start);
        const auto channel = [&](__m128i factor) {
            return codes(_mm_add_epi32(lLow, _mm_madd_epi16(cLow, factor)), _mm_add_epi32(lHigh, _mm_madd_epi16(cHigh, factor)));
        };
        const __m128i r = channel(red), g = channel(greens), b = channel(blues);
        // Little-endian: the first byte of a pixel is its lowest.
        const __m128i firstGreen = _mm_packus_epi16(blueFirst ? b : r, g);
        const __m128i thirdOpaque = _mm_packus_epi16(blueFirst ? r : b, opaque);
        const __m128i firstsGreens = _mm_unpacklo_epi8(firstGreen, _mm_srli_si128(firstGreen, 8));
        const __m128i thirdsOpaque = _mm_unpacklo_epi8(thirdOpaque, _mm_srli_si128(thirdOpaque, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi16(firstsGreens, thirdsOpaque));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4), _mm_unpackhi_epi16(firstsGreens, thirdsOpaque));
    };
    int64_t i = 0;
    for (; i + 8 <= count; i += 8)
        eight(y + i, chroma + 2 * i, pixels + i);
    if (i < count) {
        // The last few through a whole eight of their own, so that they come out as the others do.
        int16_t lumaValues[8] = {}, chromaValues[16] = {};
        uint32_t last[8];
        const auto left = size_t(count - i);
        std::copy_n(y + i, left, lumaValues);
        std::copy_n(chroma + 2 * i, 2 * left, chromaValues);
        eight(lumaValues, chromaValues, last);
        std::copy_n(last, left, pixels + i);
    }
}

void TileConversion::Convert(const Planes &source, uint8_t *target, int64_t stride, int first, int count) const
{
    const int end = std::min(first + count, layout.tileHeight);
    if (first < 0 || first >= end || layout.tileWidth <= 0)
        return;
    const auto columns = static_cast<size_t>(layout.tileWidth);
    // Per plane the two halved rows last made (by their index), where the plane is halved, and the row
    // between the two that the pixel row samples; the luma's values across the pixel row, and the
    // chroma's, Cb and Cr by turns. The buffers are the thread's, kept from one band to the next: they
    // only grow, and what they held before is never read.
    struct Scratch {
        std::vector<uint8_t> data[3][2];
        std::vector<uint8_t> levels[3];
        std::vector<int16_t> between[3];
        std::vector<int16_t> lumaValues, chromaPairs, chromaValues;
    };
    thread_local Scratch scratch;
    int64_t made[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    std::optional<HalvedPlaneRows> halved[3];
    for (int plane = 0; plane < 3; ++plane) {
        const auto width = size_t(planes[plane].halvedWidth);
        GrowTo(scratch.between[plane], width + 1);
        if (layout.halvings > 0) {
            halved[plane].emplace(source.rows[plane], source.strides[plane], planes[plane].width, planes[plane].height, 1,
                                  1, layout.halvings, scratch.levels[plane]);
            for (auto &row : scratch.data[plane])
                GrowTo(row, width + 16);
        }
    }
    const PlaneSampling &chroma = planes[1];
    GrowTo(scratch.lumaValues, columns);
    GrowTo(scratch.chromaPairs, size_t(4 * chroma.halvedWidth));
    GrowTo(scratch.chromaValues, 2 * columns);
    const auto rowOf = [&](int plane, int64_t index, int64_t keep) -> const uint8_t * {
        if (!halved[plane])
            return source.rows[plane] + index * source.strides[plane];
        // Halved as the plane copies halve it, level by level, so that a tile shows what a drawn target
        // shows.
        int64_t *indices = made[plane];
        std::vector<uint8_t> *rows = scratch.data[plane];
        for (int which = 0; which < 2; ++which)
            if (indices[which] == index)
                return rows[which].data();
        // The other one holds the row the caller keeps, if any.
        const int which = indices[0] == keep ? 1 : 0;
        halved[plane]->Write(index, rows[which].data(), false);
        indices[which] = index;
        return rows[which].data();
    };
    for (int row = first; row < end; ++row) {
        // Down first, over the halved plane's width, then across at each pixel.
        for (int plane = 0; plane < 3; ++plane) {
            const PlaneSampling &sampling = planes[plane];
            const int32_t upperIndex = sampling.rows.first[size_t(row)];
            const int32_t down = sampling.rows.weight[size_t(row)];
            const uint8_t *upper = rowOf(plane, upperIndex, -1);
            const uint8_t *lower = down != 0 ? rowOf(plane, sampling.rows.second[size_t(row)], upperIndex) : upper;
            Blend(upper, lower, down, scratch.between[plane].data(), sampling.halvedWidth);
        }
        const PlaneSampling &lumaSampling = planes[0];
        if (lumaSampling.columns.onSamples)
            std::copy_n(scratch.between[0].data() + lumaSampling.columns.first[0], columns, scratch.lumaValues.data());
        else
            Sample(scratch.between[0].data(), lumaSampling.columns.first.data(), lumaSampling.columns.pairWeights.data(),
                   scratch.lumaValues.data(), int64_t(columns));
        // Both chroma planes sample the same places.
        Pair(scratch.between[1].data(), scratch.between[2].data(), scratch.chromaPairs.data(), chroma.halvedWidth);
        SampleChroma(scratch.chromaPairs.data(), chroma.columns.first.data(), chroma.columns.pairWeights.data(),
                     scratch.chromaValues.data(), int64_t(columns));
        Pack(scratch.lumaValues.data(), scratch.chromaValues.data(),
             reinterpret_cast<uint32_t *>(target + int64_t(row) * stride), int64_t(columns), layout.blueFirst);
    }
}
