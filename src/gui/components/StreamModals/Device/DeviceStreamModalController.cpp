#include "DeviceStreamModalController.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "components/StreamModals/DeckLink/ContentStreamStartEvent.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "components/StreamModals/SourcePreviewCapture.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/LocalDeviceSettings.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"
#include "services/Toast.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/ColorUtils.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/Stream/DeviceCapture.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QLocale>
#include <QMediaDevices>

#include <algorithm>
#include <regex>

namespace {

constexpr const char *DeviceStreamModalControllerCategory = "DeviceStream";

const QString DeviceStreamModalDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Device/DeviceStreamModal.qml");

// Capture cards of that brand name themselves in several ways; game capture cards are among them.
bool IsDeviceDialogElgatoName(const std::string &name)
{
    static const std::regex pattern(".*(el\\s?gato|game).*", std::regex::ECMAScript | std::regex::icase);
    return std::regex_match(name, pattern);
}

QList<OptionItem *> DeviceDialogChannelLayoutOptions()
{
    StreamSettingsOptions::Entries entries{{QStringLiteral("Default for source"), 0}};
    for (const int layout : {1, 2, 6, 8})
        entries.push_back({StreamSettingsOptions::GetAudioChannelLayoutName(layout), layout});
    return StreamSettingsOptions::MakeOptionItems(std::move(entries));
}

template<typename Value>
bool IsDeviceDialogChoice(int value, std::initializer_list<Value> valid)
{
    return std::find(valid.begin(), valid.end(), value) != valid.end();
}

} // namespace

DeviceStreamModalController::DeviceStreamModalController(QQuickItem *parent) : QQuickItem(parent)
{
    resolutionList = StreamSettingsOptions::GetResolutionOptions(false);
    frameRateList = StreamSettingsOptions::GetFrameRateOptions(false);
    pixelFormatList = StreamSettingsOptions::GetPixelFormatOptions(true);
    predefinedColorCodePointsList = StreamSettingsOptions::GetPredefinedColorCodePointsOptions();
    colorSpacePrimariesList = StreamSettingsOptions::GetColorSpacePrimariesOptions();
    transferCharacteristicsList = StreamSettingsOptions::GetTransferCharacteristicsOptions(true);
    videoRangeList = StreamSettingsOptions::GetVideoRangeOptions();
    audioChannelLayoutList = DeviceDialogChannelLayoutOptions();

    mediaDevices = new QMediaDevices(this);
    connect(mediaDevices, &QMediaDevices::videoInputsChanged, this, [this] {
        RefreshVideoSources();
        SelectVideoSource(GetCapturedVideoSourceIndex(), true);
    });
    connect(mediaDevices, &QMediaDevices::audioInputsChanged, this, [this] {
        RefreshAudioSources();
        SelectAudioSource(GetCapturedAudioSourceIndex(), true);
    });
}

DeviceStreamModalController::~DeviceStreamModalController()
{
    StopPreview();
    preview = nullptr;
}

DeviceStreamModalController *DeviceStreamModalController::Open(const std::shared_ptr<ViewContext> &window,
                                                               QQuickItem *container, int specialization)
{
    return OpenRoomDialog<DeviceStreamModalController>(
        window, container, DeviceStreamModalDocument,
        [&window, specialization](DeviceStreamModalController &controller, const std::shared_ptr<LiveRoom> &room) {
            controller.Bind(window, room, specialization);
        });
}

void DeviceStreamModalController::Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom, int kind)
{
    window = std::move(mainWindow);
    room = std::move(liveRoom);
    specialization = kind == Elgato ? Elgato : Generic;
}

void DeviceStreamModalController::componentComplete()
{
    QQuickItem::componentComplete();
    for (const auto signal : {&DeviceStreamModalController::VideoSourceSelectedChanged,
                              &DeviceStreamModalController::AudioSourceSelectedChanged,
                              &DeviceStreamModalController::ResolutionChanged,
                              &DeviceStreamModalController::FrameRateChanged,
                              &DeviceStreamModalController::ColorCharacteristicsSelectedChanged})
        connect(this, signal, this, &DeviceStreamModalController::ReloadPreview);
    RefreshVideoSources();
    RefreshAudioSources();
    LoadSettings({});
    preview = qobject_cast<SourcePreview *>(FindNamedItem(this, QStringLiteral("sourcePreview")));
    if (preview)
        preview->Initialize(SceneWindowOf(window));
    AnnounceAllChoices();
    initialized = true;
    ReloadPreview();
}

void DeviceStreamModalController::RefreshVideoSources()
{
    videoSources.clear();
    videoSources.append(new OptionItem(QStringLiteral("None"), -1, true));
    for (const auto &device : Corvanta::StreamSourceUtils::GetVideoCaptureDevices())
        if (!IsElgato() || IsDeviceDialogElgatoName(device.GetName()))
            videoSources.append(new OptionItem(QString::fromStdString(device.GetName()), device.GetIndex(), true));
    emit VideoSourcesChanged();
}

void DeviceStreamModalController::RefreshAudioSources()
{
    audioSources.clear();
    audioSources.append(new OptionItem(QStringLiteral("None"), -1, true));
    for (const auto &device : Corvanta::StreamSourceUtils::GetAudioCaptureDevices())
        audioSources.append(new OptionItem(QString::fromStdString(device.GetName()), device.GetIndex(), true));
    emit AudioSourcesChanged();
}

int DeviceStreamModalController::GetCapturedVideoSourceIndex() const
{
    const auto stream = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(captureId);
    const auto *capture = stream ? dynamic_cast<Corvanta::Stream::DeviceCapture *>(stream->GetCapture().get()) : nullptr;
    if (!capture)
        return -1;
    const auto device = Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(capture->GetVideoCaptureDevice());
    return device ? device->GetIndex() : -1;
}

int DeviceStreamModalController::GetCapturedAudioSourceIndex() const
{
    const auto stream = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(captureId);
    const auto *capture = stream ? dynamic_cast<Corvanta::Stream::DeviceCapture *>(stream->GetCapture().get()) : nullptr;
    if (!capture)
        return -1;
    const auto device = Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName(capture->GetAudioCaptureDevice());
    return device ? device->GetIndex() : -1;
}

// Selection.

void DeviceStreamModalController::SelectVideoSource(int index, bool force)
{
    if (!force && index == held.videoDevice)
        return;
    held.videoDevice = index;
    emit VideoSourceSelectedChanged();
    emit StartStreamEnabledChanged();
}

void DeviceStreamModalController::SelectAudioSource(int index, bool force)
{
    if (!force && index == held.media.audioInputDevice)
        return;
    held.media.audioInputDevice = index;
    emit AudioSourceSelectedChanged();
    emit StartStreamEnabledChanged();
}

bool DeviceStreamModalController::IsStartStreamEnabled() const
{
    return held.videoDevice != -1 || held.media.audioInputDevice != -1;
}

int DeviceStreamModalController::GetResolutionSelected() const
{
    return static_cast<int>(held.media.resolution);
}

void DeviceStreamModalController::SetResolutionSelected(int resolution)
{
    if (resolution == GetResolutionSelected())
        return;
    held.media.resolution = static_cast<Corvanta::StreamVideoResolution>(resolution);
    if (!bitRateSetByUser)
        ApplyBitRate(DefaultBitRate());
    emit ResolutionChanged();
}

void DeviceStreamModalController::SetFrameRateSelected(double frameRate)
{
    if (frameRate == held.media.frameRate)
        return;
    held.media.frameRate = std::clamp(frameRate, 0.0, 60.0);
    emit FrameRateChanged();
}

QString DeviceStreamModalController::GetFrameRateSelectedString() const
{
    const QString twoDecimals = QString::number(held.media.frameRate, 'f', 2);
    const QString shortest = QString::number(held.media.frameRate, 'f', QLocale::FloatingPointShortest);
    return twoDecimals.size() < shortest.size() ? twoDecimals : shortest;
}

int DeviceStreamModalController::GetPixelFormatSelected() const
{
    return static_cast<int>(held.media.pixelFormat);
}

void DeviceStreamModalController::SetPixelFormatSelected(int format)
{
    if (format == GetPixelFormatSelected())
        return;
    held.media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(format);
    if (!bitRateSetByUser)
        ApplyBitRate(DefaultBitRate());
    emit PixelFormatChanged();
}

int DeviceStreamModalController::GetAudioChannelLayoutSelected() const
{
    return static_cast<int>(held.media.channelLayout);
}

void DeviceStreamModalController::SetAudioChannelLayoutSelected(int layout)
{
    if (!IsDeviceDialogChoice(layout, {-1, 0, 1, 2, 6, 8}) || layout == GetAudioChannelLayoutSelected())
        return;
    held.media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(layout);
    emit AudioChannelLayoutSelectedChanged();
}

// Bit rate.

void DeviceStreamModalController::SetBitRate(int kbps)
{
    bitRateSetByUser = true;
    ApplyBitRate(kbps);
}

void DeviceStreamModalController::ApplyBitRate(int kbps)
{
    if (kbps == held.media.bitRate)
        return;
    // A loaded bit rate holds until the user or RESET chooses another.
    if (bitRateLoadedFromFile && !bitRateSetByUser)
        return;
    const int clamped = std::clamp(kbps, GetMinBitRate(), GetMaxBitRate());
    if (clamped == held.media.bitRate)
        return;
    held.media.bitRate = clamped;
    emit BitRateChanged();
}

int DeviceStreamModalController::DefaultBitRate() const
{
    return Corvanta::StreamUtils::GetDefaultBitRateForFormat(held.media.pixelFormat, GetResolutionSelected());
}

int DeviceStreamModalController::GetMinBitRate() const
{
    return StreamSettingsOptions::GetMinBitRate();
}

int DeviceStreamModalController::GetMaxBitRate() const
{
    return StreamSettingsOptions::GetMaxBitRate();
}

QString DeviceStreamModalController::GetColorFidelityArticleLink() const
{
    return BuildHelpCenterLink().toString() + QStringLiteral("/articles/4416202157331-Color-fidelity-capabilities-matrix");
}

// Colour: the shown colour is the preview's tagged one.

Corvanta::VideoColorCharacteristics DeviceStreamModalController::GetColorCharacteristics() const
{
    return preview ? preview->GetTaggedColorCharacteristics() : Corvanta::VideoColorCharacteristics::BT709();
}

Corvanta::VideoColorCharacteristics DeviceStreamModalController::GetEffectiveColorCharacteristics() const
{
    using namespace Corvanta;
    VideoColorCharacteristics colour = GetColorCharacteristics();
    const VideoColorCharacteristics fallback =
        colorPreset != 0 ? StreamSettingsOptions::PredefinedColorCodePointsToCharacteristics(colorPreset)
                         : defaultColorCharacteristics;
    if (colour.primaries == ColorSpacePrimaries::Unspecified)
        colour.primaries = fallback.primaries;
    if (colour.transfer == TransferCharacteristic::Unspecified)
        colour.transfer = fallback.transfer;
    if (colour.matrix == LumaChromaMatrix::Unspecified)
        colour.matrix = fallback.matrix;
    if (colour.range == VideoRange::Unspecified)
        colour.range = fallback.range;
    return colour;
}

void DeviceStreamModalController::SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    if (colour == GetColorCharacteristics())
        return;
    if (preview)
        preview->SetTaggedColorCharacteristics(colour);
    emit ColorCharacteristicsSelectedChanged();
}

void DeviceStreamModalController::ApplyColorPreset(const Corvanta::VideoColorCharacteristics &colour)
{
    HoldColorPreset(StreamSettingsOptions::CharacteristicsToPredefinedColorCodePoints(uint8_t(colour.primaries),
                                                                                      uint8_t(colour.transfer)));
    SetColorCharacteristics(colour);
}

void DeviceStreamModalController::HoldColorPreset(int preset)
{
    if (preset > 7 || preset < 0 || preset == colorPreset)
        return;
    Corvanta::VideoColorCharacteristics colour = GetEffectiveColorCharacteristics();
    colorPreset = preset;
    if (preset != 0) {
        const auto chosen = StreamSettingsOptions::PredefinedColorCodePointsToCharacteristics(preset);
        colour.primaries = chosen.primaries;
        colour.transfer = chosen.transfer;
        colour.matrix = chosen.matrix;
    }
    // Without a preview the shown colour stays; the preset itself still changed.
    if (colour == GetColorCharacteristics())
        emit ColorCharacteristicsSelectedChanged();
    else
        SetColorCharacteristics(colour);
}

void DeviceStreamModalController::SetPredefinedColorCodePointsSelected(int preset)
{
    HoldColorPreset(preset);
}

int DeviceStreamModalController::GetColorSpacePrimariesSelected() const
{
    return static_cast<int>(GetColorCharacteristics().primaries);
}

void DeviceStreamModalController::SetColorSpacePrimariesSelected(int primaries)
{
    if (!IsDeviceDialogChoice(primaries, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22}) || primaries == GetColorSpacePrimariesSelected())
        return;
    auto colour = GetColorCharacteristics();
    colour.primaries = static_cast<Corvanta::ColorSpacePrimaries>(primaries);
    SetColorCharacteristics(colour);
}

int DeviceStreamModalController::GetTransferCharacteristicSelected() const
{
    return static_cast<int>(GetColorCharacteristics().transfer);
}

void DeviceStreamModalController::SetTransferCharacteristicSelected(int transfer)
{
    const bool valid = transfer == 1 || transfer == 2 || (transfer >= 4 && transfer <= 18) || transfer == 64;
    if (!valid || transfer == GetTransferCharacteristicSelected())
        return;
    auto colour = GetColorCharacteristics();
    colour.transfer = static_cast<Corvanta::TransferCharacteristic>(transfer);
    SetColorCharacteristics(colour);
}

int DeviceStreamModalController::GetVideoRangeSelected() const
{
    return static_cast<int>(GetColorCharacteristics().range);
}

void DeviceStreamModalController::SetVideoRangeSelected(int range)
{
    if (range < 0 || range > 2 || range == GetVideoRangeSelected())
        return;
    auto colour = GetColorCharacteristics();
    colour.range = static_cast<Corvanta::VideoRange>(range);
    SetColorCharacteristics(colour);
}

// Preview.

void DeviceStreamModalController::ReloadPreview()
{
    if (!initialized)
        return;
    StopPreview();
    LOG(Corvanta::Logger::Debug, DeviceStreamModalControllerCategory, "Reloading source preview");
    StartPreview();
}

void DeviceStreamModalController::StopPreview()
{
    EndSourcePreviewCapture(preview);
    previewRegistration.Unregister();
}

void DeviceStreamModalController::StartPreview()
{
    const auto liveRoom = room.lock();
    if (!liveRoom || !preview)
        return;
    const int previewViewId = previewRegistration.Register(liveRoom, preview.data());
    if (previewViewId < 0) {
        LOG(Corvanta::Logger::Warning, DeviceStreamModalControllerCategory, "Invalid video view ID requested: %d",
            previewViewId);
        return;
    }
    captureId = Corvanta::StreamUtils::GetStreamIDForVideoView(previewViewId, Corvanta::StreamType::Device);
    preview->SetCaptureId(QString::fromStdString(captureId));

    Corvanta::DeviceStreamParameters parameters = held;
    // The camera that already feeds the user's own stream keeps its format: a camera runs one format.
    const auto manager = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    if (const auto own = manager->GetStream(liveRoom->GetLocalStreamId())) {
        const auto *capture = dynamic_cast<Corvanta::Stream::DeviceCapture *>(own->GetCapture().get());
        const auto device = capture ? Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(
                                          capture->GetVideoCaptureDevice())
                                    : std::nullopt;
        if (device && device->GetIndex() == parameters.videoDevice) {
            const auto camera = LocalDeviceSettings::CameraStreamSettings().GetParameters();
            parameters.media.resolution =
                Corvanta::StreamUtils::GetNearestResolutionForDimensions(camera.width, camera.height);
            parameters.media.frameRate = camera.frameRate;
        }
    }
    parameters.media.colorCharacteristics = GetEffectiveColorCharacteristics();
    parameters.media.minimumBitRate = GetMinBitRate() * 1000;
    parameters.media.bitRate = held.media.bitRate * 1000;
    if (manager->StartCapture(captureId, Corvanta::DeviceStreamSettings(parameters), false)) {
        preview->SetIsVideoEnabled(true);
        preview->SubscribeToAudioMeter();
        const auto [width, height] = Corvanta::StreamUtils::GetDefaultDimensionsForResolution(GetResolutionSelected());
        preview->SetResolution(width, height);
    }
}

// Start, reset, close.

Corvanta::DeviceStreamSettings DeviceStreamModalController::SettingsToSend(bool withPreviewColour) const
{
    Corvanta::DeviceStreamParameters parameters = held;
    if (withPreviewColour)
        parameters.media.colorCharacteristics = GetEffectiveColorCharacteristics();
    parameters.media.minimumBitRate = 1000 * 1000;
    parameters.media.bitRate = held.media.bitRate * 1000;
    return Corvanta::DeviceStreamSettings(parameters);
}

QString DeviceStreamModalController::NameOfSelected(const QList<OptionItem *> &list, int value) const
{
    for (const auto *item : list)
        if (item->GetValue() == value)
            return item->GetName();
    return {};
}

void DeviceStreamModalController::execute()
{
    StopPreview();
    const Corvanta::DeviceStreamSettings sent = SettingsToSend(preview != nullptr);
    std::string streamId;
    Corvanta::VideoRoom::Instance()->StartOutgoingStream(sent, streamId);

    const auto &media = sent.GetParameters().media;
    const auto liveRoom = room.lock();
    auto event = Corvanta::Mixpanel::ContentStreamStartOf(
        liveRoom ? liveRoom->GetRoomId() : std::string(), streamId,
        IsElgato() ? Corvanta::StreamType::Elgato : Corvanta::StreamType::Device, media);
    event.hasVideo = sent.GetParameters().videoDevice != -1;
    event.videoSourceName = NameOfSelected(videoSources, held.videoDevice).toStdString();
    event.hasAudio = media.audioInputDevice != -1;
    event.audioSourceName = NameOfSelected(audioSources, held.media.audioInputDevice).toStdString();
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(event));

    // Saved even when the start failed, so that the next opening offers the same choices again.
    SaveSettings({});
    if (streamId.empty())
        ReportFailedStart();
}

void DeviceStreamModalController::AnnounceAllChoices()
{
    emit StartStreamEnabledChanged();
    emit VideoSourceSelectedChanged();
    emit AudioSourceSelectedChanged();
    emit FrameRateChanged();
    emit ResolutionChanged();
    emit PixelFormatChanged();
    emit ColorCharacteristicsSelectedChanged();
    emit AudioChannelLayoutSelectedChanged();
    emit BitRateChanged();
}

void DeviceStreamModalController::ReportFailedStart()
{
    LOG(Corvanta::Logger::Error, DeviceStreamModalControllerCategory, "The device stream could not be started");
    if (const auto shown = window.lock())
        shown->ShowToast(ToastRequest{Toast::Type::Error, {},
                                      tr("The device stream could not be started. Your settings are kept: "
                                         "open the dialog again to retry.")
                                          .toStdString(),
                                      false},
                         false);
}

void DeviceStreamModalController::resetSettings()
{
    bitRateLoadedFromFile = false;
    bitRateSetByUser = false;
    SetFrameRateSelected(defaultFrameRate);
    SetResolutionSelected(defaultResolution);
    SetPixelFormatSelected(defaultPixelFormat);
    if (GetAudioChannelLayoutSelected() != defaultAudioChannelLayout) {
        held.media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(defaultAudioChannelLayout);
        emit AudioChannelLayoutSelectedChanged();
    }
    ApplyColorPreset(defaultColorCharacteristics);
    ApplyBitRate(DefaultBitRate());
}

void DeviceStreamModalController::closeModal()
{
    previewRegistration.Unregister();
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseDeviceStreamModal();
}
