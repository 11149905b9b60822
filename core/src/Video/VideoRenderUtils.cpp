/*
 * Fills the render settings blocks for RGB, 8-bit YUV and 16-bit YUV pictures from their colour
 * characteristics. GetSettingsTypeFromBufferFormat tells which kind a pixel format needs, and the
 * matching UpdateRenderSettings overload assembles a complete new block from the Make helpers.
 * Store then replaces the caller's block only if it differs or the caller forces it. The changed
 * flag is raised but not lowered here, so the caller clears it and may collect several updates in
 * it.
 */
#include "Corvanta/Render/VideoRenderUtils.h"

#include "Corvanta/Render/RenderSettingsVideo.h"
#include "Corvanta/Render/RenderUtils.h"
#include "Corvanta/VideoColorCharacteristics.h"

namespace Corvanta::Render::RenderUtils {
namespace {

// Mastering peak assumed for PQ content that does not say.
constexpr float DefaultMasteringLuminance = 1000.0f;

// Transfers treated as the BT.709 curve when GetSourceColorSpaceCode picks a code. An unspecified
// transfer counts as BT.709 too.
bool IsBT709Family(TransferCharacteristic transfer)
{
    switch (transfer) {
    case TransferCharacteristic::BT709:
    case TransferCharacteristic::Unspecified:
    case TransferCharacteristic::SMPTE170M:
    case TransferCharacteristic::BT2020_10:
    case TransferCharacteristic::BT2020_12:
        return true;
    default:
        return false;
    }
}

// Fills the values even when tone mapping is off, so switching it changes just the enabled field.
ToneMappingParameters MakeToneMapping(const VideoColorCharacteristics &source, bool enabled, float sdrNits,
                                      float luminanceScale)
{
    ToneMappingParameters parameters;
    parameters.enabled = enabled ? 1 : 0;
    // Missing metadata and a peak of zero or less both count as not stated: a maximum of 4000 is
    // used as it is, while 0 gives 1000.
    parameters.masteringMaxLuminance = source.hdrMetadata && source.hdrMetadata->maxLuminance > 0
        ? source.hdrMetadata->maxLuminance
        : DefaultMasteringLuminance;
    parameters.sdrLuminanceNits = sdrNits;
    parameters.edrMaximum = luminanceScale;
    return parameters;
}

LumaChromaDecodeParameters MakeDecode(const VideoColorCharacteristics &source, uint32_t bitDepth)
{
    // A picture that does not name its matrix is BT.709 video, as players assume.
    const auto matrix = source.matrix == LumaChromaMatrix::Unspecified ? LumaChromaMatrix::BT709 : source.matrix;
    // The matrix is stored as its enum number, so renumbering LumaChromaMatrix changes what this
    // block carries.
    return {static_cast<uint32_t>(matrix), source.range == VideoRange::Full ? 1u : 0u, bitDepth, 0};
}

// Compares whole blocks and needs operator== on them. Equal contents leave both the block and the
// flag alone, while force writes and raises the flag regardless.
template<typename Block>
void Store(Block &block, const Block &next, bool &changed, bool force)
{
    if (force || !(block == next)) {
        block = next;
        changed = true;
    }
}

ColorSpaceTransform MakeTransform(const VideoColorCharacteristics &source, const VideoColorCharacteristics &target)
{
    return {GetSourceColorSpaceCode(source), GetTargetColorSpaceCode(target), 0, 0};
}

} // namespace

// Maps a raw format number to its settings kind; a number that is not a known format gives None
// before it is cast to the enum. A 10-bit planar format gives YUV16, an 8-bit one YUV8.
RenderSettingsType GetSettingsTypeFromBufferFormat(int32_t pixelFormat)
{
    if (!IsKnownPixelFormat(pixelFormat))
        return RenderSettingsType::None;
    // Has to come before the depth test, which knows only the two YUV kinds and would return one
    // of them for RGB.
    if (pixelFormat == static_cast<int32_t>(PixelFormat::RGB8))
        return RenderSettingsType::RGB8;
    return GetPixelFormatBitDepth(pixelFormat) > 8 ? RenderSettingsType::YUV16 : RenderSettingsType::YUV8;
}

// The cast is unchecked, so an arbitrary number should pass IsKnownPixelFormat first, as
// GetSettingsTypeFromBufferFormat ensures.
uint32_t GetPixelFormatBitDepth(int32_t pixelFormat)
{
    return static_cast<uint32_t>(Corvanta::GetPixelFormatBitDepth(static_cast<PixelFormat>(pixelFormat)));
}

void GetPixelFormatChromaResolutionFactors(int32_t pixelFormat, int &horizontalShift, int &verticalShift)
{
    GetPixelFormatChromaShifts(static_cast<PixelFormat>(pixelFormat), horizontalShift, verticalShift);
}

// Picks the code by primaries first and lets the transfer refine it: BT2020 gives 8 with PQ, 7
// with HLG and 6 with anything else. The numbers form a contract with whatever reads
// ColorSpaceTransform, so they must not be reordered.
uint32_t GetSourceColorSpaceCode(const VideoColorCharacteristics &source)
{
    const TransferCharacteristic transfer = source.transfer;
    switch (source.primaries) {
    case ColorSpacePrimaries::SMPTE432:
        if (transfer == TransferCharacteristic::Gamma26)
            return 3;
        if (transfer == TransferCharacteristic::PQ)
            return 4;
        return 2;
    case ColorSpacePrimaries::SMPTE431:
        // These primaries have a single code, whatever the transfer.
        return 5;
    case ColorSpacePrimaries::BT2020:
        if (transfer == TransferCharacteristic::HLG)
            return 7;
        if (transfer == TransferCharacteristic::PQ)
            return 8;
        return 6;
    default:
        // Also takes primaries without a case of their own. A transfer of the BT.709 family,
        // unspecified included, gives 1; sRGB and the rest, such as PQ, give 0.
        return transfer == TransferCharacteristic::SRGB || !IsBT709Family(transfer) ? 0 : 1;
    }
}

void UpdateRenderSettings(RenderSettingsRGB8 &block, bool &changed, bool force, bool fillBackground,
                          const VideoColorCharacteristics &source, const VideoColorCharacteristics &target,
                          bool toneMappingEnabled, float sdrLuminanceNits, float luminanceScale)
{
    RenderSettingsRGB8 next;
    next.colorSpaceTransform = MakeTransform(source, target);
    next.toneMapping = MakeToneMapping(source, toneMappingEnabled, sdrLuminanceNits, luminanceScale);
    // Filling the background sets the disabled flag, but the other fields are still computed, so
    // they are current when the picture returns.
    next.disabled = fillBackground ? 1 : 0;
    Store(block, next, changed, force);
}

void UpdateRenderSettings(RenderSettingsYUV8 &block, bool &changed, bool force, bool fillBackground,
                          const VideoColorCharacteristics &source, const VideoColorCharacteristics &target,
                          bool toneMappingEnabled, float sdrLuminanceNits, float luminanceScale)
{
    RenderSettingsYUV8 next;
    // The depth can be fixed because formats above 8 bits are sorted into YUV16.
    next.lumaChromaDecode = MakeDecode(source, 8);
    next.colorSpaceTransform = MakeTransform(source, target);
    next.toneMapping = MakeToneMapping(source, toneMappingEnabled, sdrLuminanceNits, luminanceScale);
    next.disabled = fillBackground ? 1 : 0;
    Store(block, next, changed, force);
}

void UpdateRenderSettings(RenderSettingsYUV16 &block, bool &changed, bool force, bool fillBackground,
                          int32_t pixelFormat, const VideoColorCharacteristics &source,
                          const VideoColorCharacteristics &target, bool toneMappingEnabled, float sdrLuminanceNits,
                          float luminanceScale)
{
    RenderSettingsYUV16 next;
    // Here the depth must come from the format: two-byte samples may use fewer than 16 bits, as
    // the 10-bit formats do.
    next.lumaChromaDecode = MakeDecode(source, GetPixelFormatBitDepth(pixelFormat));
    next.colorSpaceTransform = MakeTransform(source, target);
    next.toneMapping = MakeToneMapping(source, toneMappingEnabled, sdrLuminanceNits, luminanceScale);
    next.disabled = fillBackground ? 1 : 0;
    Store(block, next, changed, force);
}

} // namespace Corvanta::Render::RenderUtils
