/*
 * Drives the sharing of another application's window into a room, with an optional DeckLink or NDI
 * stream beside it. Init must come first: it supplies the room, the engine and the window handle,
 * and finds the DeckLink settings controller that the device paths depend on. From then on device
 * signals choose the stream type and keep the video view and the status connection on the selected
 * device, while a timer polls the room for screen share and NDI captures. Starting a stream builds
 * the settings, hands them to the engine and reports a telemetry record made from those same
 * settings.
 */
#include "AppIntegrationsController.h"

#include "components/StreamModals/DeckLink/DeckLinkSettingsController.h"
#include "components/StreamModals/DeckLink/ContentStreamStartEvent.h"
#include "room/LiveRoom.h"
#include "services/AppIntegrationType.h"
#include "services/DeepLink.h"

#include <Corvanta/DAMIntegrationType.h>
#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/DeckLinkStreamSettings.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/ScreenshareSettings.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QDesktopServices>
#include <QTimerEvent>
#include <QUrl>

using Corvanta::StreamType;

namespace {

// A negative id means that no device is selected. It is caught before the cast, which would turn
// it into a huge unsigned id.
std::shared_ptr<Corvanta::DeckLinkDevice> AppIntegrationsControllerDevice(int id)
{
    return id < 0 ? nullptr : Corvanta::DeckLinkManager::Instance()->GetDeviceFromId(static_cast<uint64_t>(id));
}

// The part of the start event that describes the settings' picture.
Corvanta::Mixpanel::ContentStreamStartInfo AppIntegrationsControllerStartRecord(const std::weak_ptr<LiveRoom> &room,
                                                                        const std::string &streamId, StreamType type,
                                                                        const Corvanta::StreamMediaParameters &media)
{
    Corvanta::Mixpanel::ContentStreamStartInfo record;
    // The room is held weakly; once it is gone the record keeps its default room id.
    if (const auto locked = room.lock())
        record.roomId = locked->GetRoomId();
    record.streamId = streamId;
    record.streamType = type;
    record.hasVideo = true;
    record.minBitRate = media.minimumBitRate;
    record.maxBitRate = media.bitRate;
    record.videoHeight = static_cast<int>(media.resolution);
    record.frameRate = media.frameRate;
    record.pixelFormat = media.pixelFormat;
    record.colorCharacteristics = media.colorCharacteristics;
    record.allowApproximateGamma = media.allowApproximateGamma;
    record.threadloomScaling = media.threadloomScaling;
    record.enhanceQuality = media.qualityEnhancement;
    return record;
}

} // namespace

AppIntegrationsController::AppIntegrationsController(QQuickItem *parent) : QQuickItem(parent) {}

AppIntegrationsController::~AppIntegrationsController()
{
    if (timerId)
        killTimer(timerId);
    if (deckLinkSettings)
        deckLinkSettings->StopIntegrationVideoView();
}

void AppIntegrationsController::Init(std::weak_ptr<LiveRoom> weakRoom, std::shared_ptr<Corvanta::VideoRoom> roomEngine,
                                     int windowHandle, int type)
{
    // A timer id of 0 means that none is running, so a repeated call does not start a second one.
    if (!timerId)
        timerId = startTimer(PollIntervalMs, Qt::CoarseTimer);
    room = std::move(weakRoom);
    engine = std::move(roomEngine);
    appWindowHandle = windowHandle;
    integrationType = type;
    if (const auto locked = room.lock())
        connect(&locked->GetDetails(), &RoomDetails::RoomNameChanged, this, &AppIntegrationsController::RoomNameChanged);
    // The settings controller is looked for below this item's parent, since it may be a sibling
    // rather than a child. The pointer is null when there is none, which the DeckLink paths test
    // for.
    QObject *scope = parent() ? parent() : this;
    deckLinkSettings = scope->findChild<DeckLinkSettingsController *>(QStringLiteral("deckLinkSettingsController"));
    if (deckLinkSettings) {
        deckLinkSettings->SetStreamRoom(room);
        // Room and settings are applied before the signals are connected, so whatever this emits
        // does not reach the slots below. The call at the end of Init catches up by reading the
        // device list itself.
        deckLinkSettings->ApplySettings();
        // Direct connections run these slots inside the emit, so the stream type and the view are
        // already up to date when the emitting call goes on.
        connect(deckLinkSettings, &DeckLinkSettingsController::DeviceListChanged, this,
                &AppIntegrationsController::OnDeckLinkDeviceListChanged, Qt::DirectConnection);
        connect(deckLinkSettings, &DeckLinkSettingsController::DeviceIDSelectedChanged, this,
                &AppIntegrationsController::OnDeviceIdSelectedChanged, Qt::DirectConnection);
        connect(deckLinkSettings, &DeckLinkSettingsController::IntegrationVideoViewStarted, this,
                &AppIntegrationsController::OnIntegrationVideoViewStarted, Qt::DirectConnection);
    }
    emit SelectedStreamTypeChanged();
    emit IntegrationTypeChanged();
    emit RoomNameChanged();
    OnDeckLinkDeviceListChanged();
}

// Null without an engine; the callers pass that on to the settings controller as it is.
std::shared_ptr<Corvanta::OutgoingStreamManager> AppIntegrationsController::IntegrationStreams() const
{
    return engine ? engine->GetOutgoingStreamManager() : nullptr;
}

void AppIntegrationsController::SetSelectedStreamType(int type)
{
    if (type == static_cast<int>(selectedStreamType))
        return;
    selectedStreamType = static_cast<StreamType>(type);
    emit SelectedStreamTypeChanged();
}

// A card that captures merely for a preview in the room does not count, so the preview of the
// selected device is ruled out as well as its input status being checked.
bool AppIntegrationsController::IsCapturingDeckLink() const
{
    const auto locked = room.lock();
    if (!locked || !deckLinkSettings)
        return false;
    const int id = deckLinkSettings->GetDeviceIDSelected();
    const auto device = AppIntegrationsControllerDevice(id);
    return device && device->GetInputStatus() == Corvanta::DeckLinkInputDeviceStatus::Capturing
           && !locked->GetPreviews().IsPreviewingDevice(id);
}

QString AppIntegrationsController::GetRoomName() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetDetails().GetRoomName()) : QString();
}

bool AppIntegrationsController::IsDeckLinkAvailable() const
{
    return deckLinkSettings && !deckLinkSettings->GetDeviceList().isEmpty();
}

// Follows the device list. While a device is there and another type is selected, NDI included, the
// selection moves to DeckLink and the view starts; when the last device goes, a DeckLink selection
// falls back to screen share. In other cases only the availability signal is sent.
void AppIntegrationsController::OnDeckLinkDeviceListChanged()
{
    if (IsDeckLinkAvailable() && selectedStreamType != StreamType::DeckLink) {
        // The type is set before the view starts: a list change raised during the start then finds
        // DeckLink selected and does not enter this branch again.
        SetSelectedStreamType(static_cast<int>(StreamType::DeckLink));
        deckLinkSettings->StartIntegrationVideoView(IntegrationStreams());
        ConnectDeckLinkInputStatus();
        emit IsDeckLinkAvailableChanged();
        return;
    }
    if (!IsDeckLinkAvailable() && selectedStreamType == StreamType::DeckLink)
        SetSelectedStreamType(static_cast<int>(StreamType::Screenshare));
    emit IsDeckLinkAvailableChanged();
}

// Moves the view and the status connection to the newly selected device. An id of -1 is no
// selection, and with another stream type selected there is no view to move.
void AppIntegrationsController::OnDeviceIdSelectedChanged()
{
    if (!deckLinkSettings || deckLinkSettings->GetDeviceIDSelected() == -1 || selectedStreamType != StreamType::DeckLink)
        return;
    deckLinkSettings->StopIntegrationVideoView();
    deckLinkSettings->StartIntegrationVideoView(IntegrationStreams());
    ConnectDeckLinkInputStatus();
}

void AppIntegrationsController::OnIntegrationVideoViewStarted()
{
    if (deckLinkSettings)
        deckLinkSettings->StopIntegrationVideoView();
}

// Keeps the status signal connected to one device at a time. The remembered id leads back to the
// former device; when it is the same as the new one, the connection is removed and made again, so
// signals do not arrive twice.
void AppIntegrationsController::ConnectDeckLinkInputStatus()
{
    if (!deckLinkSettings)
        return;
    const auto previous = AppIntegrationsControllerDevice(connectedDeviceId);
    connectedDeviceId = deckLinkSettings->GetDeviceIDSelected();
    const auto current = AppIntegrationsControllerDevice(connectedDeviceId);
    // With a null method, every connection from this signal to this object is cut, whichever slot
    // it leads to.
    if (previous)
        disconnect(previous.get(), &Corvanta::DeckLinkDevice::InputStatusChanged, this, nullptr);
    // The card reports from its own thread: the view re-reads the state on the GUI thread.
    if (current)
        connect(current.get(), &Corvanta::DeckLinkDevice::InputStatusChanged, this,
                &AppIntegrationsController::IsCapturingDeckLinkChanged);
}

void AppIntegrationsController::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timerId)
        PollCaptureStates();
    QQuickItem::timerEvent(event);
}

// Compares the room's state with the last one seen and signals only a change, so the views are not
// refreshed on every tick. Only captures of the Box integration type are asked for. Once the room
// is gone the last values stay.
void AppIntegrationsController::PollCaptureStates()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    const bool screenShare = locked->IsStreamTypeBeingCaptured(StreamType::Screenshare, Corvanta::DAMIntegrationType::Box);
    if (screenShare != capturingScreenShare) {
        capturingScreenShare = screenShare;
        emit IsCapturingScreenShareChanged();
    }
    const bool ndi = locked->IsStreamTypeBeingCaptured(StreamType::NDI, Corvanta::DAMIntegrationType::Box);
    if (ndi != capturingNDI) {
        capturingNDI = ndi;
        emit IsCapturingNDIChanged();
    }
}

void AppIntegrationsController::openArticlePage()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + GetHelpCenterHost() + QLatin1String(ArticlePath)));
}

void AppIntegrationsController::minimizeWindow()
{
    emit MinimizeWindow();
}

void AppIntegrationsController::startStream()
{
    // The application's window is shared whichever type is selected; DeckLink and NDI come on top
    // of it. For DeckLink the settings' video view is stopped before the stream is started on the
    // selected device. For NDI only the dialog is opened here, after the window share has been
    // requested.
    switch (selectedStreamType) {
    case StreamType::DeckLink:
        if (deckLinkSettings)
            deckLinkSettings->StopIntegrationVideoView();
        StartAppScreenshare();
        StartDeckLinkStream();
        break;
    case StreamType::NDI:
        StartAppScreenshare();
        if (const auto locked = room.lock())
            locked->GetDialogs().ShowNDIStreamModal();
        break;
    default:
        StartAppScreenshare();
        break;
    }
}

// Ends the streams by type, not by id, so it covers all screen shares of this engine. Which second
// type is stopped depends on the selection at the time of this call.
void AppIntegrationsController::stopStream()
{
    if (!engine)
        return;
    engine->StopAllStreamsOfType(StreamType::Screenshare);
    if (selectedStreamType == StreamType::DeckLink)
        engine->StopAllStreamsOfType(StreamType::DeckLink);
    else if (selectedStreamType == StreamType::NDI)
        engine->StopAllStreamsOfType(StreamType::NDI);
}

// Shares the window given to Init with fixed picture settings and no sound. The window handle goes
// in twice, as the source id and as the capture source of the media parameters.
void AppIntegrationsController::StartAppScreenshare()
{
    Corvanta::ScreenshareParameters parameters;
    parameters.sourceKind = 1;
    parameters.sourceId = appWindowHandle;
    parameters.captureAudio = false;
    parameters.hideCursor = false;
    parameters.wideColor = false;
    parameters.hdr = false;
    parameters.excludeOwnWindows = false;
    auto &media = parameters.media;
    media.captureSource = appWindowHandle;
    media.resolution = Corvanta::StreamVideoResolution::R1080;
    media.frameRate = 30.0;
    media.pixelFormat = Corvanta::StreamPixelFormat::YUV420P8;
    media.colorCharacteristics = Corvanta::VideoColorCharacteristics::BT709();
    media.allowApproximateGamma = false;
    media.threadloomScaling = false;
    media.qualityEnhancement = true;
    media.audioInputDevice = -1;
    media.channelLayout = Corvanta::StreamAudioChannelLayout::Stereo;
    media.minimumBitRate = 1000000;
    // The default is scaled by 1000 to the unit of the minimum above: 4000 would become 4000000
    // beside 1000000.
    media.bitRate = Corvanta::StreamUtils::GetDefaultBitRateForResolution(Corvanta::StreamVideoResolution::R1080) * 1000;
    const Corvanta::ScreenshareSettings settings(parameters);
    std::string streamId;
    // The engine fills in the stream id, so the record can only be built after this call.
    if (engine)
        engine->StartOutgoingStream(settings, streamId);

    auto record = AppIntegrationsControllerStartRecord(room, streamId, StreamType::Screenshare, settings.GetMediaParameters());
    record.videoSourceName = AppIntegrationTypeToString(integrationType).toStdString();
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(record));
}

// Builds the card's stream from what is selected in the settings controller at this moment; later
// changes there do not reach these parameters.
void AppIntegrationsController::StartDeckLinkStream()
{
    if (!deckLinkSettings)
        return;
    Corvanta::DeckLinkStreamParameters parameters;
    parameters.deviceId = deckLinkSettings->GetDeviceIDSelected();
    parameters.connectionType = deckLinkSettings->GetConnectionTypeSelected();
    parameters.displayMode = deckLinkSettings->GetDisplayModeSelected();
    auto &media = parameters.media;
    media.captureSource = -1;
    // Resolution and frame rate are not read from the settings controller, which supplies the
    // display mode instead.
    media.resolution = static_cast<Corvanta::StreamVideoResolution>(0);
    media.frameRate = 0.0;
    media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(deckLinkSettings->GetPixelFormatSelected());
    media.colorCharacteristics = deckLinkSettings->GetColorCharacteristics();
    media.allowApproximateGamma = deckLinkSettings->GetAllowApproximateGamma();
    media.threadloomScaling = deckLinkSettings->GetEnableThreadloomScaling();
    media.qualityEnhancement = deckLinkSettings->GetEnhanceQuality();
    media.audioInputDevice = -1;
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(deckLinkSettings->GetAudioChannelLayoutSelected());
    // Both rates are scaled by 1000, as for the window share: 5000 in the settings becomes
    // 5000000.
    media.minimumBitRate = deckLinkSettings->GetMinBitRate() * 1000;
    media.bitRate = deckLinkSettings->GetBitRate() * 1000;
    const Corvanta::DeckLinkStreamSettings settings(parameters);
    std::string streamId;
    if (engine)
        engine->StartOutgoingStream(settings, streamId);

    auto record = AppIntegrationsControllerStartRecord(room, streamId, StreamType::DeckLink, settings.GetMediaParameters());
    // Picture and sound come from the same card, so one device name serves as both sources in the
    // record. The shared helper fills in only the picture's part; sound and DeckLink details are
    // added here.
    const std::string deviceName = settings.GetDeviceName();
    record.videoSourceName = deviceName;
    record.hasAudio = true;
    record.audioSourceName = deviceName;
    record.audioChannelLayout = media.channelLayout;
    record.audioSampleFormat = static_cast<Corvanta::AudioSampleFormat>(media.audioInputChannel);
    record.audioSampleRate = media.audioSampleRate;
    record.deckLinkConnectionType = parameters.connectionType;
    record.deckLinkDisplayMode = parameters.displayMode;
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(record));
}
