/*
 * Translates between Vulkan surface colour spaces, the program's own colour descriptions and the
 * numeric codes the shaders read. A surface format is first broken down into primaries and
 * transfer, which then feed a frame format or a full colour description. The target description in
 * turn picks the shader code written to the GUI settings block. Separate rankings order primaries
 * and transfers by number, and uniform buffers are sized by settings type.
 */
#include "Corvanta/Render/RenderUtils.h"

#include "Corvanta/Render/Buffer.h"
#include "Corvanta/Render/RenderSettingsGui.h"
#include "Corvanta/VideoColorCharacteristics.h"

namespace Corvanta::Render::RenderUtils {
namespace {

struct SurfaceColor {
    ColorSpacePrimaries primaries;
    TransferCharacteristic transfer;
};

// Maps a surface colour space to its primaries and transfer. Extended sRGB shares the entry of
// plain sRGB, as it differs in value range and not in curve. A colour space without a case comes
// back as Unspecified for both, so callers get a value and no error.
SurfaceColor ColorOf(VkColorSpaceKHR colorSpace)
{
    using P = ColorSpacePrimaries;
    using T = TransferCharacteristic;
    switch (colorSpace) {
    case VK_COLOR_SPACE_SRGB_NONLINEAR_KHR:
    case VK_COLOR_SPACE_EXTENDED_SRGB_NONLINEAR_EXT: return {P::BT709, T::SRGB};
    case VK_COLOR_SPACE_BT709_NONLINEAR_EXT: return {P::BT709, T::BT709};
    case VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT:
    case VK_COLOR_SPACE_BT709_LINEAR_EXT: return {P::BT709, T::Linear};
    case VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT: return {P::SMPTE432, T::SRGB};
    case VK_COLOR_SPACE_DISPLAY_P3_LINEAR_EXT: return {P::SMPTE432, T::Linear};
    case VK_COLOR_SPACE_DCI_P3_NONLINEAR_EXT: return {P::SMPTE431, T::Gamma26};
    case VK_COLOR_SPACE_BT2020_LINEAR_EXT: return {P::BT2020, T::Linear};
    case VK_COLOR_SPACE_HDR10_ST2084_EXT:
    case VK_COLOR_SPACE_DOLBYVISION_EXT: return {P::BT2020, T::PQ};
    case VK_COLOR_SPACE_HDR10_HLG_EXT: return {P::BT2020, T::HLG};
    default: return {P::Unspecified, T::Unspecified};
    }
}

// Byte size of the uniform block for each settings type. The literal sizes must stay in step with
// the blocks the shaders declare. Zero means there is no block, which CreateSettingsBuffer turns
// into an error.
VkDeviceSize SettingsSize(RenderSettingsType type)
{
    switch (type) {
    case RenderSettingsType::Gui: return sizeof(RenderSettingsGui);
    case RenderSettingsType::RGB8: return 36;
    case RenderSettingsType::YUV8:
    case RenderSettingsType::YUV16: return 52;
    case RenderSettingsType::None: break;
    }
    return 0;
}

// The GUI scene is drawn in sRGB-encoded BT.709, the shaders' source code 0.
constexpr uint32_t GuiSourceColorSpace = 0;

} // namespace

VideoFrameFormat GetVideoFrameFormat(VkSurfaceFormatKHR surfaceFormat, bool /*hasAlpha*/)
{
    const SurfaceColor color = ColorOf(surfaceFormat.colorSpace);
    return {static_cast<uint32_t>(surfaceFormat.format), color.primaries, color.transfer};
}

VideoColorCharacteristics GetColorCharacteristicsForFormat(VkSurfaceFormatKHR surfaceFormat)
{
    const SurfaceColor color = ColorOf(surfaceFormat.colorSpace);
    // A surface takes finished RGB, hence no luma-chroma matrix and full range.
    return {color.primaries, color.transfer, LumaChromaMatrix::Identity, VideoRange::Full, std::nullopt};
}

// Ranks primaries from 1 for the standard-definition and BT.709 group up to 4 for BT.2020 and
// SMPTE 428. Unspecified ranks 0, below every named set.
int GetRenderPriority(ColorSpacePrimaries primaries)
{
    switch (primaries) {
    case ColorSpacePrimaries::BT709:
    case ColorSpacePrimaries::BT470M:
    case ColorSpacePrimaries::BT470BG:
    case ColorSpacePrimaries::SMPTE170M:
    case ColorSpacePrimaries::SMPTE240M:
    case ColorSpacePrimaries::Film:
    case ColorSpacePrimaries::EBU3213: return 1;
    case ColorSpacePrimaries::SMPTE431: return 2;
    case ColorSpacePrimaries::SMPTE432: return 3;
    case ColorSpacePrimaries::BT2020:
    case ColorSpacePrimaries::SMPTE428: return 4;
    case ColorSpacePrimaries::Unspecified: break;
    }
    return 0;
}

int GetRenderPriority(TransferCharacteristic transfer)
{
    switch (transfer) {
    case TransferCharacteristic::SRGB:
    case TransferCharacteristic::Gamma22:
    case TransferCharacteristic::IEC61966_2_4: return 1;
    case TransferCharacteristic::BT709:
    case TransferCharacteristic::SMPTE170M:
    case TransferCharacteristic::SMPTE240M:
    case TransferCharacteristic::BT1361:
    case TransferCharacteristic::Gamma28: return 2;
    case TransferCharacteristic::BT2020_10: return 3;
    case TransferCharacteristic::BT2020_12: return 4;
    case TransferCharacteristic::Gamma26:
    case TransferCharacteristic::SMPTE428: return 5;
    case TransferCharacteristic::HLG: return 6;
    case TransferCharacteristic::PQ: return 7;
    case TransferCharacteristic::Linear: return 8;
    case TransferCharacteristic::Unspecified:
    case TransferCharacteristic::Log100:
    case TransferCharacteristic::Log316: break;
    }
    return 0;
}

// The transfer decides first, and primaries matter only for Linear, BT709 and SRGB. PQ gives 6
// whatever the primaries, while SRGB gives 2 with SMPTE432 and 0 otherwise. Pairs without a code
// of their own share 0, the code that also stands for the GUI source.
uint32_t GetTargetColorSpaceCode(const VideoColorCharacteristics &target)
{
    using P = ColorSpacePrimaries;
    using T = TransferCharacteristic;
    switch (target.transfer) {
    case T::PQ: return 6;
    case T::HLG: return 5;
    case T::Gamma26: return 3;
    case T::Linear: return target.primaries == P::BT2020 ? 4 : 0;
    case T::BT709: return target.primaries == P::BT709 ? 1 : 0;
    case T::SRGB: return target.primaries == P::SMPTE432 ? 2 : 0;
    default: return 0;
    }
}

VkResult CreateSettingsBuffer(const std::shared_ptr<Device> &device, Buffer &buffer, RenderSettingsType type)
{
    const VkDeviceSize size = SettingsSize(type);
    if (size == 0)
        return VK_ERROR_INITIALIZATION_FAILED;
    // Host-coherent memory lets the CPU write settings without explicit flushes.
    return buffer.Create(device, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT,
                         VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, size);
}

void UpdateRenderSettings(RenderSettingsGui &block, bool &changed, bool force, const VideoColorCharacteristics &target)
{
    RenderSettingsGui wanted;
    wanted.colorSpaceTransform.sourceColorSpace = GuiSourceColorSpace;
    wanted.colorSpaceTransform.targetColorSpace = GetTargetColorSpaceCode(target);
    // The flag is only ever raised here, so a change still waiting for upload is not lost when a
    // later call finds nothing new. The caller clears it. Use force when the block matches but the
    // buffer behind it is new.
    if (force || !(wanted == block)) {
        block = wanted;
        changed = true;
    }
}

} // namespace Corvanta::Render::RenderUtils
