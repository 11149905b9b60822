/*
 * Turns the video renderers' requests into one output choice for the window, and marks the swap
 * chain outdated when the surface format's inputs change. UpdateRenderFormatRequest stores the
 * negotiated depth, colour and tone-mapping switch; ApplyToneMapping reads the stored colour and
 * switch, so it must run after the request it is to reflect. Format selection stands apart: it
 * works from a fixed list and touches no member.
 */
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"

#include "SettingsKeys.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/Logger.h"
#include "Corvanta/Render/RenderUtils.h"
#include "Corvanta/VideoColorCharacteristics.h"

using Corvanta::ColorSpacePrimaries;
using Corvanta::TransferCharacteristic;
using Corvanta::Logger::Level;
using Corvanta::Render::VideoFrameFormat;
using Corvanta::Render::RenderUtils::GetRenderPriority;

std::vector<VideoFrameFormat> WindowOutputFormat::GetSupportedRenderFormats()
{
    using P = ColorSpacePrimaries;
    using T = TransferCharacteristic;
    // The order matters: SelectRenderFormat returns the first entry that is good enough, and on a
    // tie between fallbacks keeps the earlier one.
    return {
        {0, P::BT709, T::SRGB},       {0, P::BT709, T::BT709},     {0, P::SMPTE432, T::SRGB},
        {0, P::BT2020, T::BT709},     {0, P::BT2020, T::BT2020_10}, {0, P::BT2020, T::BT2020_12},
        {0, P::SMPTE431, T::Gamma26}, {0, P::SMPTE432, T::Gamma26}, {0, P::BT2020, T::HLG},
        {0, P::SMPTE432, T::PQ},      {0, P::BT2020, T::PQ},
    };
}

VideoFrameFormat WindowOutputFormat::SelectRenderFormat(const Corvanta::VideoColorCharacteristics &requested)
{
    const int requestedTransfer = GetRenderPriority(requested.transfer);
    const int requestedPrimaries = GetRenderPriority(requested.primaries);
    std::vector<VideoFrameFormat> fallbacks;
    // An exact match is returned only if no earlier entry already reached both requested
    // priorities.
    for (const auto &format : GetSupportedRenderFormats()) {
        if (format.format == 0 && format.primaries == requested.primaries && format.transfer == requested.transfer)
            return format;
        // The transfer is not traded down: an entry below the requested one is not even a
        // fallback. Primaries may be, so such entries are collected.
        if (GetRenderPriority(format.transfer) < requestedTransfer)
            continue;
        if (GetRenderPriority(format.primaries) >= requestedPrimaries)
            return format;
        fallbacks.push_back(format);
    }
    VideoFrameFormat best{0, ColorSpacePrimaries::Unspecified, TransferCharacteristic::Unspecified};
    for (const auto &fallback : fallbacks) {
        if (GetRenderPriority(fallback.primaries) > GetRenderPriority(best.primaries))
            best = fallback;
    }
    // No fallback was collected, or none outranked unspecified primaries.
    if (best.primaries == ColorSpacePrimaries::Unspecified)
        return {0, ColorSpacePrimaries::BT709, TransferCharacteristic::SRGB};
    return best;
}

void WindowOutputFormat::UpdateRenderFormatRequest(RenderFrameSource *controller,
                                                   const RenderFormatPreference &preference)
{
    const RenderFormatPreference preferred = NegotiateRenderFormat(requests, controller, preference);
    const auto &preferredColor = preferred.colorCharacteristics;
    if (preferred.bitDepth != bitDepth || !(preferredColor == color)) {
        LOG(Level::Debug, "Render", "Preferred format: %d-bit %s tone mapping %s", static_cast<int>(preferred.bitDepth),
            preferredColor.GetDescription().c_str(), preferred.toneMappingEnabled ? "enabled" : "disabled");
        // Only what the surface format depends on makes a new swap chain. A change of matrix, range or
        // metadata must not cancel one that an earlier request of this frame asked for.
        if (preferred.bitDepth != bitDepth || preferredColor.primaries != color.primaries
            || preferredColor.transfer != color.transfer)
            swapChainOutdated = true;
        bitDepth = preferred.bitDepth;
        color = preferredColor;
    }
    // Tone mapping does not enter the surface format, so switching it alone leaves the swap chain
    // as it is.
    if (preferred.toneMappingEnabled != toneMappingEnabled) {
        LOG(Level::Debug, "Render", "%s tone mapping", preferred.toneMappingEnabled ? "Enabling" : "Disabling");
        toneMappingEnabled = preferred.toneMappingEnabled;
    }
}

void WindowOutputFormat::ApplyToneMapping(VkColorSpaceKHR surfaceColorSpace,
                                          const std::function<void(const VkHdrMetadataEXT &)> &giveDisplay)
{
    toneMapping.Apply(surfaceColorSpace, color, toneMappingEnabled, giveDisplay);
}

void WindowOutputFormat::LoadSDRLuminanceNits()
{
    const int nits = Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::SDRLuminanceNits, -1, "");
    // -1 is the default passed above, so it stands for "not configured".
    sdrLuminanceNits = nits == -1 ? 100.0f : static_cast<float>(nits);
}

void WindowOutputFormat::SetSDRLuminanceNits(float nits)
{
    // An unchanged level is not written to the configuration again.
    if (nits == sdrLuminanceNits)
        return;
    sdrLuminanceNits = nits;
    // The cast cuts the fraction off: 203.7 is stored as 203, while the member keeps 203.7 until
    // the next load.
    Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::SDRLuminanceNits, static_cast<int>(nits), "");
}
