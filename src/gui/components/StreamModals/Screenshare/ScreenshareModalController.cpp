/*
 * Collects a screen or window, an audio input and quality choices and turns them into an outgoing
 * screen share. Bind has to run before componentComplete, since it creates the source list that
 * completion connects and fills. From then on a timer reloads the sources and a device signal
 * reloads the audio inputs. Changing the resolution or a colour choice recomputes the bit rate, so
 * a rate that should last must be set after them. START sends the parameters, reports telemetry,
 * saves the choices and shows an error toast if no stream id came back.
 */
#include "ScreenshareModalController.h"
#include "components/StreamModals/DialogEngine.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "ScreensharePreviewItemController.h"
#include "ScreensharePreviewListModel.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"
#include "services/Toast.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"
#include "utils/ThreadBoundObject.h"

#include <Corvanta/Logger.h>
#include "components/StreamModals/DeckLink/ContentStreamStartEvent.h"
#include <Corvanta/ScreenshareSettingsEntity.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <Corvanta/VideoRoom.h>

#include <QMediaDevices>
#include <QTimerEvent>

#include <algorithm>

namespace {

constexpr const char *ScreenshareModalControllerCategory = "Screenshare";

const QString ScreenshareModalDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Screenshare/ScreenshareModal.qml");

// The list of screens and windows is read again this often while the dialog is open.
constexpr int ScreenshareModalRefreshMs = 5000;
constexpr int ScreenshareModalDefaultResolution = 1080;
// Serves as the reset value and also as the upper limit in SetFrameRate, so raising it moves both.
constexpr double ScreenshareModalDefaultFrameRate = 60.0;

} // namespace

ScreenshareModalController::ScreenshareModalController(QQuickItem *parent) : QQuickItem(parent)
{
    resolutionsList = StreamSettingsOptions::GetResolutionOptions(false);
    frameRatesList = StreamSettingsOptions::GetFrameRateOptions(false);
    // Has no parent object, so the destructor must delete it.
    mediaDevices = new QMediaDevices();
    // The timer runs from construction on; timerEvent ignores its ticks until Bind has created the
    // source list.
    refreshTimerId = startTimer(ScreenshareModalRefreshMs, Qt::CoarseTimer);
}

ScreenshareModalController::~ScreenshareModalController()
{
    if (refreshTimerId != -1)
        killTimer(refreshTimerId);
    refreshTimerId = -1;
    delete mediaDevices;
    // The tiles go with the list, and their thumbnail captures with them.
    sourceList.reset();
}

ScreenshareModalController *ScreenshareModalController::Open(std::weak_ptr<ViewContext> window, QQuickItem *parent)
{
    return OpenRoomDialog<ScreenshareModalController>(
        window.lock(), parent, ScreenshareModalDocument,
        [&window](ScreenshareModalController &controller, const std::shared_ptr<LiveRoom> &room) {
            controller.Bind(window, room);
        });
}

void ScreenshareModalController::Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom)
{
    window = std::move(mainWindow);
    room = std::move(liveRoom);
    // The list is given the member, because the mainWindow parameter has already been moved from.
    sourceList = MakeThreadBound<ScreensharePreviewListModel>(window);
}

void ScreenshareModalController::componentComplete()
{
    QQuickItem::componentComplete();
    connect(mediaDevices, &QMediaDevices::audioInputsChanged, this, &ScreenshareModalController::RefreshAudioSources);
    // The signal reports only later changes, so the first list is read by hand. This must come
    // before the saved settings are applied: with no earlier list to find a name in, the call sets
    // the selection to none and would wipe a restored index.
    RefreshAudioSources();
    if (sourceList) {
        // The signals are connected and the tiles' parent is set before the first load, so
        // whatever that load brings in is already announced and has its place.
        connect(sourceList.get(), &ScreensharePreviewListModel::PreviewsChanged, this,
                &ScreenshareModalController::PreviewsChanged);
        connect(sourceList.get(), &ScreensharePreviewListModel::SelectedItemChanged, this,
                &ScreenshareModalController::StartStreamEnabledChanged);
        sourceList->SetPreviewsParent(FindNamedItem(this, QStringLiteral("gridLayout")));
        sourceList->LoadSources();
    }
    using Corvanta::Configuration::ScreenshareSettingsEntity;
    // The empty path is the one execute writes to, so this reads the choices of the last START.
    // Without them the bit rate is computed from the initial resolution and format.
    if (const auto saved = Corvanta::Configuration::ReadFromDisk<ScreenshareSettingsEntity>({})) {
        SetResolution(saved->resolution);
        SetFrameRate(saved->frameRate);
        SetEnableThreadloom(saved->enableThreadloom);
        SetSelectedAudioSourceIndex(saved->audioSourceIndex);
        SetAudioChannelLayout(saved->audioChannelLayout);
        // Last, so that the saved rate wins over the default a changed resolution computes.
        SetBitRate(saved->bitRate);
    } else {
        UpdateDefaultBitRate();
    }
    // Bindings made while the dialog was created read the final values.
    emit ResolutionChanged();
    emit FrameRateChanged();
    emit AudioChannelLayoutChanged();
    emit EnableQualityEnhancementChanged();
}

void ScreenshareModalController::timerEvent(QTimerEvent *event)
{
    // Qt delivers the ticks of all of an object's timers here, so the id is compared first.
    if (event->timerId() == refreshTimerId && sourceList)
        sourceList->LoadSources();
}

QList<ScreensharePreviewItemController *> ScreenshareModalController::GetPreviews() const
{
    return sourceList ? sourceList->GetPreviews() : QList<ScreensharePreviewItemController *>();
}

bool ScreenshareModalController::IsStartStreamEnabled() const
{
    // Tests the same conditions as execute, which returns without starting anything when there is
    // no list or no selection.
    return sourceList && sourceList->GetSelectedItem().has_value();
}

// An input keeps its selection across changes of the system's inputs by its name, wherever its
// index moves; an input that is gone falls back to none.
void ScreenshareModalController::RefreshAudioSources()
{
    // The name is copied before the list is cleared, since the old index can be matched to a name
    // only through the old items. If "Mic" was chosen at index 2 and another input's removal moves
    // it to 1, the name matches below and 1 is stored.
    std::optional<QString> selectedName;
    for (const auto *item : audioSources)
        if (item->GetValue() == selectedAudioSource)
            selectedName = item->GetName();
    audioSources.clear();
    audioSources.append(new OptionItem(QStringLiteral("None"), -1, true));
    selectedAudioSource = -1;
    for (const auto &device : Corvanta::StreamSourceUtils::GetAudioCaptureDevices()) {
        const QString name = QString::fromStdString(device.GetName());
        audioSources.append(new OptionItem(name, device.GetIndex(), true));
        // The loop runs on after a match, so of two inputs with the same name the later one is
        // selected.
        if (selectedName && name == *selectedName)
            selectedAudioSource = device.GetIndex();
    }
    // The items are new objects even when the names are unchanged, so both signals are sent on
    // each refresh. The list goes first, so that the index is read against the new entries.
    emit AudioSourcesChanged();
    emit SelectedAudioSourceIndexChanged();
}

QList<OptionItem *> ScreenshareModalController::GetAudioChannelLayoutList()
{
    // Built on the first call and reused afterwards. The -1 of "Default" is also the value that
    // resetSettings returns to.
    if (audioChannelLayouts.isEmpty()) {
        StreamSettingsOptions::Entries entries{{QStringLiteral("Default"), -1}};
        for (const int layout : {1, 2, 6, 8})
            entries.push_back({StreamSettingsOptions::GetAudioChannelLayoutName(layout), layout});
        audioChannelLayouts = StreamSettingsOptions::MakeOptionItems(std::move(entries));
    }
    return audioChannelLayouts;
}

void ScreenshareModalController::SetResolution(int value)
{
    // Returning early matters for the bit rate too: UpdateDefaultBitRate would replace a rate the
    // user had typed, although the resolution stayed the same.
    if (value == GetResolution())
        return;
    resolution = static_cast<Corvanta::StreamVideoResolution>(value);
    emit ResolutionChanged();
    UpdateDefaultBitRate();
}

// Every write is announced, an unchanged or clamped one too, so that a field showing a typed rate
// shows the stored one again.
void ScreenshareModalController::SetFrameRate(double value)
{
    // A typed 75 is stored as 60, and 0 as 1.
    frameRate = std::clamp(value, 1.0, ScreenshareModalDefaultFrameRate);
    emit FrameRateChanged();
}

void ScreenshareModalController::SetEnableWideColor(bool value)
{
    if (value == enableWideColor)
        return;
    enableWideColor = value;
    emit EnableWideColorChanged();
    // Wide colour can switch the pixel format to 10-bit, for which the default rate is looked up
    // separately. The new default replaces a rate set earlier.
    UpdateDefaultBitRate();
}

void ScreenshareModalController::SetEnableHDR(bool value)
{
    if (value == enableHDR)
        return;
    enableHDR = value;
    emit EnableHDRChanged();
    UpdateDefaultBitRate();
}

void ScreenshareModalController::SetEnableThreadloom(bool value)
{
    if (value == enableThreadloom)
        return;
    // Does not enter into the default bit rate, so unlike the colour setters this one leaves the
    // rate alone.
    enableThreadloom = value;
    emit EnableThreadloomChanged();
}

void ScreenshareModalController::SetEnhanceQuality(bool value)
{
    if (value == enhanceQuality)
        return;
    enhanceQuality = value;
    emit EnableQualityEnhancementChanged();
}

void ScreenshareModalController::SetSelectedAudioSourceIndex(int value)
{
    if (value == selectedAudioSource)
        return;
    selectedAudioSource = value;
    emit SelectedAudioSourceIndexChanged();
}

void ScreenshareModalController::SetAudioChannelLayout(int value)
{
    if (value == GetAudioChannelLayout())
        return;
    audioChannelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(value);
    emit AudioChannelLayoutChanged();
}

int ScreenshareModalController::GetMinBitRate() const
{
    return StreamSettingsOptions::GetMinBitRate();
}

int ScreenshareModalController::GetMaxBitRate() const
{
    return StreamSettingsOptions::GetMaxBitRate();
}

void ScreenshareModalController::SetBitRate(int value)
{
    // Limits the rate to the range of the shared stream options. The signal follows even when the
    // stored value is the same, so a field showing a rejected entry returns to the real rate.
    bitRate = value > GetMaxBitRate() ? GetMaxBitRate() : std::max(value, GetMinBitRate());
    emit BitRateChanged();
}

void ScreenshareModalController::UpdateDefaultBitRate()
{
    // This must stay the same test as the one for the pixel format in MakeParameters; otherwise
    // the default would be computed for a format that the stream does not use.
    const auto format = enableWideColor || enableHDR ? Corvanta::StreamPixelFormat::YUV420P10
                                                     : Corvanta::StreamPixelFormat::YUV420P8;
    // Going through SetBitRate applies the limits to the computed default as well.
    SetBitRate(Corvanta::StreamUtils::GetDefaultBitRateForFormat(
        format, Corvanta::StreamUtils::GetResolutionHeight(resolution)));
}

Corvanta::ScreenshareParameters ScreenshareModalController::MakeParameters(const ScreenshareSourceInfo &source) const
{
    using namespace Corvanta;
    ScreenshareParameters parameters;
    // The kind is 1 for a window and 0 for a screen. The id is passed twice, here beside the kind
    // and again as the media's capture source, and the two must agree.
    parameters.sourceKind = source.isWindow ? 1 : 0;
    parameters.sourceId = source.id;
    parameters.captureAudio = true;
    parameters.hideCursor = false;
    parameters.wideColor = enableWideColor;
    parameters.hdr = enableHDR;
    auto &media = parameters.media;
    media.captureSource = source.id;
    media.resolution = resolution;
    media.frameRate = frameRate;
    media.pixelFormat = enableWideColor || enableHDR ? StreamPixelFormat::YUV420P10 : StreamPixelFormat::YUV420P8;
    // Starts from BT.709 and replaces only what the choices call for. Wide colour alone gives
    // BT.2020 primaries and matrix but keeps the transfer of BT709(); HDR gives BT.2020 with PQ,
    // even when wide colour is off.
    VideoColorCharacteristics colour = VideoColorCharacteristics::BT709();
    if (enableWideColor || enableHDR) {
        colour.primaries = ColorSpacePrimaries::BT2020;
        colour.matrix = LumaChromaMatrix::BT2020NCL;
    }
    if (enableHDR)
        colour.transfer = TransferCharacteristic::PQ;
    // Set after the branches, so the range is the same for all colour choices.
    colour.range = VideoRange::Legal;
    media.colorCharacteristics = colour;
    media.allowApproximateGamma = false;
    media.threadloomScaling = enableThreadloom;
    media.qualityEnhancement = enhanceQuality;
    media.captureOffset = 0;
    media.audioInputDevice = selectedAudioSource;
    media.audioSampleRate = 0;
    media.channelLayout = audioChannelLayout;
    media.audioDelayMs = 0;
    media.audioLossless = false;
    // The dialog counts in thousands, so 6000 goes out as 6000000. The minimum equals the target
    // here, whereas the NDI dialog passes its own lower limit.
    media.minimumBitRate = bitRate * 1000;
    media.bitRate = bitRate * 1000;
    return parameters;
}

QString ScreenshareModalController::NameOfAudioSource(int value) const
{
    for (const auto *item : audioSources)
        if (item->GetValue() == value)
            return item->GetName();
    // "None" is an entry of the list with the value -1, so this is reached only for an index that
    // no current entry has, such as a restored one whose device is absent.
    return QStringLiteral("Unknown");
}

void ScreenshareModalController::execute()
{
    if (!sourceList)
        return;
    const auto selected = sourceList->GetSelectedItem();
    if (!selected)
        return;
    const Corvanta::ScreenshareParameters parameters = MakeParameters(*selected);
    std::string streamId;
    // The id stays empty when there is no engine as well, so the check at the end of this method
    // covers a missing engine and a refused stream alike.
    if (const auto engine = DialogEngineOf(window))
        engine->StartOutgoingStream(Corvanta::ScreenshareSettings(parameters), streamId);

    const auto &media = parameters.media;
    const auto liveRoom = room.lock();
    // The event is sent after a failed start too, then with an empty stream id. The media part
    // comes from the same parameters the engine was given.
    auto event = Corvanta::Mixpanel::ContentStreamStartOf(liveRoom ? liveRoom->GetRoomId() : std::string(), streamId,
                                                          Corvanta::StreamType::Screenshare, media);
    event.videoSourceName = (selected->isWindow ? "Window: " : "Screen: ") + selected->name;
    event.threadloomScaling = enableThreadloom;
    event.enhanceQuality = enhanceQuality;
    // -1 is the value of the "None" entry.
    event.hasAudio = selectedAudioSource != -1;
    event.audioSourceName = NameOfAudioSource(selectedAudioSource).toStdString();
    event.audioChannelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(audioChannelLayout);
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(event));

    // Written whether or not the stream started, because the toast for a failed start tells the
    // user that the settings are kept.
    Corvanta::Configuration::ScreenshareSettingsEntity saved;
    saved.resolution = GetResolution();
    saved.frameRate = frameRate;
    saved.enableThreadloom = enableThreadloom;
    saved.audioSourceIndex = selectedAudioSource;
    saved.audioChannelLayout = GetAudioChannelLayout();
    saved.bitRate = bitRate;
    Corvanta::Configuration::WriteToDisk(saved, {});

    // The engine leaves the id empty when it refuses the stream; the user would otherwise see nothing.
    if (streamId.empty())
        ReportFailedStart();
}

void ScreenshareModalController::ReportFailedStart()
{
    LOG(Corvanta::Logger::Error, ScreenshareModalControllerCategory, "The screen share could not be started");
    // The window may be gone by now; the log entry is then the only trace of the failure.
    if (const auto shown = window.lock())
        shown->ShowToast(ToastRequest{Toast::Type::Error, {},
                                      tr("The screen share could not be started. Your settings are kept: "
                                         "open the dialog again to retry.")
                                          .toStdString(),
                                      false},
                         false);
}

void ScreenshareModalController::resetSettings()
{
    // With the selection cleared, START stays disabled until a source is picked again.
    if (sourceList)
        sourceList->SetSelectedItem(std::nullopt);
    SetResolution(ScreenshareModalDefaultResolution);
    SetFrameRate(ScreenshareModalDefaultFrameRate);
    SetSelectedAudioSourceIndex(-1);
    SetAudioChannelLayout(-1);
    // SetResolution recomputes the rate only when the resolution really changes, so at an
    // unchanged 1080 a typed rate would survive without this call. The wide colour and HDR choices
    // are not reset above, so the default is the one for the current format.
    UpdateDefaultBitRate();
}

void ScreenshareModalController::closeModal()
{
    // The dialog does not delete itself: it asks the room's dialogs to close it, and does nothing
    // if the room has gone.
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseScreenShareModal();
}
