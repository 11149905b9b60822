/*
 * Runs the dialog that previews a capture card and publishes it into the room. Open creates the
 * dialog, and Wire connects its settings and preview items before ApplySettings starts the card
 * reports. From then on a settings change leads to ReloadSourcePreview, which ends the running
 * capture and starts one with the current values. The capture id and the streams object are kept
 * from StartPreview to StopPreview, so that a capture is ended on the same streams that began it.
 * Starting the real stream ends the preview first.
 */
#include "DeckLinkModalController.h"
#include "components/StreamModals/DialogEngine.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "components/StreamModals/DeckLink/DeckLinkSettingsController.h"
#include "components/StreamModals/DeckLink/DeckLinkStreamParameters.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"

#include <Corvanta/DeckLinkStreamSettings.h>
#include <Corvanta/Logger.h>
#include "ContentStreamStartEvent.h"
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <initializer_list>
#include <utility>

namespace {

constexpr const char *DeckLinkModalControllerCategory = "DeckLink";

const QString DeckLinkModalControllerDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/DeckLink/DeckLinkModal.qml");

} // namespace

DeckLinkModalController::DeckLinkModalController(QQuickItem *parent) : QQuickItem(parent) {}

DeckLinkModalController::~DeckLinkModalController()
{
    StopPreview();
}

DeckLinkModalController *DeckLinkModalController::Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent)
{
    auto *dialog = OpenRoomDialog<DeckLinkModalController>(
        window, parent, DeckLinkModalControllerDocument,
        [&window](DeckLinkModalController &controller, const std::shared_ptr<LiveRoom> &liveRoom) {
            controller.window = window;
            controller.room = liveRoom;
        });
    if (!dialog)
        return nullptr;
    // Wire comes after the dialog exists with its window and room stored, because it looks up
    // child items and passes the room on to the settings.
    dialog->Wire(window);
    return dialog;
}

void DeckLinkModalController::Wire(const std::shared_ptr<ViewContext> &window)
{
    sourcePreview = qobject_cast<SourcePreview *>(FindNamedItem(this, QStringLiteral("sourcePreview")));
    if (sourcePreview) {
        // The preview announces new source metadata once it observes the card's signal.
        if (sourcePreview->metaObject()->indexOfSignal("MetadataChanged()") >= 0)
            connect(sourcePreview, SIGNAL(MetadataChanged()), this, SLOT(OnMetadataChanged()));
        sourcePreview->Initialize(SceneWindowOf(window));
    }
    settings = qobject_cast<DeckLinkSettingsController *>(FindNamedItem(this, QStringLiteral("deckLinkSettingsController")));
    if (!settings)
        return;
    if (sourcePreview)
        settings->SetSourcePreview(sourcePreview);
    settings->SetStreamRoom(room);
    connect(settings, &DeckLinkSettingsController::DeviceIDSelectedChanged, this,
            &DeckLinkModalController::StartStreamEnabledChanged);
    // DevicesReady follows a card report and leads to loading the saved settings, while
    // SettingsChanged closes a re-read of the card with one preview restart.
    connect(settings, &DeckLinkSettingsController::DevicesReady, this, &DeckLinkModalController::OnDeviceListChanged);
    connect(settings, &DeckLinkSettingsController::SettingsChanged, this, &DeckLinkModalController::ReloadSourcePreview);
    // The quality enhancement and the bit rate do not change what the preview shows.
    using Signal = void (DeckLinkSettingsController::*)();
    // These signals share one signature without arguments, so a single member pointer type covers
    // them, including the ones inherited from the base class.
    for (const Signal signal : std::initializer_list<Signal>{&DeckLinkSettingsController::DeviceIDSelectedChanged,
                                                             &DeckLinkSettingsController::ConnectionTypeSelectedChanged,
                                                             &DeckLinkSettingsController::DisplayModeSelectedChanged,
                                                             &DeckLinkSettingsController::PixelFormatChanged,
                                                             &DeckLinkSettingsController::ColorCharacteristicsSelectedChanged,
                                                             &DeckLinkSettingsController::AllowApproximateGammaChanged,
                                                             &DeckLinkSettingsController::EnableThreadloomScalingChanged,
                                                             &DeckLinkSettingsController::AudioChannelLayoutSelectedChanged})
        connect(settings, signal, this, &DeckLinkModalController::OnSettingsChanged);
    // This comes last because it subscribes to the cards, and the signals that follow a report
    // need the connections above.
    settings->ApplySettings();
}

bool DeckLinkModalController::IsStartStreamEnabled() const
{
    // The settings pointer is guarded, so it turns null if the item is destroyed; -1 means that no
    // card is chosen.
    return settings && settings->GetDeviceIDSelected() != -1;
}

// Preview.

void DeckLinkModalController::StartPreview()
{
    const auto liveRoom = room.lock();
    const auto streams = DialogStreamsOf(window);
    if (!liveRoom || !streams || !IsStartStreamEnabled() || !sourcePreview)
        return;
    const int previewId = previewRegistration.Register(liveRoom, sourcePreview.data());
    // A negative id means that no view was registered. Nothing has been recorded at this point, so
    // there is no capture for StopPreview to end.
    if (previewId < 0) {
        LOG(Corvanta::Logger::Warning, DeckLinkModalControllerCategory, "Invalid video view ID requested: %d", previewId);
        return;
    }
    const std::string captureId = Corvanta::StreamUtils::GetStreamIDForVideoView(previewId, Corvanta::StreamType::DeckLink);
    // The id and the streams are stored before StartCapture, so StopPreview also cleans up after a
    // start that returned false.
    runningCaptureId = captureId;
    previewStreams = streams;
    sourcePreview->SetCaptureId(captureId);
    sourcePreview->SetDeviceId(settings->GetDeviceIDSelected());
    // The settings hold kilobits per second and the stream takes bits, so 8000 becomes 8000000.
    // The preview passes the same rate twice, whereas execute passes the minimum rate separately.
    const int bitRate = settings->GetBitRate() * 1000;
    const Corvanta::DeckLinkStreamSettings preview(MakeDeckLinkStreamParameters(*settings, bitRate, bitRate));
    if (streams->StartCapture(captureId, preview, false)) {
        sourcePreview->GetAudioMeter().Subscribe(streams);
        // The picture shows once the card reports a signal; the observer also names its format.
        sourcePreview->GetMetadata().StartDeckLinkObserver(streams);
    }
}

void DeckLinkModalController::StopPreview()
{
    // The capture ends even when the preview item went first, so that the card is not left capturing.
    const std::string captureId = std::exchange(runningCaptureId, {});
    // Both fields are emptied as they are read, so a repeated call, such as the destructor's after
    // execute, does not end the same capture twice.
    const auto streams = std::exchange(previewStreams, nullptr);
    if (sourcePreview) {
        sourcePreview->SetIsVideoEnabled(false);
        // The meter and the observer are attached only in StartPreview, after a capture id was
        // stored, so without an id there is nothing to detach.
        if (!captureId.empty()) {
            sourcePreview->GetAudioMeter().Unsubscribe();
            sourcePreview->GetMetadata().StopObserver();
        }
        sourcePreview->SetCaptureId({});
    }
    if (!captureId.empty() && streams)
        streams->EndCapture(captureId, true);
    previewRegistration.Unregister();
}

void DeckLinkModalController::ReloadSourcePreview()
{
    // The old capture ends even when no card is selected any more; only the new start depends on a
    // selection.
    StopPreview();
    if (settings && settings->GetDeviceIDSelected() != -1) {
        LOG(Corvanta::Logger::Debug, DeckLinkModalControllerCategory, "Reloading source preview");
        StartPreview();
    }
}

void DeckLinkModalController::OnDeviceListChanged()
{
    if (!sourcePreview || !settings)
        return;
    const bool loaded = settings->LoadSettings({});
    // With no saved settings to apply, the flag lets the first detected signal re-read the card's
    // input in OnMetadataChanged.
    usingDefaultSettings = !loaded;
    ReloadSourcePreview();
}

void DeckLinkModalController::OnMetadataChanged()
{
    if (!sourcePreview || !settings || !usingDefaultSettings)
        return;
    // Cleared before the re-read, because UpdateDeviceOptions can restart the preview, and
    // metadata from the new capture would otherwise trigger another re-read.
    usingDefaultSettings = false;
    sourcePreview->SetIsVideoEnabled(true);
    settings->UpdateDeviceOptions();
}

void DeckLinkModalController::OnSettingsChanged()
{
    if (!settings)
        return;
    // One restart for a whole re-read of the card, at its end.
    if (settings->IsUpdating())
        settings->MarkSettingsChanged();
    else
        ReloadSourcePreview();
}

// Start, reset, close.

void DeckLinkModalController::execute()
{
    if (!settings)
        return;
    // The preview's capture is told to end before the room stream starts, so the dialog does not
    // ask for the same card twice at once.
    StopPreview();
    const Corvanta::DeckLinkStreamSettings sent(
        MakeDeckLinkStreamParameters(*settings, settings->GetMinBitRate() * 1000, settings->GetBitRate() * 1000));
    const std::string streamId = StartDialogStream(window, sent);

    const auto &parameters = sent.GetParameters();
    const auto &media = parameters.media;
    const auto liveRoom = room.lock();
    // The room is held weakly and may be gone by now; the event then carries an empty room id.
    auto event = Corvanta::Mixpanel::CaptureSourceStartOf(liveRoom ? liveRoom->GetRoomId() : std::string(), streamId,
                                                          Corvanta::StreamType::DeckLink, media, sent.GetDeviceName());
    event.deckLinkConnectionType = parameters.connectionType;
    event.deckLinkDisplayMode = parameters.displayMode;
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(event));

    settings->SaveSettings({});
}

void DeckLinkModalController::resetSettings()
{
    if (settings)
        settings->ResetSettings();
}

void DeckLinkModalController::closeModal()
{
    // Only the view registration is dropped here. The capture itself is ended by StopPreview,
    // which the destructor calls.
    previewRegistration.Unregister();
    const auto liveRoom = room.lock();
    if (!liveRoom)
        return;
    liveRoom->GetDialogs().CloseDeckLinkStreamModal();
}
