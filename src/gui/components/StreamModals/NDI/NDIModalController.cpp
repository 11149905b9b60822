/*
 * Drives the NDI dialog from source discovery through the preview to the published stream.
 * Discovery results cross to the dialog's thread and choose a source, and a changed source or
 * capture setting reaches OnSettingsChanged, which restarts the preview. The preview's metadata
 * comes back through OnMetadataChanged and updates the source's resolution and rate; reloads asked
 * for during that step wait until it ends. Open binds the window and room before completion and
 * attaches the preview afterwards, and until then StartPreview returns without capturing. START
 * stops the preview, publishes at the chosen height and saves the choices.
 */
#include "NDIModalController.h"
#include "components/StreamModals/DialogEngine.h"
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
#include <initializer_list>
#include <utility>

namespace {

constexpr const char *NDIModalControllerCategory = "NDI";
constexpr const char *NDIModalControllerSetterCategory = "NDIModalController";

const QString NDIModalControllerDocument = QStringLiteral("qrc:/corvanta/gui/components/StreamModals/NDI/NDIModal.qml");

} // namespace

NDIModalController::NDIModalController(QQuickItem *parent)
    : StreamSettingsController(parent, ColorStore::InPreview, NDIModalControllerSetterCategory)
{
    // The values are cast unchanged to NDIBandwidth in MakeStreamSettings, so they must keep to
    // that enumeration's numbering.
    bandwidthList = StreamSettingsOptions::MakeOptionItems(
        {{QStringLiteral("Highest"), 1}, {QStringLiteral("Lowest"), 2}, {QStringLiteral("Audio only"), 3}});
    resolutionList = StreamSettingsOptions::GetResolutionOptions(false);
    frameRateList = StreamSettingsOptions::GetFrameRateOptions(true);
    // The shared list's formats but 10-bit 4:4:4, which NDI does not carry.
    pixelFormatList = StreamSettingsOptions::MakeOptionItems({{QStringLiteral("8-bit 4:2:0"), 1},
                                                              {QStringLiteral("8-bit 4:2:2"), 2},
                                                              {QStringLiteral("8-bit 4:4:4"), 3},
                                                              {QStringLiteral("10-bit 4:2:0"), 4},
                                                              {QStringLiteral("10-bit 4:2:2"), 5}});
    audioChannelLayoutList = MakeAudioChannelLayoutList();
    bitRate = 5000;
    // A settings file's rate holds until the preview reports the source again.
    bitRateHoldBindsUser = true;
}

NDIModalController::~NDIModalController()
{
    // Both are ended while the members they use still exist: the capture is ended through preview
    // and previewStreams, and the discovery callback holds a plain pointer to this dialog.
    StopPreview();
    StopSourceDiscovery();
}

NDIModalController *NDIModalController::Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent)
{
    // Bind has to run before componentComplete, because the discovery started there looks up its
    // streams through the bound window.
    auto *dialog = OpenRoomDialog<NDIModalController>(
        window, parent, NDIModalControllerDocument,
        [&window](NDIModalController &controller, const std::shared_ptr<LiveRoom> &liveRoom) {
            controller.Bind(window, liveRoom);
        });
    if (!dialog)
        return nullptr;
    // A missing item, or one of another type, gives null from the cast. The dialog still opens
    // then, and StartPreview returns before it captures anything.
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
    SetColorPreview(preview);
    if (preview)
        connect(preview, &SourcePreview::MetadataChanged, this, &NDIModalController::OnMetadataChanged);
}

void NDIModalController::componentComplete()
{
    QQuickItem::componentComplete();
    // Bindings read the starting values.
    emit BandwidthChanged();
    AnnounceSharedChoices();

    // Whether START is enabled follows from the source name alone, so its signal is chained to
    // SourceChanged and SetSourceSelected needs to emit just one.
    connect(this, &NDIModalController::SourceChanged, this, &NDIModalController::StartStreamEnabledChanged);
    // The resolution, the enhancement and the bit rate only matter to the published stream.
    using Signal = void (NDIModalController::*)();
    // Connected before LoadSettings, so restored values take the same path as the user's. While no
    // source is chosen, ReloadPreview stops after StopPreview and starts nothing.
    for (const Signal signal : std::initializer_list<Signal>{
             &NDIModalController::SourceChanged, &NDIModalController::BandwidthChanged,
             &NDIModalController::FrameRateChanged, &NDIModalController::PixelFormatChanged,
             &NDIModalController::ColorCharacteristicsSelectedChanged, &NDIModalController::EnableThreadloomScalingChanged,
             &NDIModalController::AudioChannelLayoutSelectedChanged})
        connect(this, signal, this, &NDIModalController::OnSettingsChanged);
    // Discovery may start before the saved settings are read: its results are handed over for
    // later, when rememberedSourceName is already filled in.
    StartSourceDiscovery();
    LoadSettings({});
}

// Source discovery.

void NDIModalController::StartSourceDiscovery()
{
    const auto streams = DialogStreamsOf(window);
    // UINT64_MAX means that no discovery is running. A second call during a running one is
    // ignored, so there is just one handle to stop.
    if (discoveryHandle != UINT64_MAX || !streams)
        return;
    // Runs on a core thread: only the names cross over, to this dialog's thread.
    discoveryCallback = [this](const std::vector<Corvanta::NDISource> &found) {
        QStringList names;
        for (const auto &source : found)
            names << QString::fromStdString(source.name);
        RunOnThreadOf(this, [this, names] { OnSourcesDiscovered(names); }, HandOffTiming::Later);
    };
    discoveryHandle = streams->StartNDISourceDiscovery(discoveryCallback);
    discoveryStreams = streams;
}

void NDIModalController::StopSourceDiscovery()
{
    if (discoveryHandle == UINT64_MAX)
        return;
    discoveryCallback = nullptr;
    // The handle belongs to the streams object that issued it, so the stop goes to the kept
    // pointer and not to a fresh lookup through the window.
    discoveryStreams->StopNDISourceDiscovery(discoveryHandle);
    discoveryStreams.reset();
    discoveryHandle = UINT64_MAX;
}

void NDIModalController::OnSourcesDiscovered(const QStringList &names)
{
    sources.clear();
    for (const QString &name : names)
        sources.append(new OptionItem(name, -1, true));
    emit SourcesChanged();
    // An empty report empties the list but leaves the chosen source and its preview as they are.
    if (names.isEmpty())
        return;
    const QString current = GetSourceSelected();
    if (!current.isEmpty() && names.contains(current))
        return;
    // Reached when no source is chosen or the chosen one is no longer reported. With A and B
    // found, a remembered B is chosen; if the remembered name is C, the first entry A is.
    SetSourceSelected(names.contains(rememberedSourceName) ? rememberedSourceName : names.first());
}

// Preview.

void NDIModalController::OnSettingsChanged()
{
    // The setters called by OnMetadataChanged signal back into this slot. Restarting at once would
    // stop the preview in the middle of handling its own report, so the reload is only noted.
    if (inMetadata)
        reloadPending = true;
    else
        ReloadPreview();
}

void NDIModalController::ReloadPreview()
{
    // Stopping comes before the check for a source, so a cleared name also ends the running
    // capture.
    StopPreview();
    if (selectedSource.empty())
        return;
    LOG(Corvanta::Logger::Debug, NDIModalControllerCategory, "Reloading source preview");
    StartPreview();
}

// Serves both the preview and START, so the two differ only in the height passed in: 480 for the
// preview, the chosen resolution for the published stream.
Corvanta::NDIStreamSettings NDIModalController::MakeStreamSettings(int height) const
{
    Corvanta::NDIStreamParameters parameters;
    parameters.sourceName = selectedSource;
    parameters.bandwidth = static_cast<Corvanta::NDIBandwidth>(bandwidth);
    auto &media = parameters.media;
    media.resolution = static_cast<Corvanta::StreamVideoResolution>(height);
    media.frameRate = GetFrameRateSelected();
    media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(GetPixelFormatSelected());
    media.colorCharacteristics = GetColorCharacteristics();
    media.allowApproximateGamma = false;
    media.threadloomScaling = GetEnableThreadloomScaling();
    media.qualityEnhancement = GetEnhanceQuality();
    media.audioInputDevice = -1;
    media.audioSampleRate = 0;
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(GetAudioChannelLayoutSelected());
    // The dialog keeps its rates in thousands: 5000 goes out as 5000000.
    media.minimumBitRate = GetMinBitRate() * 1000;
    media.bitRate = GetBitRate() * 1000;
    return Corvanta::NDIStreamSettings(parameters);
}

void NDIModalController::StartPreview()
{
    const auto liveRoom = room.lock();
    const auto streams = DialogStreamsOf(window);
    if (!liveRoom || !streams || selectedSource.empty() || !preview)
        return;
    // The capture id is derived from the view id, so registration must come before StartCapture. A
    // negative id ends the attempt before any capture exists.
    const int videoViewId = previewRegistration.Register(liveRoom, preview.data());
    if (videoViewId < 0) {
        LOG(Corvanta::Logger::Warning, NDIModalControllerCategory, "Invalid video view ID requested: %d", videoViewId);
        return;
    }
    const std::string captureId = Corvanta::StreamUtils::GetStreamIDForVideoView(videoViewId, Corvanta::StreamType::NDI);
    preview->SetCaptureId(captureId);
    // The preview needs no more than a small picture.
    previewStreams = streams;
    // The meter and the metadata observer are attached only to a capture that has started. After a
    // refusal the view stays registered until the next StopPreview.
    if (streams->StartCapture(captureId, MakeStreamSettings(480), false)) {
        preview->SetIsVideoEnabled(true);
        preview->GetAudioMeter().Subscribe(streams);
        preview->GetMetadata().StartNDIObserver(streams);
    }
}

void NDIModalController::StopPreview()
{
    // previewStreams is used before it is dropped, because the capture has to be ended on the
    // streams object that started it, and the view is unregistered only after that.
    EndSourcePreviewCapture(preview, previewStreams);
    previewStreams.reset();
    previewRegistration.Unregister();
}

void NDIModalController::OnMetadataChanged()
{
    if (!preview)
        return;
    const auto metadata = preview->GetMetadata().GetNDI();
    if (!metadata)
        return;
    inMetadata = true;
    const int height = preview->GetResolutionHeight();
    // 720 survives only if resolutionList is empty, since the first entry always beats INT_MAX.
    // With 720 and 1080 on offer, a height of 1000 is 280 and 80 away and gives 1080; at 900 both
    // are 180 away and the earlier entry wins.
    int nearest = 720;
    int nearestDistance = INT_MAX;
    for (const auto *item : resolutionList) {
        const int distance = std::abs(item->GetValue() - height);
        if (distance < nearestDistance) {
            nearest = item->GetValue();
            nearestDistance = distance;
        }
    }
    // Only the value that resetSettings returns to is updated here; the resolution the user has
    // chosen stays.
    sourceResolution = nearest;
    HoldBitRate(false);
    // Stored first because SetFrameRateSelected falls back to it when given 0. The selection
    // follows the source only at 0 or while IsDefaultFrameRateChosen holds; another chosen rate
    // stays.
    sourceFrameRate = metadata->frameRate;
    if (GetFrameRateSelected() == 0 || IsDefaultFrameRateChosen())
        SetFrameRateSelected(metadata->frameRate);
    inMetadata = false;
    // However many setters signalled during the report, the capture restarts once.
    if (reloadPending) {
        reloadPending = false;
        ReloadPreview();
    }
}

// Setters.

void NDIModalController::SetSourceSelected(const QString &name)
{
    const std::string chosen = name.toStdString();
    // Choosing the current source again emits nothing, so its preview is not restarted.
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

void NDIModalController::SetFrameRateSelected(double value)
{
    // The 0 is replaced before clamping: with a source at 59.94, 0 stores 59.94, 75 stores 60 and
    // 0.5 stores 1.
    if (value != GetFrameRateSelected())
        StoreFrameRate(std::clamp(value == 0 ? sourceFrameRate : value, 1.0, 60.0));
}

// Start, reset, close.

void NDIModalController::execute()
{
    // The preview capture ends first, so the dialog does not go on receiving the source beside the
    // published stream.
    StopPreview();
    if (selectedSource.empty())
        return;
    const Corvanta::NDIStreamSettings sent = MakeStreamSettings(GetResolutionSelected());
    const std::string streamId = StartDialogStream(window, sent);

    // The telemetry reads the settings back from the object that was sent, so both describe the
    // same stream. If the room is gone, the event carries an empty room id.
    const auto &parameters = sent.GetParameters();
    const auto &media = parameters.media;
    const auto liveRoom = room.lock();
    auto info = Corvanta::Mixpanel::CaptureSourceStartOf(liveRoom ? liveRoom->GetRoomId() : std::string(), streamId,
                                                         Corvanta::StreamType::NDI, media, parameters.sourceName);
    info.ndiBandwidth = parameters.bandwidth;
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(info));

    // The next opening starts from this stream's settings.
    SaveSettings({});
}

void NDIModalController::resetSettings()
{
    // A loaded settings file may still hold the bit rate. The hold is released first so that it
    // does not bind the defaults below.
    ReleaseBitRate();
    SetBandwidthSelected(1);
    // Resolution and frame rate go back to the source's last report, not to fixed values; before
    // any report the resolution is 1080.
    SetResolutionSelected(sourceResolution);
    SetFrameRateSelected(sourceFrameRate);
    SetPixelFormatSelected(1);
    SetVideoRangeSelected(1);
    SetAudioChannelLayoutSelected(2);
    ApplyDefaultBitRate();
}

void NDIModalController::closeModal()
{
    previewRegistration.Unregister();
    // Closing goes through the room's dialogs; once the room is gone nothing is left to ask.
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseNDIStreamModal();
}
