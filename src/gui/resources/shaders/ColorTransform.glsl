// Colour-space conversion shared by the compositing and video shaders. The codes of
// ColorSpaceTransform name a primaries and transfer pair:
//   source 0 sRGB BT.709, 1 BT.709, 2 sRGB Display P3, 3 gamma 2.6 Display P3, 4 PQ Display P3,
//          5 gamma 2.6 DCI-P3, 6 BT.709-coded BT.2020, 7 HLG BT.2020, 8 PQ BT.2020
//   target 0 sRGB BT.709, 1 BT.709, 2 sRGB Display P3, 3 gamma 2.6 DCI-P3, 4 linear BT.2020
//          (1.0 = 100 nits), 5 HLG BT.2020, 6 PQ BT.2020
// Nothing is clamped: values above 1.0 reach the output as they are.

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
const mat3 BT709ToDisplayP3 = mat3(0.822462, 0.177538, 0.0, 0.0331942, 0.966806, 0.0, 0.0170826, 0.0723974, 0.91052);
const mat3 BT709ToDCIP3 = mat3(0.898952, 0.194049, 0.0, 0.0318208, 0.926803, 0.0, 0.0196542, 0.0832958, 1.04759);
const mat3 BT709ToBT2020 = mat3(0.627404, 0.329283, 0.0433131, 0.0690973, 0.91954, 0.0113623, 0.0163914, 0.0880133,
                                0.895595);
const mat3 DisplayP3ToBT709 = mat3(1.22494, -0.22494, 0.0, -0.042057, 1.04206, 0.0, -0.0196376, -0.078636, 1.09827);
const mat3 DisplayP3ToDCIP3 = mat3(1.093, 0.0, 0.0, 0.0, 0.958624, 0.0, 0.0, 0.0, 1.15054);
const mat3 DisplayP3ToBT2020 = mat3(0.753833, 0.198597, 0.0475696, 0.0457439, 0.941777, 0.0124789, -0.00121034,
                                    0.0176017, 0.983609);
const mat3 DCIP3ToBT709 = mat3(1.12071, -0.234649, 0.0, -0.0384784, 1.08703, 0.0, -0.0179666, -0.0820301, 0.954576);
const mat3 DCIP3ToDisplayP3 = mat3(0.914912, 0.0, 0.0, 0.0, 1.04316, 0.0, 0.0, 0.0, 0.869161);
const mat3 DCIP3ToBT2020 = mat3(0.689691, 0.207169, 0.0413456, 0.0418516, 0.982426, 0.0108462, -0.00110736,
                                0.0183614, 0.854914);
const mat3 BT2020ToBT709 = mat3(1.66049, -0.587641, -0.0728499, -0.12455, 1.1329, -0.00834942, -0.0181508, -0.100579,
                                1.11873);
const mat3 BT2020ToDisplayP3 = mat3(1.34358, -0.28218, -0.0613986, -0.0652975, 1.07579, -0.0104905, 0.00282179,
                                    -0.0195985, 1.01678);
const mat3 BT2020ToDCIP3 = mat3(1.46853, -0.308423, -0.0671087, -0.0625957, 1.03128, -0.0100564, 0.00324657,
                                -0.0225488, 1.16984);

const uint PrimariesBT709 = 0u;
const uint PrimariesDisplayP3 = 1u;
const uint PrimariesDCIP3 = 2u;
const uint PrimariesBT2020 = 3u;

// Transfer functions work on the three channels at once; both branches are computed and one is
// selected per channel, so neither may produce NaN for any input.
vec3 sRGB_EOTF(vec3 v)
{
    return mix(pow(abs(v + 0.055) / 1.055, vec3(2.4)), v / 12.92, lessThan(v, vec3(0.04045)));
}

vec3 sRGB_InverseEOTF(vec3 v)
{
    return mix(1.055 * pow(abs(v), vec3(1.0 / 2.4)) - 0.055, 12.92 * v, lessThan(v, vec3(0.0031308)));
}

vec3 BT709_OETF(vec3 v)
{
    return mix(1.099 * pow(abs(v), vec3(0.45)) - 0.099, 4.5 * v, lessThan(v, vec3(0.018)));
}

vec3 BT709_InverseOETF(vec3 v)
{
    return mix(pow(abs(v + 0.099) / 1.099, vec3(1.0 / 0.45)), v / 4.5, lessThan(v, vec3(0.081)));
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
    return Gamma_EOTF(v, 2.6);
}

vec3 Gamma26_InverseEOTF(vec3 v)
{
    return Gamma_InverseEOTF(v, 2.6);
}

const float PQ_m1 = 0.1593017578125;
const float PQ_m2 = 78.84375;
const float PQ_c1 = 0.8359375;
const float PQ_c2 = 18.8515625;
const float PQ_c3 = 18.6875;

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

const float HLG_a = 0.17883277;
const float HLG_b = 0.28466892;
const float HLG_c = 0.55991073;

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

// Brings the linear light of a source to the scale of a target: SDR white is 100 nits, HLG's peak
// 1200 nits, PQ's 1.0 10000 nits; a PQ source on an SDR target maps its mastering peak to white when
// tone mapping is enabled, else 100 nits.
float LuminanceScale(uint source, uint target, ToneMappingParameters toneMapping)
{
    bool pqSource = source == 4u || source == 8u;
    if (pqSource) {
        if (target <= 3u)
            return toneMapping.enabled != 0u ? 10000.0 / toneMapping.masteringMaxLuminance : 10000.0 / 100.0;
        if (target == 4u)
            return 10000.0 / 100.0;
        if (target == 5u)
            return 10000.0 / 1200.0;
        return 1.0;
    }
    if (source == 7u) {
        if (target == 4u)
            return 12.0;
        if (target == 6u)
            return 12.0 * 100.0 / 10000.0;
        return 1.0;
    }
    if (target == 5u)
        return 1.0 / 12.0;
    if (target == 6u)
        return 100.0 / 10000.0;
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
