/*
 * Picks the tone mapping mode for the current surface and output, and hands HDR10 metadata on when
 * it differs from the last set given. Apply checks the surface's colour space first, then HLG,
 * then the `enabled` flag, then PQ with metadata, and the first match ends the call. Stored
 * metadata goes with HDR10 mode alone, and the mutex guards it because GetAppliedMetadata may run
 * on another thread.
 */
#include "modules/Renderer/VulkanWindow/ToneMapping.h"

#include "Corvanta/Logger.h"
#include "Corvanta/VideoColorCharacteristics.h"

using Corvanta::TransferCharacteristic;
using Corvanta::Logger::Level;

// Defined here, where HDRMetadata is complete, because the header only declares the type that the
// unique_ptr must delete.
ToneMapping::ToneMapping() = default;
ToneMapping::~ToneMapping() = default;

std::optional<Corvanta::HDRMetadata> ToneMapping::GetAppliedMetadata() const
{
    std::lock_guard lock(hdrMetadataMutex);
    return appliedHdrMetadata ? std::optional(*appliedHdrMetadata) : std::nullopt;
}

void ToneMapping::Apply(VkColorSpaceKHR surfaceColorSpace, const Corvanta::VideoColorCharacteristics &output,
                        bool enabled, const std::function<void(const VkHdrMetadataEXT &)> &giveDisplay)
{
    const auto setMode = [this](ToneMappingMode to, const char *message) {
        if (mode != to) {
            LOG(Level::Debug, "Render", "%s", message);
            mode = to;
        }
    };
    // Once forgotten, even the same metadata counts as new and goes to the display again when
    // HDR10 resumes.
    const auto forgetMetadata = [this] {
        std::lock_guard lock(hdrMetadataMutex);
        appliedHdrMetadata.reset();
    };

    if (surfaceColorSpace != VK_COLOR_SPACE_HDR10_ST2084_EXT) {
        forgetMetadata();
        setMode(ToneMappingMode::Off, "Disabling tone mapping (not supported by current surface format)");
        return;
    }
    if (output.transfer == TransferCharacteristic::HLG) {
        setMode(ToneMappingMode::HLG, "Applying HLG tone mapping");
        forgetMetadata();
        return;
    }
    if (!enabled) {
        setMode(ToneMappingMode::Off, "Disabling tone mapping");
        forgetMetadata();
        return;
    }
    if (output.transfer == TransferCharacteristic::PQ && output.hdrMetadata) {
        const Corvanta::HDRMetadata &metadata = *output.hdrMetadata;
        {
            std::lock_guard lock(hdrMetadataMutex);
            // Equal metadata means HDR10 is already the mode, since the other paths clear the
            // stored copy.
            if (appliedHdrMetadata && *appliedHdrMetadata == metadata)
                return;
            appliedHdrMetadata = std::make_unique<Corvanta::HDRMetadata>(metadata);
        }
        setMode(ToneMappingMode::HDR10, "Applying HDR10 tone mapping");
        LOG(Level::Debug, "Render", "Applying updated HDR10 tone mapping metadata");
        hdrMetadataRecord = {VK_STRUCTURE_TYPE_HDR_METADATA_EXT};
        hdrMetadataRecord.displayPrimaryRed = {metadata.redX, metadata.redY};
        hdrMetadataRecord.displayPrimaryGreen = {metadata.greenX, metadata.greenY};
        hdrMetadataRecord.displayPrimaryBlue = {metadata.blueX, metadata.blueY};
        hdrMetadataRecord.whitePoint = {metadata.whitePointX, metadata.whitePointY};
        hdrMetadataRecord.maxLuminance = metadata.maxLuminance;
        hdrMetadataRecord.minLuminance = metadata.minLuminance;
        hdrMetadataRecord.maxContentLightLevel = metadata.maxContentLightLevel;
        hdrMetadataRecord.maxFrameAverageLightLevel = metadata.maxFrameAverageLightLevel;
        // The lock is released by now, so `giveDisplay` may call GetAppliedMetadata without a
        // deadlock.
        giveDisplay(hdrMetadataRecord);
        return;
    }
    setMode(ToneMappingMode::Off, "Disabling tone mapping (no HDR10 metadata)");
    forgetMetadata();
}
