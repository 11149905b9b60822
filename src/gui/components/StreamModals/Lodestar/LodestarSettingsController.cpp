#include "LodestarSettingsController.h"

#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "services/DeepLink.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/AudioUtils.h>
#include <Corvanta/ColorUtils.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/LodestarSettingsEntity.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/VideoRoom.h>

#include <QFileDialog>
#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char *LodestarSettingsControllerCategory = "LodestarSettingsController";
constexpr const char *LodestarSettingsControllerCaptureCategory = "LodestarCapture";

using Corvanta::VideoColorCharacteristics;

std::shared_ptr<Corvanta::OutgoingStreamManager> LodestarSettingsControllerStreams()
{
    return Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
}

bool LodestarSettingsControllerOffers(const QList<OptionItem *> &list, int value)
{
    return std::any_of(list.begin(), list.end(), [value](const OptionItem *item) { return item->GetValue() == value; });
}

VideoColorCharacteristics LodestarSettingsControllerPresetColor(int preset, Corvanta::VideoRange range)
{
    auto colour = StreamSettingsOptions::PredefinedColorCodePointsToCharacteristics(preset);
    colour.range = range;
    return colour;
}

int LodestarSettingsControllerReversePreset(const VideoColorCharacteristics &colour)
{
    return StreamSettingsOptions::CharacteristicsToPredefinedColorCodePoints(uint8_t(colour.primaries),
                                                                             uint8_t(colour.transfer));
}

} // namespace

LodestarSettingsController::LodestarSettingsController(QQuickItem *parent) : QQuickItem(parent)
{
    resolutionList = StreamSettingsOptions::GetResolutionOptions(true);
    frameRateList = StreamSettingsOptions::GetFrameRateOptions(true);
    pixelFormatList = StreamSettingsOptions::GetPixelFormatOptions(true);
    videoRangeList = StreamSettingsOptions::GetVideoRangeOptions();
    colorSpacePrimariesList = StreamSettingsOptions::GetColorSpacePrimariesOptions();
    transferCharacteristicsList = StreamSettingsOptions::GetTransferCharacteristicsOptions(false);
    RebuildPresetList();
    RebuildAudioChannelLayoutList();
}

LodestarSettingsController::~LodestarSettingsController()
{
    StopSourceDiscovery();
    StopFrameMetadataObserver();
}

void LodestarSettingsController::SetSpecialization(int value)
{
    specialization = value;
    emit SpecializationChanged();
    emit CanSelectVideoRangeChanged();
}

SourcePreview *LodestarSettingsController::GetSourcePreview() const
{
    return sourcePreview;
}

void LodestarSettingsController::SetSourcePreview(SourcePreview *preview)
{
    sourcePreview = preview;
}

void LodestarSettingsController::Initialize()
{
    StartSourceDiscovery();
    LoadSettings({});
    emit ResolutionChanged();
    emit FrameRateChanged();
    emit PixelFormatChanged();
    emit ColorCharacteristicsChanged();
    emit AllowApproximateGammaChanged();
    emit EnableThreadloomScalingChanged();
    emit EnableQualityEnhancementChanged();
    emit AudioChannelLayoutChanged();
    emit BitRateChanged();
}

// Discovery.

void LodestarSettingsController::StartSourceDiscovery()
{
    if (discoveryHandle == NoDiscovery) {
        // The core reports on its own thread; the list is handled on the controller's.
        discoveryCallback = [this](const std::vector<Corvanta::LodestarSourceInfo> &reported) {
            RunOnThreadOf(this, [this, reported] { OnSourcesDiscovered(reported); }, HandOffTiming::Later);
        };
        discoveryHandle = LodestarSettingsControllerStreams()->StartLodestarSourceDiscovery(discoveryCallback);
    }
    emit StartStreamEnabledChanged();
}

void LodestarSettingsController::StopSourceDiscovery()
{
    if (discoveryHandle != NoDiscovery)
        LodestarSettingsControllerStreams()->StopLodestarSourceDiscovery(discoveryHandle);
    discoveryHandle = NoDiscovery;
    discoveryCallback = nullptr;
}

void LodestarSettingsController::OnSourcesDiscovered(const std::vector<Corvanta::LodestarSourceInfo> &reported)
{
    const QString selected = sourceIdSelected;
    const QString preferred = preferredSourceId;
    std::vector<Corvanta::LodestarSourceInfo> kept;
    for (const auto &source : reported)
        if ((specialization != 1 && specialization != 2) || source.applicationKind == specialization)
            kept.push_back(source);
    bool selectedFound = false;
    bool preferredFound = false;
    for (const auto &source : kept) {
        const QString id = QString::fromStdString(source.id);
        selectedFound = selectedFound || id == selected;
        preferredFound = preferredFound || id == preferred;
    }
    sourceRecords = kept;
    sources.clear();
    for (const auto &source : kept)
        sources.append(new LodestarSourceItem(QString::fromStdString(source.name), QString::fromStdString(source.id),
                                              source.applicationKind));
    emit SourcesListChanged();
    emit CanSelectVideoRangeChanged();
    if (!selectedFound && !kept.empty())
        SetSourceIdSelected(preferredFound ? preferred : QString::fromStdString(kept.front().id));
}

std::optional<int> LodestarSettingsController::GetApplicationKindOf(const QString &sourceId) const
{
    const std::string id = sourceId.toStdString();
    for (const auto &source : sourceRecords)
        if (source.id == id)
            return source.applicationKind;
    return std::nullopt;
}

bool LodestarSettingsController::CanSelectVideoRange() const
{
    const auto kind = GetApplicationKindOf(sourceIdSelected);
    return kind && *kind != 1 && *kind != 2;
}

// The source's metadata.

int LodestarSettingsController::NearestResolution(int height) const
{
    if (resolutionList.isEmpty())
        return 720;
    int nearest = resolutionList.first()->GetValue();
    for (const auto *item : resolutionList)
        if (std::abs(item->GetValue() - height) < std::abs(nearest - height))
            nearest = item->GetValue();
    return nearest;
}

void LodestarSettingsController::OnMetadataChanged()
{
    const auto metadata = sourcePreview ? sourcePreview->GetLodestarMetadata() : std::nullopt;
    if (!metadata || !metadata->hasVideo)
        return;
    updatingFromMetadata = true;

    sourceResolution = NearestResolution(metadata->height);
    if ((resolutionSelected == 0 || resolutionFollowsSource) && !settingsOverriddenByUser)
        SetResolutionSelected(sourceResolution);
    sourceFrameRate = metadata->frameRate;
    if ((frameRateSelected == 0.0 || frameRateFollowsSource) && !settingsOverriddenByUser)
        SetFrameRateSelected(sourceFrameRate);
    const int primaries = static_cast<int>(metadata->colorCharacteristics.primaries);
    sourcePixelFormat = (primaries >= 9 && primaries <= 12) ? 4 : 1;
    if ((pixelFormatSelected == 0 || pixelFormatFollowsSource) && !settingsOverriddenByUser)
        SetPixelFormatInternal(sourcePixelFormat);
    UpdateColor(metadata->colorCharacteristics);
    UpdateAudio(*metadata);

    updatingFromMetadata = false;
    importLock = false;
    if (settingsChangePending) {
        settingsChangePending = false;
        emit SettingsChanged();
    }
}

void LodestarSettingsController::UpdateColor(const VideoColorCharacteristics &colour)
{
    using namespace Corvanta;
    if (colour == sourceColor)
        return;
    sourceColor = colour;
    sourceDefaultColor = colour;
    if (colour.primaries == ColorSpacePrimaries::Unspecified)
        sourceDefaultColor.primaries = ColorSpacePrimaries::BT709;
    if (colour.transfer == TransferCharacteristic::Unspecified)
        sourceDefaultColor.transfer = TransferCharacteristic::BT709;
    if (colour.matrix == LumaChromaMatrix::Unspecified)
        sourceDefaultColor.matrix = GetLumaChromaMatrixForPrimaries(sourceDefaultColor.primaries);
    if (colour.range == VideoRange::Unspecified)
        sourceDefaultColor.range = VideoRange::Legal;
    RebuildPresetList();
    emit PredefinedColorCodePointsListChanged();
    if (settingsOverriddenByUser) {
        if (!CanSelectVideoRange())
            customColor.range = sourceDefaultColor.range;
        emit ColorCharacteristicsChanged();
    } else {
        ApplySourceDefaultColor();
    }
}

void LodestarSettingsController::ApplySourceDefaultColor()
{
    SetPresetInternal(LodestarSettingsControllerReversePreset(sourceDefaultColor));
    SetColorInternal(sourceDefaultColor);
}

void LodestarSettingsController::UpdateAudio(const Corvanta::LodestarMetadata &metadata)
{
    const int layout = metadata.hasAudio ? static_cast<int>(metadata.audioChannelLayout) : 0;
    if (layout == sourceAudioChannelLayout)
        return;
    sourceAudioChannelLayout = layout;
    RebuildAudioChannelLayoutList();
    emit AudioChannelLayoutListChanged();
    if (!settingsOverriddenByUser && (audioChannelLayoutSelected == -1 || audioChannelLayoutFollowsSource))
        SetAudioChannelLayoutInternal(layout);
    else
        emit AudioChannelLayoutChanged();
}

void LodestarSettingsController::OnContentIDChanged()
{
    const auto metadata = sourcePreview ? sourcePreview->GetLodestarMetadata() : std::nullopt;
    if (!metadata || !metadata->hasVideo)
        return;
    const uint32_t previous = lastContentId;
    lastContentId = metadata->contentId;
    if (lastContentId != Corvanta::LodestarMetadata::NoContentId && lastContentId != previous)
        ClearUserOverrides();
}

void LodestarSettingsController::ClearUserOverrides()
{
    bitRateSetByUser = false;
    importLock = false;
    SetSettingsOverriddenByUser(false);
}

void LodestarSettingsController::RebuildPresetList()
{
    using Corvanta::TransferCharacteristic;
    const auto transfer = sourceColor.transfer;
    const bool pq = transfer == TransferCharacteristic::PQ || transfer == TransferCharacteristic::Unspecified;
    const bool hlg = transfer == TransferCharacteristic::HLG || transfer == TransferCharacteristic::Unspecified;
    predefinedColorCodePointsList.clear();
    StreamSettingsOptions::Entries entries{{QStringLiteral("Rec. 709 / Gamma 2.4"), 1}};
    if (pq)
        entries.push_back({QStringLiteral("P3-D65 / PQ (ST 2084)"), 4});
    entries.push_back({QStringLiteral("Rec. 2020 / Gamma 2.4"), 5});
    if (pq)
        entries.push_back({QStringLiteral("Rec. 2020 / PQ (ST 2084)"), 6});
    if (hlg)
        entries.push_back({QStringLiteral("Rec. 2020 / HLG"), 7});
    entries.push_back({QStringLiteral("Custom"), 0});
    predefinedColorCodePointsList = StreamSettingsOptions::MakeOptionItems(std::move(entries));
}

void LodestarSettingsController::RebuildAudioChannelLayoutList()
{
    const int channels = sourceAudioChannelLayout == -1
                             ? 32
                             : Corvanta::AudioUtils::GetChannelCountForLayout(
                                   static_cast<Corvanta::StreamAudioChannelLayout>(sourceAudioChannelLayout));
    StreamSettingsOptions::Entries entries{{QStringLiteral("Default for source"), -1},
                                           {StreamSettingsOptions::GetAudioChannelLayoutName(0), 0}};
    if (channels == 1) {
        entries.push_back({StreamSettingsOptions::GetAudioChannelLayoutName(1), 1});
    } else {
        for (const int layout : {2, 6, 8})
            if (channels >= layout)
                entries.push_back({StreamSettingsOptions::GetAudioChannelLayoutName(layout), layout});
    }
    audioChannelLayoutList.clear();
    audioChannelLayoutList = StreamSettingsOptions::MakeOptionItems(std::move(entries));
}

// Setters.

void LodestarSettingsController::SetSourceIdSelected(const QString &id)
{
    if (id == sourceIdSelected)
        return;
    sourceIdSelected = id;
    emit SourceIdChanged();
    emit CanSelectVideoRangeChanged();
}

void LodestarSettingsController::ApplyDefaultBitRate()
{
    if (!bitRateSetByUser)
        SetBitRateInternal(Corvanta::StreamUtils::GetDefaultBitRateForFormat(
            static_cast<Corvanta::StreamPixelFormat>(pixelFormatSelected), resolutionSelected));
}

void LodestarSettingsController::SetResolutionSelected(int resolution)
{
    if (resolution == resolutionSelected)
        return;
    resolutionFollowsSource = resolution == 0;
    resolutionSelected = resolution == 0 ? sourceResolution : resolution;
    ApplyDefaultBitRate();
    emit ResolutionChanged();
}

void LodestarSettingsController::SetFrameRateSelected(double frameRate)
{
    if (frameRate == frameRateSelected)
        return;
    if (frameRate == 0.0) {
        frameRateFollowsSource = true;
        frameRateSelected = sourceFrameRate;
    } else {
        frameRateFollowsSource = false;
        frameRateSelected = std::clamp(frameRate, 1.0, 60.0);
    }
    emit FrameRateChanged();
}

QString LodestarSettingsController::GetFrameRateSelectedString() const
{
    const QString twoDecimals = QString::number(frameRateSelected, 'f', 2);
    const QString shortest = QString::number(frameRateSelected, 'f', QLocale::FloatingPointShortest);
    return twoDecimals.size() < shortest.size() ? twoDecimals : shortest;
}

void LodestarSettingsController::SetPixelFormatSelected(int format)
{
    if (format < 0 || format > 6) {
        LOG(Corvanta::Logger::Warning, LodestarSettingsControllerCategory,
            "Tried to set pixel format to nonexistent value: %i", format);
        return;
    }
    SetPixelFormatInternal(format);
}

void LodestarSettingsController::SetPixelFormatInternal(int format)
{
    if (format == pixelFormatSelected)
        return;
    pixelFormatFollowsSource = format == 0;
    pixelFormatSelected = format == 0 ? sourcePixelFormat : format;
    ApplyDefaultBitRate();
    emit PixelFormatChanged();
}

int LodestarSettingsController::GetAudioChannelLayoutSelected() const
{
    return LodestarSettingsControllerOffers(audioChannelLayoutList, audioChannelLayoutSelected) ? audioChannelLayoutSelected
                                                                                       : sourceAudioChannelLayout;
}

void LodestarSettingsController::SetAudioChannelLayoutSelected(int layout)
{
    static constexpr int valid[] = {-1, 0, 1, 2, 6, 8};
    if (std::find(std::begin(valid), std::end(valid), layout) == std::end(valid)) {
        LOG(Corvanta::Logger::Warning, LodestarSettingsControllerCategory,
            "Tried to set audio channel layout to nonexistent value: %i", layout);
        return;
    }
    SetAudioChannelLayoutInternal(layout);
}

void LodestarSettingsController::SetAudioChannelLayoutInternal(int layout)
{
    if (layout == audioChannelLayoutSelected)
        return;
    audioChannelLayoutFollowsSource = layout == -1;
    audioChannelLayoutSelected = layout == -1 ? sourceAudioChannelLayout : layout;
    emit AudioChannelLayoutChanged();
}

// Colour.

bool LodestarSettingsController::IsPresetOffered(int preset) const
{
    return LodestarSettingsControllerOffers(predefinedColorCodePointsList, preset);
}

int LodestarSettingsController::GetPredefinedColorCodePointsSelected() const
{
    return IsPresetOffered(presetSelected) ? presetSelected : 0;
}

void LodestarSettingsController::SetPredefinedColorCodePointsSelected(int preset)
{
    if (preset < 0 || preset > 7) {
        LOG(Corvanta::Logger::Warning, LodestarSettingsControllerCategory,
            "Tried to set color code points to nonexistent value: %i", preset);
        return;
    }
    SetPresetInternal(preset);
}

void LodestarSettingsController::SetPresetInternal(int preset)
{
    if (preset == presetSelected)
        return;
    // "Custom" starts from the preset that was chosen.
    const auto colour = LodestarSettingsControllerPresetColor(preset == 0 ? presetSelected : preset, customColor.range);
    presetSelected = preset;
    const auto before = customColor;
    SetColorInternal(colour);
    // The preset alone changed: what the boxes read changed all the same.
    if (customColor == before)
        emit ColorCharacteristicsChanged();
}

Corvanta::VideoColorCharacteristics LodestarSettingsController::GetColorCharacteristics() const
{
    const int preset = GetPredefinedColorCodePointsSelected();
    return preset != 0 ? LodestarSettingsControllerPresetColor(preset, customColor.range) : customColor;
}

void LodestarSettingsController::SetColorInternal(VideoColorCharacteristics colour)
{
    if (colour == customColor)
        return;
    if (!CanSelectVideoRange())
        colour.range = customColor.range;
    customColor = colour;
    emit ColorCharacteristicsChanged();
}

int LodestarSettingsController::GetColorSpacePrimariesSelected() const
{
    return static_cast<int>(GetColorCharacteristics().primaries);
}

void LodestarSettingsController::SetColorSpacePrimariesSelected(int primaries)
{
    static constexpr int valid[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22};
    const int code = static_cast<uint8_t>(primaries);
    if (code != primaries || std::find(std::begin(valid), std::end(valid), code) == std::end(valid)) {
        LOG(Corvanta::Logger::Warning, LodestarSettingsControllerCategory,
            "Tried to set color space primaries to nonexistent value: %i", primaries);
        return;
    }
    if (code == static_cast<int>(customColor.primaries))
        return;
    customColor.primaries = static_cast<Corvanta::ColorSpacePrimaries>(code);
    emit ColorCharacteristicsChanged();
}

int LodestarSettingsController::GetTransferCharacteristicSelected() const
{
    return static_cast<int>(GetColorCharacteristics().transfer);
}

void LodestarSettingsController::SetTransferCharacteristicSelected(int transfer)
{
    const bool valid = transfer == 1 || transfer == 2 || (transfer >= 4 && transfer <= 18) || transfer == 64;
    if (!valid) {
        LOG(Corvanta::Logger::Warning, LodestarSettingsControllerCategory,
            "Tried to set transfer function to nonexistent value: %i", transfer);
        return;
    }
    if (transfer == static_cast<int>(customColor.transfer))
        return;
    customColor.transfer = static_cast<Corvanta::TransferCharacteristic>(transfer);
    emit ColorCharacteristicsChanged();
}

int LodestarSettingsController::GetVideoRangeSelected() const
{
    return static_cast<int>(GetColorCharacteristics().range);
}

void LodestarSettingsController::SetVideoRangeSelected(int range)
{
    if (range < 0 || range > 2) {
        LOG(Corvanta::Logger::Warning, LodestarSettingsControllerCategory,
            "Tried to set video range to nonexistent value: %i", range);
        return;
    }
    if (range == static_cast<int>(customColor.range) || !CanSelectVideoRange())
        return;
    customColor.range = static_cast<Corvanta::VideoRange>(range);
    emit ColorCharacteristicsChanged();
}

// Bit rate and switches.

void LodestarSettingsController::SetBitRate(int kbps)
{
    bitRateSetByUser = true;
    SetBitRateInternal(kbps);
}

void LodestarSettingsController::SetBitRateInternal(int kbps)
{
    // Right after a settings file, the file's bit rate holds until the source has reported once.
    if (kbps == bitRate || importLock)
        return;
    const int clamped = std::clamp(kbps, GetMinBitRate(), GetMaxBitRate());
    if (clamped == bitRate)
        return;
    bitRate = clamped;
    emit BitRateChanged();
}

int LodestarSettingsController::GetMinBitRate() const
{
    return StreamSettingsOptions::GetMinBitRate();
}

int LodestarSettingsController::GetMaxBitRate() const
{
    return StreamSettingsOptions::GetMaxBitRate();
}

#define LODESTAR_SETTINGS_FLAG_SETTER(Setter, member, Signal)                                                          \
    void LodestarSettingsController::Setter(bool value)                                                                \
    {                                                                                                                  \
        if (value == member)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit Signal();                                                                                                 \
    }

LODESTAR_SETTINGS_FLAG_SETTER(SetAllowApproximateGamma, allowApproximateGamma, AllowApproximateGammaChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetEnableThreadloomScaling, enableThreadloomScaling, EnableThreadloomScalingChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetOptimizeTransport, optimizeTransport, OptimizeTransportChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetEnableFrameSync, enableFrameSync, EnableFrameSyncChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetEnhanceQuality, enhanceQuality, EnableQualityEnhancementChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetSettingsOverriddenByUser, settingsOverriddenByUser, SettingsOverriddenByUserChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetShowUpdateSettingsMessage, showUpdateSettingsMessage, ShowUpdateSettingsMessageChanged)

#undef LODESTAR_SETTINGS_FLAG_SETTER

// The frames that arrive.

void LodestarSettingsController::StartFrameMetadataObserver()
{
    if (!sourcePreview)
        return;
    const std::string captureId = sourcePreview->GetCaptureId();
    if (captureId.empty())
        return;
    StopFrameMetadataObserver();
    frameObserverCaptureId = captureId;
    LodestarSettingsControllerStreams()->StartLodestarFrameMetadataObserver(
        captureId, [this](const Corvanta::LodestarMetadata &frames) {
            RunOnThreadOf(this, [this, frames] { OnFrameMetadata(frames); }, HandOffTiming::Later);
        });
}

void LodestarSettingsController::StopFrameMetadataObserver()
{
    // Also the observation of a capture the preview has already forgotten.
    if (frameObserverCaptureId.empty() && sourcePreview)
        frameObserverCaptureId = sourcePreview->GetCaptureId();
    if (frameObserverCaptureId.empty())
        return;
    LodestarSettingsControllerStreams()->StopLodestarFrameMetadataObserver(frameObserverCaptureId);
    frameObserverCaptureId.clear();
}

void LodestarSettingsController::OnFrameMetadata(const Corvanta::LodestarMetadata &frames)
{
    const int height = Corvanta::StreamUtils::GetResolutionHeight(
        static_cast<Corvanta::StreamVideoResolution>(resolutionSelected));
    const bool resolution = optimizeTransport ? frames.height == height
                                              : static_cast<uint32_t>(frames.height) >= static_cast<uint32_t>(height);
    const bool depth = Corvanta::LodestarUtils::BitDepthForPixelFormat(frames.pixelFormat) ==
                       Corvanta::StreamUtils::GetPixelFormatBitDepth(
                           static_cast<Corvanta::StreamPixelFormat>(pixelFormatSelected));
    const auto colour = GetColorCharacteristics();
    const bool colourMatches = frames.colorCharacteristics.primaries == colour.primaries &&
                               frames.colorCharacteristics.transfer == colour.transfer;
    const bool audio =
        frames.hasAudio && static_cast<int>(frames.audioChannelLayout) == GetAudioChannelLayoutSelected();
    if (resolution)
        LOG(Corvanta::Logger::Debug, LodestarSettingsControllerCaptureCategory, "Stream resolution matches settings");
    if (depth)
        LOG(Corvanta::Logger::Debug, LodestarSettingsControllerCaptureCategory, "Stream pixel format matches settings");
    if (colourMatches)
        LOG(Corvanta::Logger::Debug, LodestarSettingsControllerCaptureCategory, "Stream color matches settings");
    if (audio)
        LOG(Corvanta::Logger::Debug, LodestarSettingsControllerCaptureCategory, "Stream audio matches settings");
    if (resolution && depth && colourMatches && audio)
        SetShowUpdateSettingsMessage(false);

    auto stored = frameMetadata;
    stored.hasVideo = frames.hasVideo;
    stored.hasAudio = frames.hasAudio;
    if (!(stored == frames)) {
        frameMetadata = frames;
        emit FrameMetadataChanged();
    }
}

QString LodestarSettingsController::GetHelpCenterRoot() const
{
    return QStringLiteral("https://") + GetHelpCenterHost();
}

// Settings files.

void LodestarSettingsController::exportSettings()
{
    const QString name =
        QFileDialog::getSaveFileName(nullptr, tr("Save File"),
                                     QString::fromStdString(Corvanta::Configuration::GetFileLocation()),
                                     tr("*.cvc-lodestar"));
    if (!name.isEmpty())
        SaveSettings(name.toStdString());
}

void LodestarSettingsController::importSettings()
{
    const QString name =
        QFileDialog::getOpenFileName(nullptr, tr("Open File"),
                                     QString::fromStdString(Corvanta::Configuration::GetFileLocation()),
                                     tr("*.cvc-lodestar"));
    if (!name.isEmpty())
        LoadSettings(name.toStdString());
}

void LodestarSettingsController::SaveSettings(const std::string &path) const
{
    if (sourceIdSelected.isEmpty())
        return;
    const auto colour = GetColorCharacteristics();
    Corvanta::Configuration::LodestarSettingsEntity entity;
    entity.sourceId = sourceIdSelected;
    entity.resolution = resolutionSelected;
    entity.frameRate = frameRateSelected;
    entity.pixelFormat = pixelFormatSelected;
    entity.colorSpacePrimaries = static_cast<uint8_t>(colour.primaries);
    entity.transferCharacteristic = static_cast<uint8_t>(colour.transfer);
    entity.lumaChromaMatrix = static_cast<uint8_t>(colour.matrix);
    entity.videoRange = static_cast<uint8_t>(colour.range);
    entity.allowApproximateGamma = allowApproximateGamma;
    entity.threadloomScaling = enableThreadloomScaling;
    entity.audioChannelLayout = GetAudioChannelLayoutSelected();
    entity.frameSync = enableFrameSync;
    entity.bitRate = bitRate;
    Corvanta::Configuration::WriteToDisk(entity, path);
}

bool LodestarSettingsController::LoadSettings(const std::string &path)
{
    const auto entity = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::LodestarSettingsEntity>(path);
    if (!entity || entity->sourceId.isEmpty())
        return false;
    SetSettingsOverriddenByUser(true);
    SetShowUpdateSettingsMessage(true);
    preferredSourceId = entity->sourceId;
    if (std::any_of(sources.begin(), sources.end(),
                    [&](const LodestarSourceItem *item) { return item->GetValue() == entity->sourceId; }))
        SetSourceIdSelected(entity->sourceId);
    if (LodestarSettingsControllerOffers(resolutionList, entity->resolution))
        SetResolutionSelected(entity->resolution);
    SetFrameRateSelected(entity->frameRate);
    if (LodestarSettingsControllerOffers(pixelFormatList, entity->pixelFormat))
        SetPixelFormatInternal(entity->pixelFormat);

    VideoColorCharacteristics saved;
    saved.primaries = static_cast<Corvanta::ColorSpacePrimaries>(entity->colorSpacePrimaries);
    saved.transfer = static_cast<Corvanta::TransferCharacteristic>(entity->transferCharacteristic);
    saved.matrix = static_cast<Corvanta::LumaChromaMatrix>(entity->lumaChromaMatrix);
    saved.range = static_cast<Corvanta::VideoRange>(entity->videoRange);
    presetSelected = LodestarSettingsControllerReversePreset(saved);
    SetColorInternal(presetSelected != 0 ? LodestarSettingsControllerPresetColor(presetSelected, saved.range) : saved);

    SetAllowApproximateGamma(entity->allowApproximateGamma);
    SetEnableThreadloomScaling(entity->threadloomScaling);
    SetAudioChannelLayoutInternal(entity->audioChannelLayout);
    SetEnableFrameSync(entity->frameSync);
    SetBitRateInternal(entity->bitRate >= 1 && entity->bitRate <= 36000 ? entity->bitRate : 3000);
    importLock = true;
    return true;
}

void LodestarSettingsController::ResetToSourceDefaults()
{
    ClearUserOverrides();
    SetResolutionSelected(sourceResolution);
    SetFrameRateSelected(sourceFrameRate);
    SetPixelFormatInternal(sourcePixelFormat);
    ApplySourceDefaultColor();
    SetAllowApproximateGamma(true);
    SetEnableThreadloomScaling(true);
    SetAudioChannelLayoutInternal(sourceAudioChannelLayout);
    SetEnableFrameSync(false);
    SetBitRateInternal(Corvanta::StreamUtils::GetDefaultBitRateForFormat(
        static_cast<Corvanta::StreamPixelFormat>(pixelFormatSelected), resolutionSelected));
    SetShowUpdateSettingsMessage(true);
}
