// Y'CbCr to R'G'B' for the video shaders. The samples arrive normalised to the code range (code value
// divided by 2^bitDepth - 1); the decode matrix is chosen by the H.273 matrix coefficients.
// Include after ColorTransform.glsl, which brings Corvanta/ColorConstants.h.

struct LumaChromaDecodeParameters {
    uint matrix;
    uint isFullRange;
    uint bitDepth;
    uint _pad;
};

// Rows of the full-range matrix for luma weights Kr and Kb, applied to (Y, Cb, Cr).
mat3 FullRangeMatrix(float kr, float kb)
{
    float kg = 1.0 - kr - kb;
    // Column-major: each vec3 is one column (the factors of Y, of Cb, of Cr).
    return mat3(vec3(1.0, 1.0, 1.0),
                vec3(0.0, -2.0 * kb * (1.0 - kb) / kg, 2.0 * (1.0 - kb)),
                vec3(2.0 * (1.0 - kr), -2.0 * kr * (1.0 - kr) / kg, 0.0));
}

vec3 LumaChromaToRGB(vec3 yuv, LumaChromaDecodeParameters parameters)
{
    float bitDepth = float(parameters.bitDepth);
    float maximum = exp2(bitDepth) - 1.0;
    float black = parameters.isFullRange == 0u ? exp2(bitDepth - 4.0) : 0.0;
    float achromatic = exp2(bitDepth - 1.0);
    vec3 offset = vec3(black, achromatic, achromatic) / maximum;

    float kr;
    float kb;
    float n = 8.0;
    if (parameters.matrix == 1u) {
        kr = CORVANTA_BT709_KR;
        kb = CORVANTA_BT709_KB;
        n = parameters.bitDepth == 10u ? 10.0 : 8.0;
    } else if (parameters.matrix == 5u || parameters.matrix == 6u) {
        kr = CORVANTA_BT601_KR;
        kb = CORVANTA_BT601_KB;
        n = parameters.bitDepth == 10u ? 10.0 : 8.0;
    } else if (parameters.matrix == 9u) {
        kr = CORVANTA_BT2020_KR;
        kb = CORVANTA_BT2020_KB;
        n = (parameters.bitDepth == 8u || parameters.bitDepth == 10u || parameters.bitDepth == 12u)
            ? float(parameters.bitDepth) : 10.0;
    } else {
        return yuv - offset;
    }

    mat3 decode = FullRangeMatrix(kr, kb);
    if (parameters.isFullRange == 0u) {
        float scale = exp2(n - 8.0);
        float range = exp2(n) - 1.0;
        decode[0] *= range / (CORVANTA_NARROW_LUMA_SPAN * scale);
        decode[1] *= range / (CORVANTA_NARROW_CHROMA_SPAN * scale);
        decode[2] *= range / (CORVANTA_NARROW_CHROMA_SPAN * scale);
    }
    return decode * (yuv - offset);
}
