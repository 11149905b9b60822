#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A picture of 8-bit Y'CbCr planes turned, on the processor, into the 8-bit R'G'B' pixels of the part of
// a window's image that a video layer covers: what the video shader draws there, pixel for pixel. On a
// device that rasterises in software, sampling the planes costs several times what this does.
//
// Each pixel is the bilinear sample, at the pixel's centre, of each plane halved `halvings` times as the
// plane copies halve it (HalvedPlaneRows), clamped at the plane's edges, then decoded by the matrix and
// range the shader uses. Made once for a layout, it may convert bands of the tile on several threads
// at once.
class TileConversion {
public:
    // The luma weights of the decode matrix (H.273 matrix coefficients 1, 5, 6 and 9), and the range.
    struct Decode {
        double kr = 0;
        double kb = 0;
        bool fullRange = false;
        friend bool operator==(const Decode &, const Decode &) = default;
    };
    // The decode the shader applies for H.273 matrix code `matrix`, or nothing where it decodes no matrix.
    static std::optional<Decode> DecodeFor(uint32_t matrix, bool fullRange);

    struct Layout {
        // The picture's size and how far its chroma planes are subsampled (a shift each way).
        int width = 0;
        int height = 0;
        int chromaShiftX = 0;
        int chromaShiftY = 0;
        int halvings = 0;
        // Where the picture lies in the image, in pixels (its edges may fall inside pixels).
        double left = 0;
        double top = 0;
        double pictureWidth = 0;
        double pictureHeight = 0;
        // The image's pixels the tile holds.
        int tileLeft = 0;
        int tileTop = 0;
        int tileWidth = 0;
        int tileHeight = 0;
        // Blue first in each pixel, else red first; the fourth byte is opaque.
        bool blueFirst = true;
        friend bool operator==(const Layout &, const Layout &) = default;
    };
    struct Planes {
        // Luma, Cb and Cr.
        const uint8_t *rows[3] = {};
        int64_t strides[3] = {};
    };

    TileConversion(const Layout &layout, const Decode &decode);

    const Layout &GetLayout() const { return layout; }
    const Decode &GetDecode() const { return decode; }
    // Writes `count` rows of the tile from row `first` on, to `target` (the tile's row 0), rows `stride`
    // bytes apart.
    void Convert(const Planes &planes, uint8_t *target, int64_t stride, int first, int count) const;

private:
    // Where one plane is sampled: per tile column and row, the two samples of the halved plane and the
    // weight of the second, in 256ths.
    struct Axis {
        std::vector<int32_t> first;
        std::vector<int32_t> second;
        std::vector<int32_t> weight;
        // Per column, the two weights as a pair of 16-bit factors (the first's low), as they multiply a
        // pair of neighbouring samples.
        std::vector<int32_t> pairWeights;
        // Every pixel on a sample of its own, one after the other from `first[0]` on: read as they are.
        bool onSamples = false;
    };
    struct PlaneSampling {
        int64_t width = 0;   // the plane's, unhalved
        int64_t height = 0;
        int64_t halvedWidth = 0;
        Axis columns;
        Axis rows;
    };

    // One pixel row from the planes' values (each 256 times its code less 128): `count` of luma, and
    // `count` pairs of Cb and Cr.
    void Pack(const int16_t *y, const int16_t *chroma, uint32_t *pixels, int64_t count, bool blueFirst) const;

    Layout layout;
    Decode decode;
    // The decode in fixed point: R' = (y*Y + rCr*Cr + offset) >> 21, and so on, with Y and C 256 times
    // their codes less 128 and the factors 8192 times their values; `offset` holds the luma's black,
    // the 128 taken from it, and the half that rounds.
    int16_t luma = 0, redCr = 0, greenCb = 0, greenCr = 0, blueCb = 0;
    int32_t offset = 0;
    PlaneSampling planes[3];
};
