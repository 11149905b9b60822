/*
 * Drives a room's visible life on top of StreamRoom: start-up connections, the lobby, the live
 * view and the teardown. CompleteInit connects the services, EnterLobby may wait for it before
 * asking to enter, EnterLiveRoom sets up what a running room needs, and LeaveRoom takes it down.
 * Window work goes through the view host, shared with the helpers for dialogs, windows, media and
 * recording.
 */
#include "LiveRoom.h"

#include "MainDeviceStateController.h"
#include "RoomWindowHost.h"
#include "StreamItem.h"
#include "StreamsOrderingHandler.h"

#include "assetlibrary/DAMSidecarPlaybackManager.h"

#include "SettingsKeys.h"
#include "utils/ThreadBoundObject.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Mixpanel/RoomEnteredEvent.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

namespace {

// A setting the user never gave leaves what the account already told the room.
std::string SettingOr(const std::string &key, const std::string &fallback)
{
    const std::string value = Corvanta::Configuration::GetPropertyString(key, {}, {});
    return value.empty() ? fallback : value;
}

} // namespace

// The local stream and the weak pointer are passed as functions and looked up when called. A weak
// pointer taken during construction would be empty, as no shared pointer owns the room yet.
LiveRoom::LiveRoom(std::shared_ptr<Corvanta::VideoRoom> engine)
    : StreamRoom(std::move(engine)), localMedia([this] { return GetLocalStream(); }, viewHost),
      coreEvents(GetVideoRoom(), viewHost, previews, localMedia, *this, GetDetails(),
                 [this] { return std::weak_ptr<void>(weak_from_this()); }),
      dialogs(GetDetails(), viewHost, previews, this), windows(viewHost, this),
      recording(GetServices(), GetDetails(), viewHost, this)
{
    SetStreamHooks(this);
    SetCoreEvents(&coreEvents);
}

LiveRoom::~LiveRoom()
{
    // Leaving comes first, while the hooks and core events are still registered. Both must then be
    // cleared, because members such as `coreEvents` are destroyed before the StreamRoom base that
    // was given pointers to them.
    LeaveRoom();
    SetCoreEvents(nullptr);
    SetStreamHooks(nullptr);
}

void LiveRoom::SetViewHost(std::unique_ptr<RoomViewHost> host)
{
    // A null host is replaced by a plain RoomViewHost, so the calls through it need no null check.
    viewHost = host ? std::move(host) : std::make_unique<RoomViewHost>();
}

std::weak_ptr<LiveRoom> LiveRoom::WeakFromThis()
{
    // Empty when no shared pointer owns the room, which includes calls made from the destructor.
    return std::static_pointer_cast<LiveRoom>(weak_from_this().lock());
}

void LiveRoom::ShowToast(RoomToastKind kind, const std::string &heading, const std::string &message)
{
    viewHost->ShowToast(kind, heading, message);
}

// A room whose start sequence runs again keeps one connection of each.
void LiveRoom::CompleteInit()
{
    StreamRoom::CompleteInit();
    // Qt::UniqueConnection recognises repeats only for member function slots, so these handlers
    // must not be turned into lambdas.
    if (const auto moderation = GetServices().GetModerationService()) {
        connect(moderation.get(), &Corvanta::Backend::ModerationService::RoomSessionEnded, this,
                &LiveRoom::OnRoomSessionEnded, Qt::UniqueConnection);
        connect(moderation.get(), &Corvanta::Backend::ModerationService::RoomEndSessionAccepted, this,
                &LiveRoom::OnRoomEndSessionAccepted, Qt::UniqueConnection);
    }
    // The TV service outlives rooms and notifies from its own threads: the room as context ends the
    // connections with the room and brings the handlers to its thread.
    const auto appleTV = Corvanta::Backend::AppleTVServiceClient::Instance();
    connect(appleTV.get(), &Corvanta::Backend::AppleTVServiceClient::OnDeviceLoginRequested, &dialogs,
            &RoomDialogs::ShowAppleTVRequestModal, Qt::UniqueConnection);
    connect(appleTV.get(), &Corvanta::Backend::AppleTVServiceClient::OnDeviceLoginApproved, this,
            &LiveRoom::OnAppleTVLoginApproved, Qt::UniqueConnection);
    recording.FollowManager();
}

void LiveRoom::EnterLobby(bool enterWhenReady, std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings)
{
    GetDetails().SetUserEmail(SettingOr(Corvanta::Settings::Email, GetDetails().GetUserEmail()));
    GetDetails().SetUserDisplayName(SettingOr(Corvanta::Settings::DisplayName, GetUserDisplayName()));
    viewHost->AttachWindow();
    viewHost->ReplaceDeviceSettings(false, audioPlaybackSettings);

    if (!viewHost->ShowLobby() || !enterWhenReady)
        return;
    // InitCompleted may already have been emitted for an initialized room, and waiting for it
    // could then last forever.
    if (IsInitialized()) {
        viewHost->RequestEnterFromLobby();
        return;
    }
    viewHost->SetLobbyLoadingRoom();
    // The queued connection lets the code that emits InitCompleted finish before the room is
    // entered.
    connect(
        this, &StreamRoom::InitCompleted, this,
        [this] {
            // Makes the wait one-shot, so a repeated start sequence does not request entry again.
            // It removes every InitCompleted connection received by this room, not just this one.
            disconnect(this, &StreamRoom::InitCompleted, this, nullptr);
            viewHost->RequestEnterFromLobby();
        },
        Qt::QueuedConnection);
}

bool LiveRoom::EnterLiveRoom()
{
    // Tracked before the view is shown, so the event is sent even when this method returns false.
    Corvanta::TelemetryService::Instance()->Track(
        Corvanta::Mixpanel::RoomEnteredEvent(GetRoomId(), GetDetails().GetRoomName(),
                                             GetDetails().GetRoomMode() == RoomMode::StreamOnly));
    viewHost->AttachWindow();

    mainDeviceStateController = MakeThreadBound<MainDeviceStateController>();
    mainDeviceStateController->SetRoom(WeakFromThis());

    // The result is only passed back at the end: the listener, push-to-talk and speaker handling
    // are set up even when the view was not shown.
    const bool shown = viewHost->ShowLiveRoomView();
    GetVideoRoom()->AddRoomStatusListener(GetCoreDelegate().get());

    viewHost->CreatePushToTalkHandler();
    if (const auto local = GetLocalStream()) {
        viewHost->SetPushToTalkStream(local);
        local->SetNoiseSuppressionLevel(static_cast<Corvanta::NoiseSuppressionLevel>(GetNoiseSuppressionLevel()));
    }

    const auto ordering = GetServices().GetStreamsOrderingHandler();
    if (ordering)
        viewHost->FollowVisibleThumbnails(ordering);
    // Entering again must not leave two speaker handlers, and a lambda connection cannot be made
    // unique. On the first entry there is nothing to disconnect, which is harmless.
    disconnect(activeSpeakerConnection);
    if (ordering) {
        // Only the grid reorders its tiles by who speaks.
        activeSpeakerConnection = connect(
            this, &StreamRoom::ActiveSpeakerChanged, ordering.get(),
            [this, handler = std::weak_ptr<StreamsOrderingHandler>(ordering)](std::string active,
                                                                              std::string previous) {
                // The weak pointer keeps the connection from extending the handler's life. The
                // layout is checked at each signal, so switching to or from the grid takes effect
                // at the next speaker change.
                const auto locked = handler.lock();
                if (locked && viewHost->IsGridThumbnailsLayout())
                    locked->OnActiveSpeakerChanged(std::move(active), std::move(previous));
            });
    }
    return shown;
}

void LiveRoom::UnloadLobbyView()
{
    viewHost->UnloadLobbyView();
}

void LiveRoom::UnloadLiveRoomView()
{
    // Pairs with the registration in EnterLiveRoom. LeaveRoom also comes here for a room that
    // never went live, so there may be no listener to remove.
    GetVideoRoom()->RemoveRoomStatusListener(GetCoreDelegate().get());
    viewHost->UnloadLiveRoomView();
}

void LiveRoom::EndSession()
{
    // Only asks the service to end the session; no view is closed here, and without a moderation
    // service nothing happens.
    if (const auto moderation = GetServices().GetModerationService())
        moderation->EndRoomSession();
}

bool LiveRoom::IsStreamTypeBeingCaptured(Corvanta::StreamType type, Corvanta::DAMIntegrationType damIntegrationType) const
{
    const auto manager = GetVideoRoom()->GetOutgoingStreamManager();
    // Without an outgoing stream manager, nothing counts as captured.
    return manager && manager->IsStreamTypeBeingCaptured(type, damIntegrationType);
}

std::shared_ptr<MainDeviceStateController> LiveRoom::GetMainDeviceStateController() const
{
    // Null until EnterLiveRoom creates it and again after LeaveRoom.
    return mainDeviceStateController;
}

std::string LiveRoom::GetActiveSpeaker() const
{
    return viewHost->GetActiveSpeaker();
}

std::string LiveRoom::GetPrimaryStream() const
{
    return viewHost->GetPrimaryStream();
}

// The destructor calls this too, so a room that was left explicitly runs it twice, and each step
// has to tolerate a repeat.
void LiveRoom::LeaveRoom()
{
    // The base operation releases the sidecar playback manager, so its server-side streams are
    // stopped while it is still there.
    if (const auto sidecar = GetServices().GetDAMSidecarPlaybackManager())
        sidecar->StopAllDAMSidecarStreams();
    StreamRoom::LeaveRoom();
    previews.Clear();
    windows.CloseAppIntegrationsModals();
    windows.CloseAllScreenshareOverlays();
    windows.CloseThumbnailsWindow();
    dialogs.CloseAppleTVModal(AppleTVModal::Request, true);
    dialogs.CloseWHIPIngestModal();
    viewHost->GetWindowHost().DropStreamWindows();
    // Dialogs opened while there was no live-room view hang from the window's scene instead and would
    // outlive the room.
    dialogs.CloseAllDialogs();
    UnloadLobbyView();
    UnloadLiveRoomView();
    // Drops only the room's own reference; a caller still holding the controller keeps it alive.
    mainDeviceStateController.reset();
    // Device settings date from EnterLobby and the push-to-talk handler from EnterLiveRoom; both
    // go after the views are unloaded.
    viewHost->ReleaseDeviceSettings();
    viewHost->ReleasePushToTalkHandler();
}
