/*
 * Saves the NDI dialog's choices as one entity and restores them, mostly through the setters that
 * user input takes, so the same signals and preview reloads follow. A saved choice that its list
 * does not offer is skipped and the current one stays.
 */
#include "NDIModalController.h"

#include "utils/OptionItem.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/NDISettingsEntity.h>

#include <algorithm>

// The dialog's saved settings: the remembered ones of the last start under the empty path, and
// "*.cvc-ndi" files.

bool NDIModalController::LoadSettings(const std::string &path)
{
    const auto entity = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::NDISettingsEntity>(path);
    // An entity without a source name counts as no settings: the function returns before it
    // changes anything.
    if (!entity || entity->sourceName.isEmpty())
        return false;
    rememberedSourceName = entity->sourceName;
    // A source that discovery has not reported yet is chosen once it does.
    if (std::any_of(sources.begin(), sources.end(),
                    [&](const OptionItem *item) { return item->GetName() == entity->sourceName; }))
        SetSourceSelected(entity->sourceName);
    if (Offers(bandwidthList, entity->bandwidth))
        SetBandwidthSelected(entity->bandwidth);
    if (Offers(resolutionList, entity->resolution))
        SetResolutionSelected(entity->resolution);
    // Needs no list check, because the setter clamps to 1 … 60 and turns 0 into the source's rate.
    SetFrameRateSelected(entity->frameRate);
    if (Offers(pixelFormatList, entity->pixelFormat))
        SetPixelFormatSelected(entity->pixelFormat);
    if (Offers(videoRangeList, entity->videoRange))
        SetVideoRangeSelected(entity->videoRange);
    SetEnableThreadloomScaling(entity->threadloomScaling);
    if (Offers(audioChannelLayoutList, entity->audioChannelLayout))
        StoreAudioChannelLayout(entity->audioChannelLayout);
    const bool usable = entity->bitRate >= 1 && entity->bitRate <= GetMaxBitRate();
    // A rate outside the limits is replaced, not clamped: both 0 and one above GetMaxBitRate
    // become 3000.
    ApplyBitRate(usable ? entity->bitRate : 3000);
    HoldBitRate(true);
    return true;
}

void NDIModalController::SaveSettings(const std::string &path) const
{
    // Nothing is written without a source, so earlier settings under this path survive;
    // LoadSettings would reject a nameless entity anyway.
    if (selectedSource.empty())
        return;
    Corvanta::Configuration::NDISettingsEntity entity;
    entity.sourceName = GetSourceSelected();
    entity.bandwidth = bandwidth;
    entity.resolution = GetResolutionSelected();
    entity.frameRate = GetFrameRateSelected();
    entity.pixelFormat = GetPixelFormatSelected();
    entity.videoRange = static_cast<uint8_t>(GetVideoRangeSelected());
    entity.threadloomScaling = GetEnableThreadloomScaling();
    entity.audioChannelLayout = GetAudioChannelLayoutSelected();
    entity.bitRate = GetBitRate();
    Corvanta::Configuration::WriteToDisk(entity, path);
}

QString NDIModalController::SettingsFileFilter() const
{
    return tr("*.cvc-ndi");
}
