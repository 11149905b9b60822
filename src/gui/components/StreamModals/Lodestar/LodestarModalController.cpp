/*
 * Shows a live preview of a chosen source and publishes that source with the dialog's settings.
 * Open creates the dialog and Wire connects its settings controller, which holds the choices, to
 * the preview. A relevant change ends in ReloadSourcePreview, which stops the running capture and
 * starts another if a source is chosen. MakeSettings serves both the preview and execute, which
 * ends the preview before it publishes. The capture id stored in the preview and the manager in
 * previewStreams tell StopPreview what it has to end.
 */
#include "LodestarModalController.h"
#include "components/StreamModals/DialogEngine.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "LodestarSettingsController.h"
#include "utils/StreamEnumerationNames.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"

#include <Corvanta/LodestarStreamSettings.h>
#include <Corvanta/Logger.h>
#include "components/StreamModals/DeckLink/ContentStreamStartEvent.h"
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <initializer_list>
#include <utility>

namespace {

constexpr const char *LodestarModalControllerCategory = "Lodestar";

const QString LodestarModalControllerDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Lodestar/LodestarModal.qml");

} // namespace

LodestarModalController::LodestarModalController(QQuickItem *parent) : QQuickItem(parent) {}

LodestarModalController::~LodestarModalController()
{
    // Has to come before the preview is detached: StopPreview reaches it through the settings
    // controller and would otherwise find none, leaving the capture running.
    StopPreview();
    if (settingsController)
        settingsController->SetSourcePreview(nullptr);
}

LodestarModalController *LodestarModalController::Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent,
                                                       int specialization)
{
    auto *dialog = OpenRoomDialog<LodestarModalController>(
        window, parent, LodestarModalControllerDocument,
        [&window, specialization](LodestarModalController &controller, const std::shared_ptr<LiveRoom> &liveRoom) {
            controller.SetSpecialization(specialization);
            controller.mainWindow = window;
            controller.room = liveRoom;
        });
    // Wire needs the document's named children, so it runs only on a dialog that was really
    // created.
    if (!dialog)
        return nullptr;
    dialog->Wire(window);
    return dialog;
}

void LodestarModalController::Wire(const std::shared_ptr<ViewContext> &window)
{
    settingsController = qobject_cast<LodestarSettingsController *>(
        FindNamedItem(this, QStringLiteral("lodestarSettingsController")));
    // Without its settings controller the dialog stays unwired; the other methods test the pointer
    // before they use it.
    if (!settingsController)
        return;
    // Passed on before Initialize below, so that the settings start out with the right
    // specialization.
    settingsController->SetSpecialization(specialization);
    // The preview's own observer of the source tells the settings what the source delivers.
    if (auto *preview = qobject_cast<SourcePreview *>(FindNamedItem(this, QStringLiteral("sourcePreview")))) {
        // The preview is handed over here because StartPreview and StopPreview ask the settings
        // controller for it. Its signals are connected before it is initialized, so none is
        // missed.
        settingsController->SetSourcePreview(preview);
        connect(preview, &SourcePreview::MetadataChanged, settingsController.data(),
                &LodestarSettingsController::OnMetadataChanged);
        connect(preview, &SourcePreview::ContentIDChanged, settingsController.data(),
                &LodestarSettingsController::OnContentIDChanged);
        preview->Initialize(SceneWindowOf(window));
    }
    // Whether a stream can start depends on the chosen source id, so a change of that id counts as
    // a change of this property. Connected before Initialize, so a source chosen during it is
    // announced too.
    connect(settingsController.data(), &LodestarSettingsController::SourceIdChanged, this,
            &LodestarModalController::StartStreamEnabledChanged);
    connect(settingsController.data(), &LodestarSettingsController::StartStreamEnabledChanged, this,
            &LodestarModalController::StartStreamEnabledChanged);
    // Initialize's own announcements restart nothing: the reactions are connected after it.
    settingsController->Initialize(DialogStreamsOf(mainWindow));
    // Restarts the preview directly, without the check in OnSettingsChanged that the single
    // signals below go through.
    connect(settingsController.data(), &LodestarSettingsController::SettingsChanged, this,
            &LodestarModalController::ReloadSourcePreview);
    using Signal = void (LodestarSettingsController::*)();
    // The settings whose change restarts the preview. Frame rate and minimum bit rate are absent
    // because MakeSettings does not use them for a preview; a setting that begins to affect the
    // preview has to be added here.
    for (const Signal signal : std::initializer_list<Signal>{
             &LodestarSettingsController::SourceIdChanged, &LodestarSettingsController::OptimizeTransportChanged,
             &LodestarSettingsController::ResolutionChanged, &LodestarSettingsController::PixelFormatChanged,
             &LodestarSettingsController::ColorCharacteristicsSelectedChanged,
             &LodestarSettingsController::AllowApproximateGammaChanged,
             &LodestarSettingsController::EnableThreadloomScalingChanged,
             &LodestarSettingsController::AudioChannelLayoutSelectedChanged, &LodestarSettingsController::BitRateChanged})
        connect(settingsController.data(), signal, this, &LodestarModalController::OnSettingsChanged);
}

LodestarSettingsController *LodestarModalController::GetSettingsController() const
{
    return settingsController;
}

bool LodestarModalController::IsStartStreamEnabled() const
{
    return settingsController && !settingsController->GetSourceIdSelected().isEmpty();
}

void LodestarModalController::OnSettingsChanged()
{
    if (!settingsController)
        return;
    // The source's metadata changes several settings in a row: the preview restarts once, at its end.
    if (settingsController->IsUpdatingFromMetadata())
        settingsController->MarkSettingsChangePending();
    else
        ReloadSourcePreview();
}

void LodestarModalController::ReloadSourcePreview()
{
    // Stopping first keeps the dialog to one preview capture. When the chosen source is empty, it
    // simply stays stopped.
    StopPreview();
    if (settingsController && !settingsController->GetSourceIdSelected().isEmpty()) {
        LOG(Corvanta::Logger::Debug, LodestarModalControllerCategory, "Reloading source preview");
        StartPreview();
    }
}

Corvanta::LodestarStreamSettings LodestarModalController::MakeSettings(int applicationKind, bool forPreview) const
{
    // Dereferenced without a test, so callers must know the settings controller exists:
    // StartPreview learns it from IsStartStreamEnabled, execute tests it itself.
    const LodestarSettingsController &settings = *settingsController;
    Corvanta::LodestarStreamParameters parameters;
    parameters.sourceId = settings.GetSourceIdSelected().toStdString();
    parameters.applicationKind = applicationKind;
    parameters.transportOptimisation = settings.GetOptimizeTransport();
    parameters.media.resolution = static_cast<Corvanta::StreamVideoResolution>(settings.GetResolutionSelected());
    parameters.frameSynchronisation = settings.GetEnableFrameSync();
    parameters.videoWidth = -1;
    // A preview asks for a height of 480 whatever the choice; a published stream uses the selected
    // value.
    parameters.videoHeight = forPreview ? 480 : settings.GetResolutionSelected();
    parameters.media.frameRate = forPreview ? 0.0 : settings.GetFrameRateSelected();
    parameters.media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(settings.GetPixelFormatSelected());
    parameters.media.colorCharacteristics = settings.GetColorCharacteristics();
    parameters.media.allowApproximateGamma = settings.GetAllowApproximateGamma();
    parameters.media.threadloomScaling = settings.GetEnableThreadloomScaling();
    parameters.media.qualityEnhancement = settings.GetEnhanceQuality();
    parameters.media.captureOffset = 0;
    parameters.media.audioInputChannel = 0;
    parameters.media.audioInputDevice = -1;
    parameters.audioSampleFormat = 0;
    parameters.media.audioSampleRate = 0;
    parameters.media.channelLayout =
        static_cast<Corvanta::StreamAudioChannelLayout>(settings.GetAudioChannelLayoutSelected());
    parameters.media.audioDelayMs = 0;
    parameters.media.audioLossless = false;
    // A preview gets equal bounds, a published stream its range. With a minimum of 2000 and a rate
    // of 5000, the preview runs from 5,000,000 to 5,000,000 bits per second and the stream from
    // 2,000,000 to 5,000,000.
    parameters.media.minimumBitRate = (forPreview ? settings.GetBitRate() : settings.GetMinBitRate()) * 1000;
    parameters.media.bitRate = settings.GetBitRate() * 1000;
    return Corvanta::LodestarStreamSettings(parameters);
}

void LodestarModalController::LogStart(const char *format, double frameRate) const
{
    const LodestarSettingsController &settings = *settingsController;
    const auto colour = settings.GetColorCharacteristics();
    const int height = Corvanta::StreamUtils::GetResolutionHeight(
        static_cast<Corvanta::StreamVideoResolution>(settings.GetResolutionSelected()));
    const std::string pixelFormat =
        ::StreamPixelFormatToString(static_cast<Corvanta::StreamPixelFormat>(settings.GetPixelFormatSelected()));
    // The format comes from the caller and must match these arguments in number, type and order.
    // The second one fills the gap before "optimizing", giving "(not optimizing transport)" when
    // it is off. The rate is passed in because a preview logs 0.0.
    LOG(Corvanta::Logger::Debug, LodestarModalControllerCategory, format,
        settings.GetSourceIdSelected().toStdString().c_str(), settings.GetOptimizeTransport() ? "" : "not ",
        settings.GetBitRate(), height, frameRate, pixelFormat.c_str(), colour.GetColorSpacePrimariesString().c_str(),
        colour.GetTransferCharacteristicString().c_str(), colour.GetLumaChromaMatrixString().c_str(),
        colour.GetVideoRangeString().c_str(), settings.GetAudioChannelLayoutSelected());
}

void LodestarModalController::StartPreview()
{
    const auto liveRoom = room.lock();
    const auto streams = DialogStreamsOf(mainWindow);
    // With no room, no stream manager or no chosen source there is nothing to show, and nothing
    // has been registered yet that would need undoing.
    if (!liveRoom || !streams || !IsStartStreamEnabled())
        return;
    SourcePreview *preview = settingsController->GetSourcePreview();
    if (!preview)
        return;
    // Registration yields the number from which the capture id is derived, tying the capture to
    // this preview item. A negative number means the registration failed.
    const int videoViewId = previewRegistration.Register(liveRoom, preview);
    if (videoViewId < 0) {
        LOG(Corvanta::Logger::Warning, LodestarModalControllerCategory, "Invalid video view ID requested: %d",
            videoViewId);
        return;
    }
    const std::string captureId =
        Corvanta::StreamUtils::GetStreamIDForVideoView(videoViewId, Corvanta::StreamType::Lodestar);
    // The id and the manager are recorded before the source is looked up and the capture starts.
    // If either step fails, the next StopPreview still finds both and can clear up.
    preview->SetCaptureId(captureId);
    previewStreams = streams;
    // The selected id may name a source that has since disappeared, so it is looked up again
    // before use.
    const auto source = streams->GetLodestarSourceWithID(settingsController->GetSourceIdSelected().toStdString());
    if (!source)
        return;
    LogStart("Starting preview: %s (%soptimizing transport) %dkbps, video %dp %ffps %s %s %s %s %s, audio %dch", 0.0);
    // Video, sound meter and observers are switched on only once the capture has started; after a
    // failure they stay off.
    if (streams->StartCapture(captureId, MakeSettings(source->applicationKind, true), false)) {
        preview->SetIsVideoEnabled(true);
        preview->GetAudioMeter().Subscribe(streams);
        preview->GetMetadata().StartLodestarObserver(streams);
        settingsController->StartFrameMetadataObserver();
    }
}

void LodestarModalController::StopPreview()
{
    // Done before the checks, so the view is released even when the settings or the preview are
    // missing. The whole method may be called with nothing running.
    previewRegistration.Unregister();
    if (!settingsController)
        return;
    SourcePreview *preview = settingsController->GetSourcePreview();
    if (!preview)
        return;
    preview->SetIsVideoEnabled(false);
    const std::string captureId = preview->GetCaptureId();
    // An empty id means no capture was prepared. Otherwise the meter and the observers are
    // detached first and the capture they listen to ends after them.
    if (!captureId.empty()) {
        preview->GetAudioMeter().Unsubscribe();
        preview->GetMetadata().StopObserver();
        settingsController->StopFrameMetadataObserver();
        // The manager that started the capture also ends it, even if the window no longer leads to
        // it. The exchange empties the field, so a second call cannot end the capture twice.
        if (const auto streams = std::exchange(previewStreams, nullptr))
            streams->EndCapture(captureId, true);
    }
    // Marks the preview as idle, so the next StopPreview skips the block above.
    preview->SetCaptureId({});
}

void LodestarModalController::execute()
{
    // The preview's capture ends before the published one begins, so the dialog does not run both
    // on the source. It stays stopped if a check below returns early.
    StopPreview();
    if (!settingsController)
        return;
    // The engine starts the stream, while its manager is needed only to find the source. A missing
    // engine gives a null manager, so the one test below covers both.
    const auto engine = DialogEngineOf(mainWindow);
    const auto streams = engine ? engine->GetOutgoingStreamManager() : nullptr;
    if (!streams)
        return;
    const auto source = streams->GetLodestarSourceWithID(settingsController->GetSourceIdSelected().toStdString());
    if (!source)
        return;
    LogStart("Starting capture: %s (%soptimizing transport) %dkbps, video %dp %ffps %s %s %s %s %s, audio %dch",
             settingsController->GetFrameRateSelected());
    const Corvanta::LodestarStreamSettings published = MakeSettings(source->applicationKind, false);
    std::string streamId;
    // The call takes streamId by reference and the event reads it afterwards, so the event has to
    // be built after the start.
    engine->StartOutgoingStream(published, streamId);

    // The event is filled from the published parameters and not from the controls, so it reports
    // what was actually sent, with bit rates already in bits per second.
    const auto &parameters = published.GetParameters();
    const auto liveRoom = room.lock();
    auto event = Corvanta::Mixpanel::CaptureSourceStartOf(liveRoom ? liveRoom->GetRoomId() : std::string(), streamId,
                                                          Corvanta::StreamType::Lodestar, parameters.media,
                                                          source->name);
    // Set separately because the height lies outside the media part that CaptureSourceStartOf
    // receives.
    event.videoHeight = parameters.videoHeight;
    // An editing application's source may come without sound.
    event.hasAudio = parameters.media.channelLayout != Corvanta::StreamAudioChannelLayout::None;
    event.audioSampleFormat = static_cast<Corvanta::AudioSampleFormat>(parameters.audioSampleFormat);
    event.lodestarFrameSync = parameters.frameSynchronisation;
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(event));

    // Reached only when the source was found and the start requested; the early returns leave the
    // last-used settings alone.
    settingsController->SaveSettings({});
}

void LodestarModalController::resetSettings()
{
    // No restart is requested here: settings that change announce it, and the connections made in
    // Wire bring the preview up to date.
    if (settingsController)
        settingsController->ResetToSourceDefaults();
}

void LodestarModalController::closeModal()
{
    // Only the view is released here; the capture itself is ended by StopPreview when the dialog
    // is destroyed.
    previewRegistration.Unregister();
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseLodestarStreamModal();
}
