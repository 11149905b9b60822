// The video pipelines are specialised on the codes of the picture they draw. Software rasterisers run
// every branch of a shader on every pixel, and the full decode and colour transform cost several times
// the rest of the frame; specialised, the compiler folds the decode matrix and keeps only the one
// conversion. Left at Dynamic (no specialisation given), the codes come from the settings block.
// Include after ColorTransform.glsl and LumaChromaDecode.glsl.

const uint VideoDynamic = 0xFFFFFFFFu;
layout(constant_id = 0) const uint specializedSourceColorSpace = VideoDynamic;
layout(constant_id = 1) const uint specializedTargetColorSpace = VideoDynamic;
layout(constant_id = 2) const uint specializedToneMapping = VideoDynamic;
layout(constant_id = 3) const uint specializedMatrix = VideoDynamic;
layout(constant_id = 4) const uint specializedFullRange = VideoDynamic;
layout(constant_id = 5) const uint specializedBitDepth = VideoDynamic;
layout(constant_id = 6) const uint specializedDisabled = VideoDynamic;

// A branch on the settings block is taken per pixel by a software rasteriser, which reads the block
// for every lane; specialised, the test is gone from the shader.
bool SpecializedDisabled(uint disabled)
{
    return (specializedDisabled != VideoDynamic ? specializedDisabled : disabled) != 0u;
}

ColorSpaceTransform SpecializedTransform(ColorSpaceTransform transform)
{
    if (specializedSourceColorSpace != VideoDynamic) {
        transform.sourceColorSpace = specializedSourceColorSpace;
        transform.targetColorSpace = specializedTargetColorSpace;
    }
    return transform;
}

ToneMappingParameters SpecializedToneMapping(ToneMappingParameters toneMapping)
{
    if (specializedToneMapping != VideoDynamic)
        toneMapping.enabled = specializedToneMapping;
    return toneMapping;
}

LumaChromaDecodeParameters SpecializedDecode(LumaChromaDecodeParameters decode)
{
    if (specializedMatrix != VideoDynamic) {
        decode.matrix = specializedMatrix;
        decode.isFullRange = specializedFullRange;
        decode.bitDepth = specializedBitDepth;
    }
    return decode;
}
