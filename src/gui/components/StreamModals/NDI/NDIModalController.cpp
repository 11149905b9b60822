#include "NDIModalController.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "components/StreamModals/DeckLink/ContentStreamStartEvent.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "components/StreamModals/SourcePreviewCapture.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Logger.h>
#include <Corvanta/NDIStreamSettings.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamMetadata.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char *NDIModalControllerCategory = "NDI";
constexpr const char *NDIModalControllerSetterCategory = "NDIModalController";

const QString NDIModalControllerDocument = QStringLiteral("qrc:/corvanta/gui/components/StreamModals/NDI/NDIModal.qml");

} // namespace

NDIModalController::NDIModalController(QQuickItem *parent) : QQuickItem(parent)
{
    resolutionList = StreamSettingsOptions::GetResolutionOptions(false);
    frameRateList = StreamSettingsOptions::GetFrameRateOptions(true);
}

NDIModalController::~NDIModalController()
{
    StopPreview();
    StopSourceDiscovery();
}

NDIModalController *NDIModalController::Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent)
{
    auto *dialog = OpenRoomDialog<NDIModalController>(
        window, parent, NDIModalControllerDocument,
        [&window](NDIModalController &controller, const std::shared_ptr<LiveRoom> &liveRoom) {
            controller.Bind(window, liveRoom);
        });
    if (!dialog)
        return nullptr;
    dialog->AttachSourcePreview(qobject_cast<SourcePreview *>(FindNamedItem(dialog, QStringLiteral("sourcePreview"))));
    if (dialog->preview)
        dialog->preview->Initialize(SceneWindowOf(window));
    return dialog;
}

void NDIModalController::Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom)
{
    window = std::move(mainWindow);
    room = std::move(liveRoom);
}

void NDIModalController::AttachSourcePreview(SourcePreview *sourcePreview)
{
    preview = sourcePreview;
    if (!preview)
        return;
    connect(preview, &SourcePreview::MetadataChanged, this, &NDIModalController::OnMetadataChanged);
    connect(preview, &SourcePreview::TaggedColorCharacteristicsChanged, this,
            &NDIModalController::ColorCharacteristicsChanged);
}

void NDIModalController::componentComplete()
{
    QQuickItem::componentComplete();
    // Bindings read the starting values.
    emit BandwidthChanged();
    emit ResolutionChanged();
    emit FrameRateChanged();
    emit PixelFormatChanged();
    emit ColorCharacteristicsChanged();
    emit EnableThreadloomScalingChanged();
    emit EnableQualityEnhancementChanged();
    emit AudioChannelLayoutChanged();

    connect(this, &NDIModalController::SourceChanged, this, &NDIModalController::StartStreamEnabledChanged);
    // The resolution, the enhancement and the bit rate only matter to the published stream.
    for (const auto signal : {&NDIModalController::SourceChanged, &NDIModalController::BandwidthChanged,
                              &NDIModalController::FrameRateChanged, &NDIModalController::PixelFormatChanged,
                              &NDIModalController::ColorCharacteristicsChanged,
                              &NDIModalController::EnableThreadloomScalingChanged,
                              &NDIModalController::AudioChannelLayoutChanged})
        connect(this, signal, this, &NDIModalController::OnSettingsChanged);
    StartSourceDiscovery();
    LoadSettings({});
}

// Option lists.

QList<OptionItem *> NDIModalController::GetBandwidthList()
{
    if (bandwidthList.isEmpty())
        bandwidthList = StreamSettingsOptions::MakeOptionItems(
            {{QStringLiteral("Highest"), 1}, {QStringLiteral("Lowest"), 2}, {QStringLiteral("Audio only"), 3}});
    return bandwidthList;
}

QList<OptionItem *> NDIModalController::GetPixelFormatList()
{
    if (pixelFormatList.isEmpty())
        pixelFormatList = StreamSettingsOptions::MakeOptionItems({{QStringLiteral("8-bit 4:2:0"), 1},
                                                                  {QStringLiteral("8-bit 4:2:2"), 2},
                                                                  {QStringLiteral("8-bit 4:4:4"), 3},
                                                                  {QStringLiteral("10-bit 4:2:0"), 4},
                                                                  {QStringLiteral("10-bit 4:2:2"), 5}});
    return pixelFormatList;
}

QList<OptionItem *> NDIModalController::GetVideoRangeList()
{
    if (videoRangeList.isEmpty())
        videoRangeList = StreamSettingsOptions::GetVideoRangeOptions();
    return videoRangeList;
}

QList<OptionItem *> NDIModalController::GetAudioChannelLayoutList()
{
    if (audioChannelLayoutList.isEmpty()) {
        StreamSettingsOptions::Entries entries;
        for (const int layout : {1, 2, 6, 8})
            entries.push_back({StreamSettingsOptions::GetAudioChannelLayoutName(layout), layout});
        audioChannelLayoutList = StreamSettingsOptions::MakeOptionItems(std::move(entries));
    }
    return audioChannelLayoutList;
}

// Source discovery.

void NDIModalController::StartSourceDiscovery()
{
    if (discoveryHandle != UINT64_MAX)
        return;
    // Runs on a core thread: only the names cross over, to this dialog's thread.
    discoveryCallback = [this](const std::vector<Corvanta::NDISource> &found) {
        QStringList names;
        for (const auto &source : found)
            names << QString::fromStdString(source.name);
        RunOnThreadOf(this, [this, names] { OnSourcesDiscovered(names); }, HandOffTiming::Later);
    };
    discoveryHandle =
        Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->StartNDISourceDiscovery(discoveryCallback);
}

void NDIModalController::StopSourceDiscovery()
{
    if (discoveryHandle == UINT64_MAX)
        return;
    discoveryCallback = nullptr;
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->StopNDISourceDiscovery(discoveryHandle);
    discoveryHandle = UINT64_MAX;
}

void NDIModalController::OnSourcesDiscovered(const QStringList &names)
{
    sources.clear();
    for (const QString &name : names)
        sources.append(new OptionItem(name, -1, true));
    emit SourcesChanged();
    if (names.isEmpty())
        return;
    const QString current = GetSourceSelected();
    if (!current.isEmpty() && names.contains(current))
        return;
    SetSourceSelected(names.contains(rememberedSourceName) ? rememberedSourceName : names.first());
}

// Preview.

void NDIModalController::OnSettingsChanged()
{
    if (inMetadata)
        reloadPending = true;
    else
        ReloadPreview();
}

void NDIModalController::ReloadPreview()
{
    StopPreview();
    if (selectedSource.empty())
        return;
    LOG(Corvanta::Logger::Debug, NDIModalControllerCategory, "Reloading source preview");
    StartPreview();
}

Corvanta::NDIStreamSettings NDIModalController::MakeStreamSettings(int height) const
{
    Corvanta::NDIStreamParameters parameters;
    parameters.sourceName = selectedSource;
    parameters.bandwidth = static_cast<Corvanta::NDIBandwidth>(bandwidth);
    auto &media = parameters.media;
    media.resolution = static_cast<Corvanta::StreamVideoResolution>(height);
    media.frameRate = frameRate;
    media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(pixelFormat);
    media.colorCharacteristics = GetColorCharacteristics();
    media.allowApproximateGamma = false;
    media.threadloomScaling = threadloomScaling;
    media.qualityEnhancement = qualityEnhancement;
    media.audioInputDevice = -1;
    media.audioSampleRate = 0;
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(audioChannelLayout);
    media.minimumBitRate = GetMinBitRate() * 1000;
    media.bitRate = bitRate * 1000;
    return Corvanta::NDIStreamSettings(parameters);
}

void NDIModalController::StartPreview()
{
    const auto liveRoom = room.lock();
    if (!liveRoom || selectedSource.empty() || !preview)
        return;
    const int videoViewId = previewRegistration.Register(liveRoom, preview.data());
    if (videoViewId < 0) {
        LOG(Corvanta::Logger::Warning, NDIModalControllerCategory, "Invalid video view ID requested: %d", videoViewId);
        return;
    }
    const std::string captureId = Corvanta::StreamUtils::GetStreamIDForVideoView(videoViewId, Corvanta::StreamType::NDI);
    preview->SetCaptureId(QString::fromStdString(captureId));
    // The preview needs no more than a small picture.
    if (Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->StartCapture(captureId, MakeStreamSettings(480),
                                                                                 false)) {
        preview->SetIsVideoEnabled(true);
        preview->SubscribeToAudioMeter();
        preview->StartNDIMetadataObserver();
    }
}

void NDIModalController::StopPreview()
{
    EndSourcePreviewCapture(preview);
    previewRegistration.Unregister();
}

void NDIModalController::OnMetadataChanged()
{
    if (!preview)
        return;
    const auto metadata = preview->GetNDIMetadata();
    if (!metadata)
        return;
    inMetadata = true;
    const int height = preview->GetResolutionHeight();
    int nearest = 720;
    int nearestDistance = INT_MAX;
    for (const auto *item : resolutionList) {
        const int distance = std::abs(item->GetValue() - height);
        if (distance < nearestDistance) {
            nearest = item->GetValue();
            nearestDistance = distance;
        }
    }
    sourceResolution = nearest;
    settingsLoaded = false;
    sourceFrameRate = metadata->frameRate;
    if (frameRate == 0 || defaultFrameRate)
        SetFrameRateSelected(metadata->frameRate);
    inMetadata = false;
    if (reloadPending) {
        reloadPending = false;
        ReloadPreview();
    }
}

// Colour: the source's tagged colour lives in the preview.

Corvanta::VideoColorCharacteristics NDIModalController::GetColorCharacteristics() const
{
    return preview ? preview->GetTaggedColorCharacteristics() : Corvanta::VideoColorCharacteristics::BT709();
}

void NDIModalController::SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    if (colour == GetColorCharacteristics())
        return;
    if (preview)
        preview->SetTaggedColorCharacteristics(colour);
    emit ColorCharacteristicsChanged();
}

int NDIModalController::GetVideoRangeSelected() const
{
    return static_cast<int>(GetColorCharacteristics().range);
}

void NDIModalController::SetVideoRangeSelected(int value)
{
    if (value == GetVideoRangeSelected())
        return;
    auto colour = GetColorCharacteristics();
    colour.range = static_cast<Corvanta::VideoRange>(value);
    SetColorCharacteristics(colour);
}

// Setters.

void NDIModalController::SetSourceSelected(const QString &name)
{
    const std::string chosen = name.toStdString();
    if (chosen == selectedSource)
        return;
    selectedSource = chosen;
    emit SourceChanged();
}

void NDIModalController::SetBandwidthSelected(int value)
{
    if (value == bandwidth)
        return;
    bandwidth = value;
    emit BandwidthChanged();
}

void NDIModalController::SetResolutionSelected(int value)
{
    if (value == resolution)
        return;
    resolution = value;
    if (!bitRateSetByUser)
        UpdateBitRate(Corvanta::StreamUtils::GetDefaultBitRateForFormat(
            static_cast<Corvanta::StreamPixelFormat>(pixelFormat), resolution));
    emit ResolutionChanged();
}

void NDIModalController::SetFrameRateSelected(double value)
{
    if (value == frameRate)
        return;
    const double chosen = value == 0 ? sourceFrameRate : value;
    frameRate = std::clamp(chosen, 1.0, 60.0);
    emit FrameRateChanged();
}

QString NDIModalController::GetFrameRateSelectedString() const
{
    const QString twoDecimals = QString::number(frameRate, 'f', 2);
    const QString shortest = QString::number(frameRate, 'f', QLocale::FloatingPointShortest);
    return twoDecimals.size() < shortest.size() ? twoDecimals : shortest;
}

void NDIModalController::SetPixelFormatSelected(int value)
{
    if (value == pixelFormat)
        return;
    pixelFormat = value;
    if (!bitRateSetByUser)
        UpdateBitRate(Corvanta::StreamUtils::GetDefaultBitRateForFormat(
            static_cast<Corvanta::StreamPixelFormat>(pixelFormat), resolution));
    emit PixelFormatChanged();
}

void NDIModalController::SetEnableThreadloomScaling(bool value)
{
    if (value == threadloomScaling)
        return;
    threadloomScaling = value;
    emit EnableThreadloomScalingChanged();
}

void NDIModalController::SetEnhanceQuality(bool value)
{
    if (value == qualityEnhancement)
        return;
    qualityEnhancement = value;
    emit EnableQualityEnhancementChanged();
}

void NDIModalController::SetAudioChannelLayout(int value)
{
    if (value != -1 && value != 0 && value != 1 && value != 2 && value != 6 && value != 8) {
        LOG(Corvanta::Logger::Warning, NDIModalControllerSetterCategory,
            "Tried to set audio channel layout to nonexistent value: %i", value);
        return;
    }
    if (value == audioChannelLayout)
        return;
    audioChannelLayout = value;
    emit AudioChannelLayoutChanged();
}

// Bit rate.

void NDIModalController::SetBitRate(int kbps)
{
    bitRateSetByUser = true;
    UpdateBitRate(kbps);
}

void NDIModalController::UpdateBitRate(int kbps)
{
    // A loaded file's bit rate holds until the preview reports the source again or RESET.
    if (kbps == bitRate || settingsLoaded)
        return;
    bitRate = std::clamp(kbps, GetMinBitRate(), GetMaxBitRate());
    emit BitRateChanged();
}

int NDIModalController::GetMinBitRate() const
{
    return StreamSettingsOptions::GetMinBitRate();
}

int NDIModalController::GetMaxBitRate() const
{
    return StreamSettingsOptions::GetMaxBitRate();
}

QString NDIModalController::GetColorFidelityArticleLink() const
{
    return BuildHelpCenterLink().toString() + QStringLiteral("/articles/4416202157331-Color-fidelity-capabilities-matrix");
}

// Start, reset, close.

void NDIModalController::execute()
{
    StopPreview();
    if (selectedSource.empty())
        return;
    const Corvanta::NDIStreamSettings sent = MakeStreamSettings(resolution);
    std::string streamId;
    Corvanta::VideoRoom::Instance()->StartOutgoingStream(sent, streamId);

    const auto &parameters = sent.GetParameters();
    const auto &media = parameters.media;
    const auto liveRoom = room.lock();
    auto info = Corvanta::Mixpanel::ContentStreamStartOf(liveRoom ? liveRoom->GetRoomId() : std::string(), streamId,
                                                         Corvanta::StreamType::NDI, media);
    Corvanta::Mixpanel::AddCaptureMedia(info, media);
    info.videoSourceName = parameters.sourceName;
    info.hasAudio = true;
    info.audioSourceName = parameters.sourceName;
    info.ndiBandwidth = parameters.bandwidth;
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(info));

    // The next opening starts from this stream's settings.
    SaveSettings({});
}

void NDIModalController::resetSettings()
{
    settingsLoaded = false;
    bitRateSetByUser = false;
    SetBandwidthSelected(1);
    SetResolutionSelected(sourceResolution);
    SetFrameRateSelected(sourceFrameRate);
    SetPixelFormatSelected(1);
    SetVideoRangeSelected(1);
    SetAudioChannelLayout(2);
    UpdateBitRate(Corvanta::StreamUtils::GetDefaultBitRateForFormat(static_cast<Corvanta::StreamPixelFormat>(pixelFormat),
                                                                    resolution));
}

void NDIModalController::closeModal()
{
    previewRegistration.Unregister();
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseNDIStreamModal();
}
