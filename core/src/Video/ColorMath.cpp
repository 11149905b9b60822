/*
 * Turns colour descriptions into numbers: matrices between sets of primaries and between R'G'B'
 * and luma/chroma, code scales per bit depth, and transfer curves in both directions. The
 * primaries matrices are built from chromaticities by way of XYZ, and reverse directions come from
 * Inverse instead of a second set of formulas. Transfer curves take one channel at a time and
 * share the SDR-white scale, so a ToLinear result can go through a primaries matrix and into
 * FromLinear of another transfer. The functions depend on nothing but their arguments and
 * compile-time constants, so they can be called in any order.
 */
#include "Video/ColorMath.h"

#include "Corvanta/ColorConstants.h"

#include <algorithm>
#include <cmath>

namespace Corvanta::Video {
namespace {

// The tables in GetChromaticities fill these fields by position, so changing their order changes
// every matrix built from them.
struct Chromaticities {
    double rx, ry, gx, gy, bx, by, wx, wy;
};

Chromaticities GetChromaticities(ColorSpacePrimaries primaries)
{
    switch (primaries) {
    case ColorSpacePrimaries::BT470M: return {0.67, 0.33, 0.21, 0.71, 0.14, 0.08, 0.310, 0.316};
    case ColorSpacePrimaries::BT470BG: return {0.64, 0.33, 0.29, 0.60, 0.15, 0.06, 0.3127, 0.3290};
    case ColorSpacePrimaries::SMPTE170M:
    case ColorSpacePrimaries::SMPTE240M: return {0.630, 0.340, 0.310, 0.595, 0.155, 0.070, 0.3127, 0.3290};
    case ColorSpacePrimaries::Film: return {0.681, 0.319, 0.243, 0.692, 0.145, 0.049, 0.310, 0.316};
    case ColorSpacePrimaries::BT2020: return {CORVANTA_BT2020_PRIMARIES};
    case ColorSpacePrimaries::SMPTE428: return {1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0 / 3, 1.0 / 3};
    case ColorSpacePrimaries::SMPTE431: return {CORVANTA_DCIP3_PRIMARIES};
    case ColorSpacePrimaries::SMPTE432: return {CORVANTA_DISPLAYP3_PRIMARIES};
    case ColorSpacePrimaries::EBU3213: return {0.630, 0.340, 0.295, 0.605, 0.155, 0.077, 0.3127, 0.3290};
    default: return {CORVANTA_BT709_PRIMARIES};
    }
}

Matrix3 RGBToXYZ(ColorSpacePrimaries primaries)
{
    const Chromaticities c = GetChromaticities(primaries);
    // Gives the XYZ of a chromaticity at Y = 1: x = 0.3127, y = 0.3290 becomes about (0.950, 1,
    // 1.089).
    const auto xyz = [](double x, double y) { return Vector3{x / y, 1.0, (1 - x - y) / y}; };
    const Vector3 r = xyz(c.rx, c.ry), g = xyz(c.gx, c.gy), b = xyz(c.bx, c.by), w = xyz(c.wx, c.wy);
    const Matrix3 columns{{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
    // Chromaticities say nothing about how strong each primary is. Solving columns * s = w finds
    // the strengths at which RGB (1, 1, 1) lands exactly on the white point.
    const Vector3 s = Multiply(Inverse(columns), w);
    Matrix3 result{};
    // A column belongs to one primary, so the scale is picked by column, not by row.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            result[row][col] = columns[row][col] * s[col];
    return result;
}

constexpr double PQ_m1 = CORVANTA_PQ_M1, PQ_m2 = CORVANTA_PQ_M2, PQ_c1 = CORVANTA_PQ_C1, PQ_c2 = CORVANTA_PQ_C2,
                 PQ_c3 = CORVANTA_PQ_C3;
constexpr double HLG_a = CORVANTA_HLG_A, HLG_b = CORVANTA_HLG_B, HLG_c = CORVANTA_HLG_C;
// Linear light is relative to SDR white.
constexpr double HLGPeak = CORVANTA_HLG_PEAK_NITS / CORVANTA_SDR_WHITE_NITS;
constexpr double PQPeak = CORVANTA_PQ_PEAK_NITS / CORVANTA_SDR_WHITE_NITS;

// Negative input is below the knee and stays on the straight segment, so it keeps its sign. An
// encoded 0.5 decodes to about 0.214.
double SRGBToLinear(double v)
{
    return v < CORVANTA_SRGB_ENCODED_KNEE
        ? v / CORVANTA_SRGB_SLOPE
        : std::pow((std::abs(v) + CORVANTA_SRGB_B) / CORVANTA_SRGB_A, CORVANTA_SRGB_GAMMA);
}

double LinearToSRGB(double v)
{
    return v < CORVANTA_SRGB_LINEAR_KNEE
        ? CORVANTA_SRGB_SLOPE * v
        : CORVANTA_SRGB_A * std::pow(std::abs(v), 1 / CORVANTA_SRGB_GAMMA) - CORVANTA_SRGB_B;
}

// Inverts the camera curve of LinearToBT709 and is not a display gamma, so the two must be used as
// a pair to get a value back.
double BT709ToLinear(double v)
{
    return v < CORVANTA_BT709_ENCODED_KNEE
        ? v / CORVANTA_BT709_SLOPE
        : std::pow((v + CORVANTA_BT709_B) / CORVANTA_BT709_A, 1 / CORVANTA_BT709_EXPONENT);
}

double LinearToBT709(double v)
{
    return v < CORVANTA_BT709_LINEAR_KNEE
        ? CORVANTA_BT709_SLOPE * v
        : CORVANTA_BT709_A * std::pow(v, CORVANTA_BT709_EXPONENT) - CORVANTA_BT709_B;
}

} // namespace

Vector3 Multiply(const Matrix3 &m, const Vector3 &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The product applies b first and a second, which is the order PrimariesConversion relies on.
Matrix3 Multiply(const Matrix3 &a, const Matrix3 &b)
{
    Matrix3 result{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            result[row][col] = a[row][0] * b[0][col] + a[row][1] * b[1][col] + a[row][2] * b[2][col];
    return result;
}

// Divides the adjugate by the determinant. A determinant of exactly 0 makes k 0, so a singular
// matrix of finite values yields all zeros instead of infinities.
Matrix3 Inverse(const Matrix3 &m)
{
    const double a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                 h = m[2][1], i = m[2][2];
    const double determinant = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const double k = determinant == 0 ? 0 : 1 / determinant;
    return {{{(e * i - f * h) * k, (c * h - b * i) * k, (b * f - c * e) * k},
             {(f * g - d * i) * k, (a * i - c * g) * k, (c * d - a * f) * k},
             {(d * h - e * g) * k, (b * g - a * h) * k, (a * e - b * d) * k}}};
}

Matrix3 PrimariesConversion(ColorSpacePrimaries from, ColorSpacePrimaries to)
{
    // Read from right to left: RGB of `from` to XYZ, then XYZ to RGB of `to`. When the white
    // points differ, (1, 1, 1) does not come out as (1, 1, 1).
    return Multiply(Inverse(RGBToXYZ(to)), RGBToXYZ(from));
}

// Identity has no case here and gets the BT.709 weights, so a caller that wants no conversion has
// to check for it first.
LumaCoefficients GetLumaCoefficients(LumaChromaMatrix matrix)
{
    switch (matrix) {
    case LumaChromaMatrix::FCC: return {0.30, 0.11};
    case LumaChromaMatrix::BT470BG:
    case LumaChromaMatrix::SMPTE170M: return {CORVANTA_BT601_KR, CORVANTA_BT601_KB};
    case LumaChromaMatrix::SMPTE240M: return {0.212, 0.087};
    case LumaChromaMatrix::BT2020NCL:
    case LumaChromaMatrix::BT2020CL: return {CORVANTA_BT2020_KR, CORVANTA_BT2020_KB};
    default: return {CORVANTA_BT709_KR, CORVANTA_BT709_KB};
    }
}

Matrix3 LumaChromaToRGBMatrix(const LumaCoefficients &k)
{
    // The three weights add up to 1, so kr + kb must stay below 1 or the divisions by kg break
    // down. The green row follows from solving Y' = kr R' + kg G' + kb B' for G'. With 0.2126 and
    // 0.0722, kg is 0.7152 and the red factor for Cr is 1.5748.
    const double kg = 1 - k.kr - k.kb;
    return {{{1, 0, 2 * (1 - k.kr)},
             {1, -2 * k.kb * (1 - k.kb) / kg, -2 * k.kr * (1 - k.kr) / kg},
             {1, 2 * (1 - k.kb), 0}}};
}

Matrix3 RGBToLumaChromaMatrix(const LumaCoefficients &k)
{
    return Inverse(LumaChromaToRGBMatrix(k));
}

CodeRange GetCodeRange(int bitDepth, bool fullRange)
{
    const double maximum = std::ldexp(1.0, bitDepth) - 1;
    const double half = std::ldexp(1.0, bitDepth - 1);
    if (fullRange)
        return {0, maximum, half, maximum, maximum};
    // Narrow-range constants are given for 8 bits and scale by powers of two: at 10 bits the unit
    // is 4. Full range does not scale this way, since its maximum is 1023 and not 255 * 4.
    const double unit = std::ldexp(1.0, bitDepth - 8);
    return {CORVANTA_NARROW_BLACK * unit, CORVANTA_NARROW_LUMA_SPAN * unit, half, CORVANTA_NARROW_CHROMA_SPAN * unit,
            maximum};
}

double ToLinear(TransferCharacteristic transfer, double v)
{
    switch (transfer) {
    case TransferCharacteristic::SRGB: return SRGBToLinear(v);
    // A negative base with a fractional exponent gives NaN, hence the clamp at 0 in the pure gamma
    // curves.
    case TransferCharacteristic::Gamma22: return std::pow(std::max(v, 0.0), 2.2);
    case TransferCharacteristic::Gamma28: return std::pow(std::max(v, 0.0), 2.8);
    case TransferCharacteristic::Gamma26: return std::pow(std::max(v, 0.0), CORVANTA_GAMMA26);
    case TransferCharacteristic::Linear: return v;
    case TransferCharacteristic::SMPTE240M:
        return v < 0.0913 ? v / 4.0 : std::pow((v + 0.1115) / 1.1115, 1 / 0.45);
    case TransferCharacteristic::PQ: {
        // Undoes the outer power first, then solves the fraction for the inner one. The max keeps
        // codes near black from giving a negative base; code 1 comes out as PQPeak.
        const double e = std::pow(std::abs(v), 1 / PQ_m2);
        return PQPeak * std::pow(std::max(e - PQ_c1, 0.0) / (PQ_c2 - PQ_c3 * e), 1 / PQ_m1);
    }
    case TransferCharacteristic::HLG:
        // Both pieces meet at v = 0.5: 0.25 / 3 is 1/12 of the peak, which is 1.0, SDR white. This
        // is scene light; no display system gamma is applied.
        return HLGPeak * (v <= 0.5 ? v * v / 3 : (std::exp((v - HLG_c) / HLG_a) + HLG_b) / 12);
    default: return BT709ToLinear(v);
    }
}

double FromLinear(TransferCharacteristic transfer, double v)
{
    switch (transfer) {
    case TransferCharacteristic::SRGB: return LinearToSRGB(v);
    case TransferCharacteristic::Gamma22: return std::pow(std::max(v, 0.0), 1 / 2.2);
    case TransferCharacteristic::Gamma28: return std::pow(std::max(v, 0.0), 1 / 2.8);
    case TransferCharacteristic::Gamma26: return std::pow(std::max(v, 0.0), 1 / CORVANTA_GAMMA26);
    case TransferCharacteristic::Linear: return v;
    case TransferCharacteristic::SMPTE240M:
        return v < 0.0228 ? 4.0 * v : 1.1115 * std::pow(v, 0.45) - 0.1115;
    case TransferCharacteristic::PQ: {
        // The curve is defined on 0 to 1, so the SDR-white scale is divided out first. A linear
        // 1.0 of a peak of 100 enters as 0.01 and encodes to about 0.51.
        const double y = std::pow(std::abs(v) / PQPeak, PQ_m1);
        return std::pow((PQ_c1 + PQ_c2 * y) / (1 + PQ_c3 * y), PQ_m2);
    }
    case TransferCharacteristic::HLG: {
        // Clamped because the square root of a negative value is NaN. The 1/12 below is the linear
        // counterpart of the 0.5 threshold in ToLinear.
        const double scene = std::max(v / HLGPeak, 0.0);
        return scene <= 1.0 / 12 ? std::sqrt(3 * scene) : HLG_a * std::log(12 * scene - HLG_b) + HLG_c;
    }
    default: return LinearToBT709(v);
    }
}

double LinearPeak(TransferCharacteristic transfer)
{
    switch (transfer) {
    case TransferCharacteristic::PQ: return PQPeak;
    case TransferCharacteristic::HLG: return HLGPeak;
    default: return 1;
    }
}

} // namespace Corvanta::Video
