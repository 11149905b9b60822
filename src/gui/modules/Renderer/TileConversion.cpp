#include "modules/Renderer/TileConversion.h"

#include "modules/Renderer/PlaneCopierHalving.h"

#include "Corvanta/ColorConstants.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

namespace {

// A plane `shift` times subsampled, then halved `times` times, rounded up as the plane copies round.
int64_t Reduced(int64_t size, int shift, int times)
{
    const int64_t plane = size >> shift;
    return (plane + (int64_t(1) << times) - 1) >> times;
}

// Where the pixels of a tile's axis sample a plane of `samples` (halved) samples that the picture's
// `extent` pixels from `start` on cover: at each pixel's centre, clamped at the edges.
void Place(std::vector<int32_t> &first, std::vector<int32_t> &second, std::vector<float> &weight, int tileStart,
           int tileSize, double start, double extent, int64_t samples)
{
    first.resize(size_t(std::max(tileSize, 0)));
    second.resize(first.size());
    weight.resize(first.size());
    const int64_t last = std::max<int64_t>(samples - 1, 0);
    for (int i = 0; i < tileSize; ++i) {
        // In 256ths of a sample, as a device's filtering weighs them: a pixel whose centre lies on a
        // sample, give or take the rounding of the division, reads that sample alone.
        const double at = std::round(((tileStart + i + 0.5 - start) / extent * double(samples) - 0.5) * 256) / 256;
        const double below = std::floor(at);
        const auto index = static_cast<int64_t>(below);
        first[size_t(i)] = static_cast<int32_t>(std::clamp<int64_t>(index, 0, last));
        second[size_t(i)] = static_cast<int32_t>(std::clamp<int64_t>(index + 1, 0, last));
        // Before the first sample, the first alone; past the last, the last alone.
        weight[size_t(i)] = index < 0 || index >= last ? 0.0f : static_cast<float>(at - below);
    }
}

// `out` = `upper` + (`lower` - `upper`) * `weight`, over `count` samples, four at a time.
void Blend(const float *upper, const float *lower, float weight, float *out, int64_t count)
{
    const __m128 w = _mm_set1_ps(weight);
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 a = _mm_loadu_ps(upper + i);
        _mm_storeu_ps(out + i, _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(lower + i), a), w)));
    }
    for (; i < count; ++i)
        out[i] = upper[i] + (lower[i] - upper[i]) * weight;
}

// `count` bytes as floats, sixteen at a time.
void Widen(const uint8_t *in, float *out, int64_t count)
{
    const __m128i zero = _mm_setzero_si128();
    int64_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        _mm_storeu_ps(out + i, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)));
        _mm_storeu_ps(out + i + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)));
        _mm_storeu_ps(out + i + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));
        _mm_storeu_ps(out + i + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)));
    }
    for (; i < count; ++i)
        out[i] = in[i];
}

// Each of `count` values between sample `first[i]` of `row` and the one after it (`row` holds one more
// sample past its last), four at a time: each pair read at once.
void Sample(const float *row, const int32_t *first, const float *weight, float *out, int64_t count)
{
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 low = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(row + first[i])),
                                        reinterpret_cast<const __m64 *>(row + first[i + 1]));
        const __m128 high = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(row + first[i + 2])),
                                         reinterpret_cast<const __m64 *>(row + first[i + 3]));
        const __m128 a = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
        _mm_storeu_ps(out + i, _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), _mm_loadu_ps(weight + i))));
    }
    for (; i < count; ++i) {
        const float a = row[first[i]];
        out[i] = a + (row[first[i] + 1] - a) * weight[i];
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
    luma = static_cast<float>(lumaScale);
    blackCode = decode.fullRange ? 0.0f : static_cast<float>(CORVANTA_NARROW_BLACK);
    redCr = static_cast<float>(2.0 * (1.0 - decode.kr) * chromaScale);
    blueCb = static_cast<float>(2.0 * (1.0 - decode.kb) * chromaScale);
    greenCb = static_cast<float>(-2.0 * decode.kb * (1.0 - decode.kb) / kg * chromaScale);
    greenCr = static_cast<float>(-2.0 * decode.kr * (1.0 - decode.kr) / kg * chromaScale);

    const int halvings = std::max(layout.halvings, 0);
    for (int plane = 0; plane < 3; ++plane) {
        const int shiftX = plane == 0 ? 0 : layout.chromaShiftX;
        const int shiftY = plane == 0 ? 0 : layout.chromaShiftY;
        PlaneSampling &sampling = planes[plane];
        sampling.width = std::max<int64_t>(layout.width >> shiftX, 1);
        sampling.height = std::max<int64_t>(layout.height >> shiftY, 1);
        sampling.halvedWidth = std::max<int64_t>(Reduced(layout.width, shiftX, halvings), 1);
        const int64_t halvedHeight = std::max<int64_t>(Reduced(layout.height, shiftY, halvings), 1);
        Place(sampling.columns.first, sampling.columns.second, sampling.columns.weight, layout.tileLeft,
              layout.tileWidth, layout.left, layout.pictureWidth, sampling.halvedWidth);
        Axis &columns = sampling.columns;
        columns.onSamples = !columns.first.empty();
        for (size_t i = 0; i < columns.first.size() && columns.onSamples; ++i)
            columns.onSamples = columns.weight[i] == 0.0f && columns.first[i] == columns.first[0] + int32_t(i);
        Place(sampling.rows.first, sampling.rows.second, sampling.rows.weight, layout.tileTop, layout.tileHeight,
              layout.top, layout.pictureHeight, halvedHeight);
    }
}

void TileConversion::HalvedRow(const PlaneSampling &sampling, const uint8_t *rows, int64_t stride, int64_t index,
                               float *out, HalvedPlaneRows *halved, std::vector<uint8_t> &bytes) const
{
    if (!halved) {
        Widen(rows + index * stride, out, sampling.width);
        return;
    }
    // Halved as the plane copies halve it, level by level, so that a tile shows what a drawn target shows.
    halved->Write(index, bytes.data(), false);
    Widen(bytes.data(), out, sampling.halvedWidth);
}
void TileConversion::Pack(const float *y, const float *cb, const float *cr, uint32_t *pixels, int64_t count,
                          bool blueFirst) const
{
    const __m128 black = _mm_set1_ps(blackCode), scale = _mm_set1_ps(luma), achromatic = _mm_set1_ps(128.0f);
    const __m128 rCr = _mm_set1_ps(redCr), gCb = _mm_set1_ps(greenCb), gCr = _mm_set1_ps(greenCr),
                 bCb = _mm_set1_ps(blueCb);
    const __m128 half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
    const __m128i opaque = _mm_set1_epi32(int32_t(0xFF000000u));
    // Rounded and held to the byte's range.
    const auto byte = [&](__m128 value) { return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(_mm_add_ps(value, half), zero), top)); };
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 l = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(y + i), black), scale);
        const __m128 b = _mm_sub_ps(_mm_loadu_ps(cb + i), achromatic);
        const __m128 r = _mm_sub_ps(_mm_loadu_ps(cr + i), achromatic);
        const __m128i red = byte(_mm_add_ps(l, _mm_mul_ps(rCr, r)));
        const __m128i green = byte(_mm_add_ps(l, _mm_add_ps(_mm_mul_ps(gCb, b), _mm_mul_ps(gCr, r))));
        const __m128i blue = byte(_mm_add_ps(l, _mm_mul_ps(bCb, b)));
        // Little-endian: the first byte of a pixel is its lowest.
        const __m128i first = blueFirst ? blue : red;
        const __m128i third = blueFirst ? red : blue;
        const __m128i packed =
            _mm_or_si128(_mm_or_si128(first, _mm_slli_epi32(green, 8)), _mm_or_si128(_mm_slli_epi32(third, 16), opaque));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + i), packed);
    }
    for (; i < count; ++i) {
        const float l = (y[i] - blackCode) * luma;
        const float b = cb[i] - 128.0f;
        const float r = cr[i] - 128.0f;
        const auto clamp = [](float value) {
            return static_cast<uint32_t>(std::min(std::max(value + 0.5f, 0.0f), 255.0f));
        };
        const uint32_t red = clamp(l + redCr * r);
        const uint32_t green = clamp(l + greenCb * b + greenCr * r);
        const uint32_t blue = clamp(l + blueCb * b);
        pixels[i] = (blueFirst ? blue | (red << 16) : red | (blue << 16)) | (green << 8) | 0xFF000000u;
    }
}

void TileConversion::Convert(const Planes &source, uint8_t *target, int64_t stride, int first, int count) const
{
    const int end = std::min(first + count, layout.tileHeight);
    if (first < 0 || first >= end || layout.tileWidth <= 0)
        return;
    const auto columns = static_cast<size_t>(layout.tileWidth);
    // Per plane the two halved rows last made (by their index), the row between them that the pixel row
    // samples, and the plane's values across the pixel row.
    struct Rows {
        std::vector<float> data[2];
        int64_t index[2] = {-1, -1};
        std::vector<float> between;
        std::vector<float> values;
    };
    Rows made[3];
    std::optional<HalvedPlaneRows> halved[3];
    std::vector<uint8_t> bytes;
    for (int plane = 0; plane < 3; ++plane) {
        // One more than a row's samples: its last again, which a pixel past it reads at no weight.
        const size_t width = size_t(std::max(planes[plane].width, planes[plane].halvedWidth)) + 1;
        for (auto &row : made[plane].data)
            row.resize(width);
        made[plane].between.resize(width);
        made[plane].values.resize(columns);
        if (layout.halvings > 0)
            halved[plane].emplace(source.rows[plane], source.strides[plane], planes[plane].width, planes[plane].height, 1,
                                  1, layout.halvings);
        bytes.resize(std::max(bytes.size(), size_t(planes[plane].halvedWidth) + 16));
    }
    const auto rowOf = [&](int plane, int64_t index, int64_t keep) -> const float * {
        Rows &rows = made[plane];
        for (int which = 0; which < 2; ++which)
            if (rows.index[which] == index)
                return rows.data[which].data();
        // The other one holds the row the caller keeps, if any.
        const int which = rows.index[0] == keep ? 1 : 0;
        float *made = rows.data[which].data();
        HalvedRow(planes[plane], source.rows[plane], source.strides[plane], index, made,
                  halved[plane] ? &*halved[plane] : nullptr, bytes);
        made[planes[plane].halvedWidth] = made[planes[plane].halvedWidth - 1];
        rows.index[which] = index;
        return rows.data[which].data();
    };
    for (int row = first; row < end; ++row) {
        for (int plane = 0; plane < 3; ++plane) {
            const PlaneSampling &sampling = planes[plane];
            Rows &rows = made[plane];
            const int32_t upperIndex = sampling.rows.first[size_t(row)];
            const int32_t lowerIndex = sampling.rows.second[size_t(row)];
            const float *upper = rowOf(plane, upperIndex, -1);
            // Down first, over the halved plane's width, then across at each pixel; a row on a sample
            // of its own is that sample's row.
            const float down = sampling.rows.weight[size_t(row)];
            const float *between = upper;
            if (down != 0.0f) {
                const float *lower = rowOf(plane, lowerIndex, upperIndex);
                Blend(upper, lower, down, rows.between.data(), sampling.halvedWidth + 1);
                between = rows.between.data();
            }
            if (sampling.columns.onSamples)
                std::copy_n(between + sampling.columns.first[0], columns, rows.values.data());
            else
                Sample(between, sampling.columns.first.data(), sampling.columns.weight.data(), rows.values.data(),
                       int64_t(columns));
        }
        Pack(made[0].values.data(), made[1].values.data(), made[2].values.data(),
             reinterpret_cast<uint32_t *>(target + int64_t(row) * stride), int64_t(columns), layout.blueFirst);
    }
}
