#pragma once

#include <cstdint>

namespace Corvanta {

// The enumerations carry ITU-T H.273 code points, so values read from streams and files map 1:1.
enum class ColorSpacePrimaries : uint8_t {
    BT709 = 1,
    Unspecified = 2,
    BT470M = 4,
    BT470BG = 5,
    SMPTE170M = 6,
    SMPTE240M = 7,
    Film = 8,
    BT2020 = 9,
    SMPTE428 = 10,
    SMPTE431 = 11, // DCI-P3
    SMPTE432 = 12, // Display P3
    EBU3213 = 22,
};

enum class TransferCharacteristic : uint8_t {
    BT709 = 1,
    Unspecified = 2,
    Gamma22 = 4,
    Gamma28 = 5,
    SMPTE170M = 6,
    SMPTE240M = 7,
    Linear = 8,
    Log100 = 9,
    Log316 = 10,
    IEC61966_2_4 = 11,
    BT1361 = 12,
    SRGB = 13,
    BT2020_10 = 14,
    BT2020_12 = 15,
    PQ = 16,
    SMPTE428 = 17,
    HLG = 18,
    // Not an H.273 code point: the pure 2.6 power law of digital cinema.
    Gamma26 = 64,
};

enum class LumaChromaMatrix : uint8_t {
    Identity = 0,
    BT709 = 1,
    Unspecified = 2,
    FCC = 4,
    BT470BG = 5,
    SMPTE170M = 6,
    SMPTE240M = 7,
    YCgCo = 8,
    BT2020NCL = 9,
    BT2020CL = 10,
};

enum class VideoRange : uint8_t {
    Unspecified = 0,
    Legal = 1,
    Full = 2,
};

} // namespace Corvanta
