#pragma once

#include "Corvanta/ColorConstants.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <array>

// The colour maths of the core in one place: primaries, luma/chroma matrices, code ranges and transfer
// functions. Linear light is scaled so that 1.0 is SDR reference white (100 cd/m²): HLG peaks at 12,
// PQ at 100.
namespace Corvanta::Video {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

Vector3 Multiply(const Matrix3 &m, const Vector3 &v);
Matrix3 Multiply(const Matrix3 &a, const Matrix3 &b);
Matrix3 Inverse(const Matrix3 &m);

// Linear RGB of `from` to linear RGB of `to` through CIE XYZ, without chromatic adaptation. Primaries
// without a known definition count as BT.709.
Matrix3 PrimariesConversion(ColorSpacePrimaries from, ColorSpacePrimaries to);

struct LumaCoefficients {
    double kr = CORVANTA_BT709_KR;
    double kb = CORVANTA_BT709_KB;
};
// Unspecified and unknown matrices count as BT.709.
LumaCoefficients GetLumaCoefficients(LumaChromaMatrix matrix);
// R'G'B' from Y' in [0, 1] and Cb, Cr in [-0.5, 0.5], and back.
Matrix3 LumaChromaToRGBMatrix(const LumaCoefficients &coefficients);
Matrix3 RGBToLumaChromaMatrix(const LumaCoefficients &coefficients);

// Code values of one bit depth and range: Y' = (code - lumaOffset) / lumaScale,
// C = (code - chromaOffset) / chromaScale.
struct CodeRange {
    double lumaOffset = 0;
    double lumaScale = 1;
    double chromaOffset = 0;
    double chromaScale = 1;
    double maximum = 255;
};
CodeRange GetCodeRange(int bitDepth, bool fullRange);

// Unspecified transfers count as BT.709.
double ToLinear(TransferCharacteristic transfer, double encoded);
double FromLinear(TransferCharacteristic transfer, double linear);
// The brightest linear value the transfer encodes: 1 for SDR, 12 for HLG, 100 for PQ.
double LinearPeak(TransferCharacteristic transfer);

} // namespace Corvanta::Video
