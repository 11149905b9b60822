/*
 * Runs the device dialog from opening to publishing. Open binds the window and room,
 * componentComplete loads the saved choices, and from then on a change of source, resolution,
 * frame rate or colour restarts the preview through ReloadPreview. The chosen devices live in held
 * and the format choices in the base class; SettingsToSend merges both, for the preview as for the
 * published stream. While a preview runs, previewStreams and captureId lead back to its capture,
 * which is how a changed device list finds the devices in use. On execute the preview ends before
 * the stream starts.
 */
#include "DeviceStreamModalController.h"
#include "components/StreamModals/DialogEngine.h"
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
#include <utility>

namespace {

constexpr const char *DeviceStreamModalControllerCategory = "DeviceStream";

const QString DeviceStreamModalDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Device/DeviceStreamModal.qml");

// Capture cards of that brand name themselves in several ways; game capture cards are among them.
bool IsDeviceDialogElgatoName(const std::string &name)
{
    // Compiled once, on the first call. regex_match must cover the whole name, hence the ".*" on
    // both sides; case is ignored and one whitespace character may split the brand, so "USB GAME
    // Capture" matches through "game".
    static const std::regex pattern(".*(el\\s?gato|game).*", std::regex::ECMAScript | std::regex::icase);
    return std::regex_match(name, pattern);
}

} // namespace

DeviceStreamModalController::DeviceStreamModalController(QQuickItem *parent)
    : StreamSettingsController(parent, ColorStore::InPreview, nullptr)
{
    resolutionList = StreamSettingsOptions::GetResolutionOptions(false);
    frameRateList = StreamSettingsOptions::GetFrameRateOptions(false);
    pixelFormatList = StreamSettingsOptions::GetPixelFormatOptions(true);
    predefinedColorCodePointsList = StreamSettingsOptions::GetPredefinedColorCodePointsOptions();
    audioChannelLayoutList = MakeAudioChannelLayoutList({{QStringLiteral("Default for source"), 0}});
    // Without a preview the shown colour stays; a new preset is news all the same.
    announcePresetAlone = true;
    // These fields are written directly, so nothing is announced yet; componentComplete does that
    // once the saved settings are in.
    resolutionSelected = defaultResolution;
    frameRateSelected = defaultFrameRate;
    bitRate = defaultBitRate;

    mediaDevices = new QMediaDevices(this);
    // The list is rebuilt first, then the device the preview is capturing is selected again. The
    // selection is forced because an unchanged index can now stand for another device, and the
    // views must read it anew.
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
    // The lambda may capture the window by reference because OpenRoomDialog runs it before
    // returning and does not keep it.
    return OpenRoomDialog<DeviceStreamModalController>(
        window, container, DeviceStreamModalDocument,
        [&window, specialization](DeviceStreamModalController &controller, const std::shared_ptr<LiveRoom> &room) {
            controller.Bind(window, room, specialization);
        });
}

// Must run before componentComplete: the form set here decides which cameras RefreshVideoSources
// lists and which kind of settings LoadSettings reads. Both pointers are weak, so the dialog keeps
// neither the window nor the room alive and has to lock them at each use.
void DeviceStreamModalController::Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom, int kind)
{
    window = std::move(mainWindow);
    room = std::move(liveRoom);
    specialization = kind == Elgato ? Elgato : Generic;
}

void DeviceStreamModalController::componentComplete()
{
    QQuickItem::componentComplete();
    using Signal = void (DeviceStreamModalController::*)();
    // Signals inherited from the base convert to the derived member pointer type, so one list can
    // hold them next to the dialog's own.
    for (const Signal signal : std::initializer_list<Signal>{&DeviceStreamModalController::VideoSourceSelectedChanged,
                                                             &DeviceStreamModalController::AudioSourceSelectedChanged,
                                                             &DeviceStreamModalController::ResolutionChanged,
                                                             &DeviceStreamModalController::FrameRateChanged,
                                                             &DeviceStreamModalController::ColorCharacteristicsSelectedChanged})
        connect(this, signal, this, &DeviceStreamModalController::ReloadPreview);
    // Both lists must be filled before LoadSettings, which takes its default devices from their
    // first entries.
    RefreshVideoSources();
    RefreshAudioSources();
    LoadSettings({});
    preview = qobject_cast<SourcePreview *>(FindNamedItem(this, QStringLiteral("sourcePreview")));
    if (preview)
        preview->Initialize(SceneWindowOf(window));
    SetColorPreview(preview);
    AnnounceAllChoices();
    // Set only now, so that the signals sent while loading pass through ReloadPreview without
    // effect and the preview starts once, with the final choices, in the call below.
    initialized = true;
    ReloadPreview();
}

void DeviceStreamModalController::RefreshVideoSources()
{
    videoSources.clear();
    // "None" comes first with index -1, the value that means no device throughout this class;
    // LoadSettings relies on it being first for its default.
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

// Finds the camera of the running preview by its name, since an index can shift when devices come
// or go: a camera at index 2 may sit at 1 once another is unplugged. Gives -1, which selects
// "None", when no preview runs, its capture is no device capture or the camera has disappeared.
int DeviceStreamModalController::GetCapturedVideoSourceIndex() const
{
    const auto stream = previewStreams ? previewStreams->GetStream(captureId) : nullptr;
    const auto *capture = stream ? dynamic_cast<Corvanta::Stream::DeviceCapture *>(stream->GetCapture().get()) : nullptr;
    if (!capture)
        return -1;
    const auto device = Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(capture->GetVideoCaptureDevice());
    return device ? device->GetIndex() : -1;
}

// The same lookup for the microphone, read from the same capture as the camera.
int DeviceStreamModalController::GetCapturedAudioSourceIndex() const
{
    const auto stream = previewStreams ? previewStreams->GetStream(captureId) : nullptr;
    const auto *capture = stream ? dynamic_cast<Corvanta::Stream::DeviceCapture *>(stream->GetCapture().get()) : nullptr;
    if (!capture)
        return -1;
    const auto device = Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName(capture->GetAudioCaptureDevice());
    return device ? device->GetIndex() : -1;
}

// Selection.

void DeviceStreamModalController::SelectVideoSource(int index, bool force)
{
    // Setting the value already held stops here, so it does not restart the preview; force skips
    // this check after the device list was rebuilt.
    if (!force && index == held.videoDevice)
        return;
    held.videoDevice = index;
    // Reaches ReloadPreview through the connection made in componentComplete, so held must already
    // carry the new index.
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
    // One device is enough: no camera (-1) with microphone 0 can start, while -1 for both cannot.
    return held.videoDevice != -1 || held.media.audioInputDevice != -1;
}

// Colour: the shown colour is the preview's tagged one.

Corvanta::VideoColorCharacteristics DeviceStreamModalController::GetEffectiveColorCharacteristics() const
{
    using namespace Corvanta;
    // Each unspecified value is filled in on its own, from the selected preset or, with preset 0,
    // from the BT.709 default. A colour that names only its primaries keeps them and takes
    // transfer, matrix and range from that fallback.
    VideoColorCharacteristics colour = GetColorCharacteristics();
    const int preset = GetPredefinedColorCodePointsSelected();
    const VideoColorCharacteristics fallback =
        preset != 0 ? StreamSettingsOptions::PredefinedColorCodePointsToCharacteristics(preset)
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

// Preview.

void DeviceStreamModalController::ReloadPreview()
{
    if (!initialized)
        return;
    // The old capture and its view registration must go first, because StartPreview overwrites
    // captureId and previewStreams.
    StopPreview();
    LOG(Corvanta::Logger::Debug, DeviceStreamModalControllerCategory, "Reloading source preview");
    StartPreview();
}

void DeviceStreamModalController::StopPreview()
{
    // The exchange clears previewStreams while handing it over, so a second call, such as the
    // destructor's after execute, passes null instead of the same manager again.
    EndSourcePreviewCapture(preview, std::exchange(previewStreams, nullptr));
    previewRegistration.Unregister();
}

// Registers a view in the room, derives the capture's id from it and starts capturing with the
// current choices. Without a room, an engine or a preview item it does nothing, and the dialog can
// still be used without a picture.
void DeviceStreamModalController::StartPreview()
{
    const auto liveRoom = room.lock();
    const auto manager = DialogStreamsOf(window);
    if (!liveRoom || !manager || !preview)
        return;
    const int previewViewId = previewRegistration.Register(liveRoom, preview.data());
    if (previewViewId < 0) {
        LOG(Corvanta::Logger::Warning, DeviceStreamModalControllerCategory, "Invalid video view ID requested: %d",
            previewViewId);
        return;
    }
    // The id comes from the registered view, so it has to be computed again after each
    // registration; the preview item gets the same id as the capture.
    captureId = Corvanta::StreamUtils::GetStreamIDForVideoView(previewViewId, Corvanta::StreamType::Device);
    preview->SetCaptureId(captureId);
    // Kept before the start is tried, so that StopPreview ends the capture with the manager it was
    // given to, even if the window has gone by then.
    previewStreams = manager;

    // The colour is left out here because it is set below, once the format is settled.
    Corvanta::DeviceStreamParameters parameters = SettingsToSend(false).GetParameters();
    // The camera that already feeds the user's own stream keeps its format: a camera runs one format.
    if (const auto own = manager->GetStream(liveRoom->GetLocalStreamId())) {
        const auto *capture = dynamic_cast<Corvanta::Stream::DeviceCapture *>(own->GetCapture().get());
        const auto device = capture ? Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(
                                          capture->GetVideoCaptureDevice())
                                    : std::nullopt;
        // Applies only if the user's own stream captures the very camera selected here. With
        // camera 1 in both places, the preview takes the resolution and frame rate of the camera
        // settings; with camera 1 there and 2 here, the dialog's choices stand.
        if (device && device->GetIndex() == parameters.videoDevice) {
            const auto camera = LocalDeviceSettings::CameraStreamSettings().GetParameters();
            parameters.media.resolution =
                Corvanta::StreamUtils::GetNearestResolutionForDimensions(camera.width, camera.height);
            parameters.media.frameRate = camera.frameRate;
        }
    }
    parameters.media.colorCharacteristics = GetEffectiveColorCharacteristics();
    if (manager->StartCapture(captureId, Corvanta::DeviceStreamSettings(parameters), false)) {
        preview->SetIsVideoEnabled(true);
        preview->GetAudioMeter().Subscribe(manager);
        const auto [width, height] = Corvanta::StreamUtils::GetDefaultDimensionsForResolution(GetResolutionSelected());
        preview->SetResolution(width, height);
    }
}

// Start, reset, close.

Corvanta::DeviceStreamSettings DeviceStreamModalController::SettingsToSend(bool withPreviewColour) const
{
    // Works on a copy, so held keeps only what the user selected. Devices and kind come from held,
    // the format from the base's choices.
    Corvanta::DeviceStreamParameters parameters = held;
    auto &media = parameters.media;
    media.resolution = static_cast<Corvanta::StreamVideoResolution>(GetResolutionSelected());
    media.frameRate = GetFrameRateSelected();
    media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(GetPixelFormatSelected());
    if (withPreviewColour)
        media.colorCharacteristics = GetEffectiveColorCharacteristics();
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(GetAudioChannelLayoutSelected());
    // The dialog counts bit rates in kbit/s and the engine in bit/s: the default of 3000 is sent
    // as 3000000.
    media.minimumBitRate = GetMinBitRate() * 1000;
    media.bitRate = GetBitRate() * 1000;
    return Corvanta::DeviceStreamSettings(parameters);
}

QString DeviceStreamModalController::NameOfSelected(const QList<OptionItem *> &list, int value) const
{
    // The first item with the value wins. For -1 this gives "None", not an empty name; an empty
    // result means that the value is not in the list.
    for (const auto *item : list)
        if (item->GetValue() == value)
            return item->GetName();
    return {};
}

void DeviceStreamModalController::execute()
{
    // Ends the preview first, so that its capture does not hold the camera in the preview's format
    // when the stream opens it.
    StopPreview();
    // Built once and used for both the start and the telemetry, so the event reports exactly the
    // settings that were sent.
    const Corvanta::DeviceStreamSettings sent = SettingsToSend(preview != nullptr);
    const std::string streamId = StartDialogStream(window, sent);

    const auto &media = sent.GetParameters().media;
    const auto liveRoom = room.lock();
    auto event = Corvanta::Mixpanel::ContentStreamStartOf(
        liveRoom ? liveRoom->GetRoomId() : std::string(), streamId,
        IsElgato() ? Corvanta::StreamType::Elgato : Corvanta::StreamType::Device, media);
    event.hasVideo = sent.GetParameters().videoDevice != -1;
    event.videoSourceName = NameOfSelected(videoSources, held.videoDevice).toStdString();
    event.hasAudio = media.audioInputDevice != -1;
    event.audioSourceName = NameOfSelected(audioSources, held.media.audioInputDevice).toStdString();
    // Tracked whatever the outcome; after a failed start the event carries an empty stream id, and
    // an empty room id if the room has gone.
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
    AnnounceSharedChoices();
}

void DeviceStreamModalController::ReportFailedStart()
{
    LOG(Corvanta::Logger::Error, DeviceStreamModalControllerCategory, "The device stream could not be started");
    // The log entry above is written in any case; the toast needs a window that still exists.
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
    // Only format, colour and bit rate return to their defaults; the chosen camera and microphone
    // stay, and nothing is written to disk. The bit rate is released first and its default applied
    // last, after resolution and frame rate are back in place.
    ReleaseBitRate();
    SetFrameRateSelected(defaultFrameRate);
    SetResolutionSelected(defaultResolution);
    SetPixelFormatSelected(defaultPixelFormat);
    StoreAudioChannelLayout(defaultAudioChannelLayout);
    SetColorNamedByPreset(defaultColorCharacteristics);
    ApplyDefaultBitRate();
}

void DeviceStreamModalController::closeModal()
{
    previewRegistration.Unregister();
    // The room's dialogs do the actual closing, so nothing more happens once the room has gone.
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseDeviceStreamModal();
}
