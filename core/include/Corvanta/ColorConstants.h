#ifndef CORVANTA_COLOR_CONSTANTS_H
#define CORVANTA_COLOR_CONSTANTS_H

// The numbers of colour conversion, read by the core's C++ colour maths and #included by the GLSL
// shaders, so the CPU and the GPU paths cannot drift apart. Only #define and comments may appear
// here: both languages must accept the file. Values are plain decimals that are valid in both.

// sRGB (IEC 61966-2-1): encoded = a * linear^(1/gamma) - (a - 1) above the linear segment.
#define CORVANTA_SRGB_A 1.055
#define CORVANTA_SRGB_B 0.055
#define CORVANTA_SRGB_GAMMA 2.4
#define CORVANTA_SRGB_SLOPE 12.92
#define CORVANTA_SRGB_ENCODED_KNEE 0.04045
#define CORVANTA_SRGB_LINEAR_KNEE 0.0031308

// BT.709 / BT.2020 camera curve: encoded = a * linear^exponent - (a - 1) above the linear segment.
#define CORVANTA_BT709_A 1.099
#define CORVANTA_BT709_B 0.099
#define CORVANTA_BT709_EXPONENT 0.45
#define CORVANTA_BT709_SLOPE 4.5
#define CORVANTA_BT709_ENCODED_KNEE 0.081
#define CORVANTA_BT709_LINEAR_KNEE 0.018

// Pure power curve of DCI and Display P3 mastering.
#define CORVANTA_GAMMA26 2.6

// SMPTE ST 2084 (PQ).
#define CORVANTA_PQ_M1 0.1593017578125
#define CORVANTA_PQ_M2 78.84375
#define CORVANTA_PQ_C1 0.8359375
#define CORVANTA_PQ_C2 18.8515625
#define CORVANTA_PQ_C3 18.6875

// BT.2100 HLG.
#define CORVANTA_HLG_A 0.17883277
#define CORVANTA_HLG_B 0.28466892
#define CORVANTA_HLG_C 0.55991073

// Luminance in cd/m²: SDR reference white, HLG's nominal peak, PQ's 1.0.
#define CORVANTA_SDR_WHITE_NITS 100.0
#define CORVANTA_HLG_PEAK_NITS 1200.0
#define CORVANTA_PQ_PEAK_NITS 10000.0

// Luma weights Kr and Kb of the Y'CbCr matrices.
#define CORVANTA_BT709_KR 0.2126
#define CORVANTA_BT709_KB 0.0722
#define CORVANTA_BT601_KR 0.299
#define CORVANTA_BT601_KB 0.114
#define CORVANTA_BT2020_KR 0.2627
#define CORVANTA_BT2020_KB 0.0593

// Narrow ("video") range at 8 bits, scaled by 2^(bitDepth - 8) for deeper samples: black, the span
// of luma (black to white) and of chroma.
#define CORVANTA_NARROW_BLACK 16.0
#define CORVANTA_NARROW_LUMA_SPAN 219.0
#define CORVANTA_NARROW_CHROMA_SPAN 224.0

// Chromaticities (x, y of red, green, blue, white) of the gamuts both paths convert between.
#define CORVANTA_BT709_PRIMARIES 0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290
#define CORVANTA_DISPLAYP3_PRIMARIES 0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.3127, 0.3290
#define CORVANTA_DCIP3_PRIMARIES 0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.314, 0.351
#define CORVANTA_BT2020_PRIMARIES 0.708, 0.292, 0.170, 0.797, 0.131, 0.046, 0.3127, 0.3290

// Linear-light conversions between those gamuts, row by row, through CIE XYZ without chromatic
// adaptation. GLSL cannot invert a matrix in a constant expression, so the shaders take these;
// the core computes the same from the chromaticities above, and its tests hold the two together.
#define CORVANTA_BT709_TO_DISPLAYP3 0.822462, 0.177538, 0.0, 0.0331942, 0.966806, 0.0, 0.0170826, 0.0723974, 0.91052
#define CORVANTA_BT709_TO_DCIP3 0.898952, 0.194049, 0.0, 0.0318208, 0.926803, 0.0, 0.0196542, 0.0832958, 1.04759
#define CORVANTA_BT709_TO_BT2020 \
    0.627404, 0.329283, 0.0433131, \
    0.0690973, 0.91954, 0.0113623, \
    0.0163914, 0.0880133, 0.895595
#define CORVANTA_DISPLAYP3_TO_BT709 1.22494, -0.22494, 0.0, -0.042057, 1.04206, 0.0, -0.0196376, -0.078636, 1.09827
#define CORVANTA_DISPLAYP3_TO_DCIP3 1.093, 0.0, 0.0, 0.0, 0.958624, 0.0, 0.0, 0.0, 1.15054
#define CORVANTA_DISPLAYP3_TO_BT2020 \
    0.753833, 0.198597, 0.0475696, \
    0.0457439, 0.941777, 0.0124789, \
    -0.00121034, 0.0176017, 0.983609
#define CORVANTA_DCIP3_TO_BT709 1.12071, -0.234649, 0.0, -0.0384784, 1.08703, 0.0, -0.0179666, -0.0820301, 0.954576
#define CORVANTA_DCIP3_TO_DISPLAYP3 0.914912, 0.0, 0.0, 0.0, 1.04316, 0.0, 0.0, 0.0, 0.869161
#define CORVANTA_DCIP3_TO_BT2020 \
    0.689691, 0.207169, 0.0413456, \
    0.0418516, 0.982426, 0.0108462, \
    -0.00110736, 0.0183614, 0.854914
#define CORVANTA_BT2020_TO_BT709 \
    1.66049, -0.587641, -0.0728499, \
    -0.12455, 1.1329, -0.00834942, \
    -0.0181508, -0.100579, 1.11873
#define CORVANTA_BT2020_TO_DISPLAYP3 \
    1.34358, -0.28218, -0.0613986, \
    -0.0652975, 1.07579, -0.0104905, \
    0.00282179, -0.0195985, 1.01678
#define CORVANTA_BT2020_TO_DCIP3 \
    1.46853, -0.308423, -0.0671087, \
    -0.0625957, 1.03128, -0.0100564, \
    0.00324657, -0.0225488, 1.16984

#endif
