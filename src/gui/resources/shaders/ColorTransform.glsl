// Colour-space conversion shared by the compositing and video shaders. The codes of
// ColorSpaceTransform name a primaries and transfer pair:
//   source 0 sRGB BT.709, 1 BT.709, 2 sRGB Display P3, 3 gamma 2.6 Display P3, 4 PQ Display P3,
//          5 gamma 2.6 DCI-P3, 6 BT.709-coded BT.2020, 7 HLG BT.2020, 8 PQ BT.2020
//   target 0 sRGB BT.709, 1 BT.709, 2 sRGB Display P3, 3 gamma 2.6 DCI-P3, 4 linear BT.2020
//          (1.0 = 100 nits), 5 HLG BT.2020, 6 PQ BT.2020
// Nothing is clamped: values above 1.0 reach the output as they are. The numbers come from
// Corvanta/ColorConstants.h, which the core's conversions read too.

#include "Corvanta/ColorConstants.h"

struct ColorSpaceTransform {
    uint sourceColorSpace;
    uint targetColorSpace;
    uint _pad1;
    uint _pad2;
};

struct ToneMappingParameters {
    uint enabled;
    float masteringMaxLuminance;
    float sdrLuminanceNits;
    float edrMaximum;
};

// The matrices are written row by row as conversions are usually printed; a row-major mat3 built this
// way applies as `color * M`.
const mat3 BT709ToDisplayP3 = mat3(CORVANTA_BT709_TO_DISPLAYP3);
const mat3 BT709ToDCIP3 = mat3(CORVANTA_BT709_TO_DCIP3);
const mat3 BT709ToBT2020 = mat3(CORVANTA_BT709_TO_BT2020);
const mat3 DisplayP3ToBT709 = mat3(CORVANTA_DISPLAYP3_TO_BT709);
const mat3 DisplayP3ToDCIP3 = mat3(CORVANTA_DISPLAYP3_TO_DCIP3);
const mat3 DisplayP3ToBT2020 = mat3(CORVANTA_DISPLAYP3_TO_BT2020);
const mat3 DCIP3ToBT709 = mat3(CORVANTA_DCIP3_TO_BT709);
const mat3 DCIP3ToDisplayP3 = mat3(CORVANTA_DCIP3_TO_DISPLAYP3);
const mat3 DCIP3ToBT2020 = mat3(CORVANTA_DCIP3_TO_BT2020);
const mat3 BT2020ToBT709 = mat3(CORVANTA_BT2020_TO_BT709);
const mat3 BT2020ToDisplayP3 = mat3(CORVANTA_BT2020_TO_DISPLAYP3);
const mat3 BT2020ToDCIP3 = mat3(CORVANTA_BT2020_TO_DCIP3);

const uint PrimariesBT709 = 0u;
const uint PrimariesDisplayP3 = 1u;
const uint PrimariesDCIP3 = 2u;
const uint PrimariesBT2020 = 3u;

// Transfer functions work on the three channels at once; both branches are computed and one is
// selected per channel, so neither may produce NaN for any input.
vec3 sRGB_EOTF(vec3 v)
{
    return mix(pow(abs(v + CORVANTA_SRGB_B) / CORVANTA_SRGB_A, vec3(CORVANTA_SRGB_GAMMA)), v / CORVANTA_SRGB_SLOPE,
               lessThan(v, vec3(CORVANTA_SRGB_ENCODED_KNEE)));
}

vec3 sRGB_InverseEOTF(vec3 v)
{
    return mix(CORVANTA_SRGB_A * pow(abs(v), vec3(1.0 / CORVANTA_SRGB_GAMMA)) - CORVANTA_SRGB_B,
               CORVANTA_SRGB_SLOPE * v, lessThan(v, vec3(CORVANTA_SRGB_LINEAR_KNEE)));
}

vec3 BT709_OETF(vec3 v)
{
    return mix(CORVANTA_BT709_A * pow(abs(v), vec3(CORVANTA_BT709_EXPONENT)) - CORVANTA_BT709_B,
               CORVANTA_BT709_SLOPE * v, lessThan(v, vec3(CORVANTA_BT709_LINEAR_KNEE)));
}

vec3 BT709_InverseOETF(vec3 v)
{
    return mix(pow(abs(v + CORVANTA_BT709_B) / CORVANTA_BT709_A, vec3(1.0 / CORVANTA_BT709_EXPONENT)),
               v / CORVANTA_BT709_SLOPE, lessThan(v, vec3(CORVANTA_BT709_ENCODED_KNEE)));
}

// Out-of-gamut negatives are black on any output.
vec3 Gamma_EOTF(vec3 v, float g)
{
    return pow(max(v, vec3(0.0)), vec3(g));
}

vec3 Gamma_InverseEOTF(vec3 v, float g)
{
    return pow(max(v, vec3(0.0)), vec3(1.0 / g));
}

vec3 Gamma26_EOTF(vec3 v)
{
    return Gamma_EOTF(v, CORVANTA_GAMMA26);
}

vec3 Gamma26_InverseEOTF(vec3 v)
{
    return Gamma_InverseEOTF(v, CORVANTA_GAMMA26);
}

const float PQ_m1 = CORVANTA_PQ_M1;
const float PQ_m2 = CORVANTA_PQ_M2;
const float PQ_c1 = CORVANTA_PQ_C1;
const float PQ_c2 = CORVANTA_PQ_C2;
const float PQ_c3 = CORVANTA_PQ_C3;

// 1.0 is 10000 nits.
vec3 PQ_EOTF(vec3 v)
{
    vec3 e = pow(abs(v), vec3(1.0 / PQ_m2));
    return pow(abs(max(e - PQ_c1, vec3(0.0)) / (PQ_c2 - PQ_c3 * e)), vec3(1.0 / PQ_m1));
}

vec3 PQ_InverseEOTF(vec3 v)
{
    vec3 e = pow(abs(v), vec3(PQ_m1));
    return pow((PQ_c1 + PQ_c2 * e) / (1.0 + PQ_c3 * e), vec3(PQ_m2));
}

const float HLG_a = CORVANTA_HLG_A;
const float HLG_b = CORVANTA_HLG_B;
const float HLG_c = CORVANTA_HLG_C;

vec3 HLG_OETF(vec3 v)
{
    return mix(HLG_a * log(max(12.0 * v - HLG_b, vec3(1e-6))) + HLG_c, sqrt(max(3.0 * v, vec3(0.0))),
               lessThanEqual(v, vec3(1.0 / 12.0)));
}

vec3 HLG_InverseOETF(vec3 v)
{
    return mix((exp((v - HLG_c) / HLG_a) + HLG_b) / 12.0, v * v / 3.0, lessThanEqual(v, vec3(0.5)));
}

uint SourcePrimaries(uint source)
{
    if (source <= 1u)
        return PrimariesBT709;
    if (source <= 4u)
        return PrimariesDisplayP3;
    if (source == 5u)
        return PrimariesDCIP3;
    return PrimariesBT2020;
}

uint TargetPrimaries(uint target)
{
    if (target <= 1u)
        return PrimariesBT709;
    if (target == 2u)
        return PrimariesDisplayP3;
    if (target == 3u)
        return PrimariesDCIP3;
    return PrimariesBT2020;
}

vec3 ConvertPrimaries(vec3 c, uint from, uint to)
{
    if (from == to)
        return c;
    if (from == PrimariesBT709)
        return c * (to == PrimariesDisplayP3 ? BT709ToDisplayP3 : to == PrimariesDCIP3 ? BT709ToDCIP3 : BT709ToBT2020);
    if (from == PrimariesDisplayP3)
        return c * (to == PrimariesBT709 ? DisplayP3ToBT709 : to == PrimariesDCIP3 ? DisplayP3ToDCIP3 : DisplayP3ToBT2020);
    if (from == PrimariesDCIP3)
        return c * (to == PrimariesBT709 ? DCIP3ToBT709 : to == PrimariesDisplayP3 ? DCIP3ToDisplayP3 : DCIP3ToBT2020);
    return c * (to == PrimariesBT709 ? BT2020ToBT709 : to == PrimariesDisplayP3 ? BT2020ToDisplayP3 : BT2020ToDCIP3);
}

vec3 Linearise(vec3 c, uint source)
{
    switch (source) {
    case 0u:
    case 2u: return sRGB_EOTF(c);
    case 1u:
    case 6u: return BT709_InverseOETF(c);
    case 3u:
    case 5u: return Gamma26_EOTF(c);
    case 7u: return HLG_InverseOETF(c);
    default: return PQ_EOTF(c);
    }
}

vec3 Encode(vec3 c, uint target)
{
    switch (target) {
    case 0u:
    case 2u: return sRGB_InverseEOTF(c);
    case 1u: return BT709_OETF(c);
    case 3u: return Gamma26_InverseEOTF(c);
    case 4u: return c;
    case 5u: return HLG_OETF(c);
    default: return PQ_InverseEOTF(c);
    }
}

const float SDRWhite = CORVANTA_SDR_WHITE_NITS;
const float HLGPeak = CORVANTA_HLG_PEAK_NITS;
const float PQPeak = CORVANTA_PQ_PEAK_NITS;

// Brings the linear light of a source to the scale of a target: SDR white is 100 nits, HLG's peak
// 1200 nits, PQ's 1.0 10000 nits; a PQ source on an SDR target maps its mastering peak to white when
// tone mapping is enabled, else 100 nits.
float LuminanceScale(uint source, uint target, ToneMappingParameters toneMapping)
{
    bool pqSource = source == 4u || source == 8u;
    if (pqSource) {
        if (target <= 3u)
            return toneMapping.enabled != 0u ? PQPeak / toneMapping.masteringMaxLuminance : PQPeak / SDRWhite;
        if (target == 4u)
            return PQPeak / SDRWhite;
        if (target == 5u)
            return PQPeak / HLGPeak;
        return 1.0;
    }
    if (source == 7u) {
        if (target == 4u)
            return HLGPeak / SDRWhite;
        if (target == 6u)
            return HLGPeak / PQPeak;
        return 1.0;
    }
    if (target == 5u)
        return SDRWhite / HLGPeak;
    if (target == 6u)
        return SDRWhite / PQPeak;
    return 1.0;
}

vec3 TransformColorValue(vec3 c, ColorSpaceTransform transform, ToneMappingParameters toneMapping)
{
    uint source = transform.sourceColorSpace;
    uint target = transform.targetColorSpace;
    if (source > 8u || target > 6u)
        return c;
    // Pairs that name the same encoding (or one the output shows as is).
    if ((source == 0u && target == 0u) || (source == 1u && target == 0u) || (source == 1u && target == 1u)
        || (source == 2u && target == 2u) || (source == 5u && target == 3u) || (source == 7u && target == 5u)
        || (source == 8u && target == 6u))
        return c;
    vec3 linear = ConvertPrimaries(Linearise(c, source), SourcePrimaries(source), TargetPrimaries(target));
    return Encode(LuminanceScale(source, target, toneMapping) * linear, target);
}

vec3 TransformColorValue(vec3 c, ColorSpaceTransform transform)
{
    return TransformColorValue(c, transform, ToneMappingParameters(0u, 0.0, 0.0, 0.0));
}
