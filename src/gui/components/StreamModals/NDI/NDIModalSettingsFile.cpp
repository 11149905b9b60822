#include "NDIModalController.h"

#include "utils/OptionItem.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/NDISettingsEntity.h>

#include <QFileDialog>

#include <algorithm>

// The dialog's saved settings: the remembered ones of the last start under the empty path, and
// "*.cvc-ndi" files.

namespace {

bool NDIModalSettingsFileOffers(const QList<OptionItem *> &list, int value)
{
    return std::any_of(list.begin(), list.end(), [value](const OptionItem *item) { return item->GetValue() == value; });
}

} // namespace

bool NDIModalController::LoadSettings(const std::string &path)
{
    const auto entity = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::NDISettingsEntity>(path);
    if (!entity || entity->sourceName.isEmpty())
        return false;
    rememberedSourceName = entity->sourceName;
    // A source that discovery has not reported yet is chosen once it does.
    if (std::any_of(sources.begin(), sources.end(),
                    [&](const OptionItem *item) { return item->GetName() == entity->sourceName; }))
        SetSourceSelected(entity->sourceName);
    if (NDIModalSettingsFileOffers(GetBandwidthList(), entity->bandwidth))
        SetBandwidthSelected(entity->bandwidth);
    if (NDIModalSettingsFileOffers(GetResolutionList(), entity->resolution))
        SetResolutionSelected(entity->resolution);
    SetFrameRateSelected(entity->frameRate);
    if (NDIModalSettingsFileOffers(GetPixelFormatList(), entity->pixelFormat))
        SetPixelFormatSelected(entity->pixelFormat);
    if (NDIModalSettingsFileOffers(GetVideoRangeList(), entity->videoRange))
        SetVideoRangeSelected(entity->videoRange);
    SetEnableThreadloomScaling(entity->threadloomScaling);
    if (NDIModalSettingsFileOffers(GetAudioChannelLayoutList(), entity->audioChannelLayout))
        SetAudioChannelLayout(entity->audioChannelLayout);
    const bool usable = entity->bitRate >= 1 && entity->bitRate <= GetMaxBitRate();
    UpdateBitRate(usable ? entity->bitRate : 3000);
    settingsLoaded = true;
    return true;
}

void NDIModalController::SaveSettings(const std::string &path) const
{
    if (selectedSource.empty())
        return;
    Corvanta::Configuration::NDISettingsEntity entity;
    entity.sourceName = GetSourceSelected();
    entity.bandwidth = bandwidth;
    entity.resolution = resolution;
    entity.frameRate = frameRate;
    entity.pixelFormat = pixelFormat;
    entity.videoRange = static_cast<uint8_t>(GetVideoRangeSelected());
    entity.threadloomScaling = threadloomScaling;
    entity.audioChannelLayout = audioChannelLayout;
    entity.bitRate = bitRate;
    Corvanta::Configuration::WriteToDisk(entity, path);
}

void NDIModalController::importSettings()
{
    const QString name = QFileDialog::getOpenFileName(nullptr, tr("Open File"),
                                                      QString::fromStdString(Corvanta::Configuration::GetFileLocation()),
                                                      tr("*.cvc-ndi"));
    if (!name.isEmpty())
        LoadSettings(name.toStdString());
}

void NDIModalController::exportSettings()
{
    const QString name = QFileDialog::getSaveFileName(nullptr, tr("Save File"),
                                                      QString::fromStdString(Corvanta::Configuration::GetFileLocation()),
                                                      tr("*.cvc-ndi"));
    if (!name.isEmpty())
        SaveSettings(name.toStdString());
}
