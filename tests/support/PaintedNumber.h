#pragma once

#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/VideoFrameBuffer.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

// The number the demo's test picture paints at its right edge, a third of the way down (a 3 × 5 font,
// scaled with the picture's height), read back from the luma plane digit by digit from the right;
// none when no number is there.
inline std::optional<int64_t> ReadPaintedNumber(const Corvanta::VideoFrameBuffer &frame)
{
    const auto *yuv = dynamic_cast<const Corvanta::YUV8FrameBuffer *>(&frame);
    if (!yuv)
        return std::nullopt;
    static constexpr uint16_t Glyphs[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                            0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
    const int scale = std::max(frame.GetHeight() / 120, 2);
    const int cell = 4 * scale;
    const int top = frame.GetHeight() * 5 / 16;
    int64_t number = 0;
    int64_t place = 1;
    int digits = 0;
    for (int left = frame.GetWidth() - scale - cell; left >= 0; left -= cell) {
        uint16_t bits = 0;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                const int x = left + col * scale + scale / 2;
                const int y = top + scale + row * scale + scale / 2;
                if (yuv->GetDataY()[y * yuv->GetStrideY() + x] > 128)
                    bits |= static_cast<uint16_t>(1 << (14 - row * 3 - col));
            }
        const auto glyph = std::find(std::begin(Glyphs), std::end(Glyphs), bits);
        if (glyph == std::end(Glyphs))
            break;
        number += (glyph - std::begin(Glyphs)) * place;
        place *= 10;
        ++digits;
    }
    return digits > 0 ? std::optional<int64_t>(number) : std::nullopt;
}
