/*
 * Takes the lobby from creation to entering the room. After CreateView has stored the window, the
 * room and the settings source, SetStreamRoom connects the room's signals and then runs the
 * handlers once by hand to pick up state that already exists. requestEnterRoom either enters
 * directly or asks through the moderation service, whose answers pass through TakeHostAnswer
 * before they change the view state. The room and the window are held weakly and locked for each
 * use, so every path has to cope with either being gone.
 */
#include "LobbyController.h"

#include "LobbyTopBarController.h"

#include "RoomLobbyEnteredEvent.h"
#include "RoomLobbyLeftEvent.h"

#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "room/ViewContext.h"

#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Logger.h>
#include <Corvanta/TelemetryService.h>

// The room, its details and the moderation service are separate senders, so each needs its own
// disconnect. Doing it here stops their signals before this object's members are destroyed.
LobbyController::~LobbyController()
{
    if (const auto locked = room.lock()) {
        disconnect(locked.get(), nullptr, this, nullptr);
        disconnect(&locked->GetDetails(), nullptr, this, nullptr);
        DisconnectModeration(*locked);
    }
}

LobbyController *LobbyController::CreateView(const std::weak_ptr<ViewContext> &window,
                                             DeviceSettingsSource deviceSettings)
{
    const auto shown = window.lock();
    if (!shown)
        return nullptr;
    const std::weak_ptr<LiveRoom> windowRoom = shown->GetRoom();
    if (windowRoom.expired())
        return nullptr;
    // The callback captures locals by reference and moves the settings source out of one, so it
    // relies on being run before CreateView returns.
    return CreateSceneController<LobbyController>(
        SceneWindowOf(window), QUrl(QStringLiteral("qrc:/corvanta/gui/components/LobbyView/LobbyView.qml")),
        [&](LobbyController *controller) {
            controller->mainWindow = window;
            controller->deviceSettings = std::move(deviceSettings);
            controller->room = windowRoom;
        });
}

void LobbyController::SetStreamRoom()
{
    const auto window = mainWindow.lock();
    const auto locked = window ? window->GetRoom().lock() : nullptr;
    if (!locked)
        return;
    room = locked;
    // Dropping earlier connections from this room first keeps a second call from delivering each
    // signal twice.
    disconnect(locked.get(), nullptr, this, nullptr);
    disconnect(&locked->GetDetails(), nullptr, this, nullptr);
    // Signals connected straight to signals only tell QML to read the value again. Readiness, mode
    // and lock changes go to slots instead, because they need work besides the notice.
    connect(&locked->GetDetails(), &RoomDetails::RoomNameChanged, this, &LobbyController::RoomNameChanged);
    connect(&locked->GetDetails(), &RoomDetails::RoomLinkChanged, this, &LobbyController::RoomLinkChanged);
    connect(&locked->GetDetails(), &RoomDetails::LobbyParticipantCountChanged, this,
            &LobbyController::LobbyParticipantCountChanged);
    connect(&locked->GetDetails(), &RoomDetails::RoomAccessChanged, this, &LobbyController::RoomAccessChanged);
    connect(locked.get(), &StreamRoom::InitCompleted, this, &LobbyController::OnRoomReadyChanged);
    connect(&locked->GetDetails(), &RoomDetails::RoomModeChanged, this, &LobbyController::OnRoomModeChanged);
    connect(&locked->GetDetails(), &RoomDetails::IsRoomLockedChanged, this, &LobbyController::OnIsRoomLockedChange);

    if (const auto settings = DeviceSettings())
        settings->SetVideoRoom(window->GetVideoRoom());
    // The preview inside this lobby's device check, not one of another view of the scene.
    if (auto *preview = qobject_cast<VideoFrameController *>(FindNamedItem(this, "capturerController"))) {
        preview->SetSourceZOrder(0);
        preview->AttachToWindow(window->GetSceneWindow().get(), true);
        // The settings receive the preview only after it has been attached to the window.
        if (const auto settings = DeviceSettings())
            settings->SetCapturerController(preview);
    }

    topBar = qobject_cast<LobbyTopBarController *>(FindNamedItem(this, "topBarController"));
    if (topBar) {
        topBar->SetMainWindow(mainWindow);
        topBar->SetStreamRoom(locked);
    }

    // The room may have set its mode and finished initializing before the connections above
    // existed, and those signals will not come again. If it is not ready yet, OnRoomReadyChanged
    // returns at once and InitCompleted calls it later.
    OnRoomModeChanged();
    OnRoomReadyChanged();
    emit IsInitializedChanged();
}

void LobbyController::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Out of the scene for good: the window takes its views out and deletes them on a later turn, by
    // which time the window may be gone, and the device check's pop-ups would still reach it. So the
    // device check goes now, while the window exists.
    if (change == ItemSceneChange && !value.window)
        delete FindNamedItem(this, "userSettings");
}

int LobbyController::GetParticipantsNumber() const
{
    const auto locked = room.lock();
    return locked ? locked->GetDetails().GetLobbyParticipantCount() : 0;
}

QString LobbyController::GetRoomName() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetDetails().GetRoomName()) : QString();
}

QString LobbyController::GetRoomLink() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetDetails().GetRoomLink()) : QString();
}

// The raw pointer does not share ownership, so a caller must not rely on it to keep the object
// alive. It is null without a room.
RoomAccess *LobbyController::GetRoomAccess() const
{
    const auto locked = room.lock();
    return locked ? locked->GetDetails().GetRoomAccess().get() : nullptr;
}

bool LobbyController::IsRoomLocked() const
{
    const auto locked = room.lock();
    return !locked || locked->GetDetails().IsRoomLocked();
}

int LobbyController::GetRoomMode() const
{
    const auto locked = room.lock();
    // Without a room the mode reads as Conference, so QML still gets a valid value.
    return static_cast<int>(locked ? locked->GetDetails().GetRoomMode() : RoomMode::Conference);
}

void LobbyController::SetRoomMode(int mode)
{
    if (const auto locked = room.lock())
        locked->GetDetails().SetRoomMode(static_cast<RoomMode>(mode));
}

void LobbyController::SetViewState(int state)
{
    // Setting the current state again emits nothing, so bindings do not run for a change that did
    // not happen.
    if (state == viewState)
        return;
    viewState = state;
    emit ViewStateChanged();
}

MainDeviceSettingsController *LobbyController::GetDeviceSettings() const
{
    const auto locked = room.lock();
    return locked ? DeviceSettings().get() : nullptr;
}

void LobbyController::OnRoomReadyChanged()
{
    // This can be reached both from SetStreamRoom and from InitCompleted. The initialized flag
    // lets only the first ready call through; otherwise the entered event would be sent twice and
    // the moderation signals below connected twice, as they do not use unique connections.
    const auto locked = room.lock();
    if (!locked || !locked->IsInitialized() || initialized)
        return;
    Corvanta::TelemetryService::Instance()->Track(
        Corvanta::Mixpanel::RoomLobbyEnteredEvent(locked->GetRoomId(), locked->GetDetails().GetRoomName()));
    if (const auto moderation = locked->GetServices().GetModerationService()) {
        using Corvanta::Backend::ModerationService;
        connect(moderation.get(), &ModerationService::RoomStateUpdated, this, &LobbyController::OnRoomUpdated);
        connect(moderation.get(), &ModerationService::RoomParticipantsUpdated, this, &LobbyController::OnRoomUpdated);
        connect(moderation.get(), &ModerationService::RoomPermissionsUpdated, this, &LobbyController::OnRoomUpdated);
    } else {
        // A missing moderation service is not fatal: the lobby still becomes initialized, only
        // without these live updates.
        LOG(Corvanta::Logger::Warning, "LobbyController", "Moderation service not initialized");
    }
    initialized = true;
    emit IsInitializedChanged();
}

void LobbyController::OnRoomUpdated()
{
    // Once the view has moved on to AccessDenied or LoadingRoom, moderation updates no longer
    // trigger a refresh.
    if (viewState != Lobby)
        return;
    if (const auto locked = room.lock())
        locked->GetStarts().UpdateRoomInformation();
}

void LobbyController::OnRoomModeChanged()
{
    if (const auto locked = room.lock()) {
        // The preview is refreshed for the new mode before QML hears of the change. The signal
        // goes out even when the room is gone.
        if (const auto settings = DeviceSettings())
            settings->RefreshCameraPreview(locked->GetDetails().GetRoomMode());
    }
    emit RoomModeChanged();
}

void LobbyController::requestEnterRoom()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    const auto access = locked->GetDetails().GetRoomAccess();
    // A locked room with no access object counts as not allowed, so the user goes on to the
    // request below.
    if (!locked->GetDetails().IsRoomLocked() || (access && access->UserCanJoinRoom())) {
        EnterRoom();
        return;
    }
    const auto moderation = locked->GetServices().GetModerationService();
    if (!moderation) {
        LOG(Corvanta::Logger::Warning, "LobbyController", "Moderation service not initialized");
        return;
    }
    // The flag goes up before the request is sent, because TakeHostAnswer discards any answer that
    // arrives while it is down.
    SetWaitingForAccess(true);
    using Corvanta::Backend::ModerationService;
    // A repeated request keeps one connection of each: one answer, one reaction.
    connect(moderation.get(), &ModerationService::DnDParticipantApproved, this,
            &LobbyController::OnParticipantApproved, Qt::UniqueConnection);
    connect(moderation.get(), &ModerationService::DnDParticipantDenied, this, &LobbyController::OnParticipantDenied,
            Qt::UniqueConnection);
    // Sent last, when both answer slots are connected, so that even a very quick answer is heard.
    moderation->DnDRequestAccess();
}

void LobbyController::EnterRoom()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    // Changing the state first also stops OnRoomUpdated from refreshing the room information while
    // the room connects.
    SetViewState(LoadingRoom);
    if (const auto settings = DeviceSettings())
        settings->activateSettingsAndTerminate();
    locked->Connect();
}

std::shared_ptr<LiveRoom> LobbyController::TakeHostAnswer(const std::string &profileId)
{
    // Without a pending request an approval or denial has no effect. OnIsRoomLockedChange depends
    // on this when a room is unlocked while nobody is waiting.
    if (!waitingForAccess)
        return nullptr;
    auto locked = room.lock();
    if (!locked) {
        SetWaitingForAccess(false);
        return nullptr;
    }
    // Answers for other participants arrive here too. While user "a" waits, an answer for "b"
    // returns null and leaves both the wait and the connections in place.
    if (profileId != locked->GetUserId())
        return nullptr;
    // This drops the room update connections along with the two answer connections. The waiting
    // flag is still set, and the caller has to clear it.
    DisconnectModeration(*locked);
    return locked;
}

void LobbyController::OnParticipantApproved(std::string profileId)
{
    const auto locked = TakeHostAnswer(profileId);
    if (!locked)
        return;
    locked->GetStarts().UpdateRoomInformation();
    // EnterRoom moves the view to LoadingRoom before the wait ends. In the other order QML would
    // briefly see the plain lobby with no request pending.
    EnterRoom();
    SetWaitingForAccess(false);
}

void LobbyController::OnParticipantDenied(std::string profileId)
{
    if (!TakeHostAnswer(profileId))
        return;
    SetViewState(AccessDenied);
    SetWaitingForAccess(false);
}

void LobbyController::OnIsRoomLockedChange()
{
    emit IsRoomLockedChanged();
    const auto locked = room.lock();
    // Unlocking the room counts as approval of the local user: passing the user's own id satisfies
    // the id check, and a pending request then proceeds to entry.
    if (locked && !locked->GetDetails().IsRoomLocked())
        OnParticipantApproved(locked->GetUserId());
}

void LobbyController::backToDashboard()
{
    if (const auto locked = room.lock()) {
        Corvanta::TelemetryService::Instance()->Track(
            Corvanta::Mixpanel::RoomLobbyLeftEvent(locked->GetRoomId(), locked->GetDetails().GetRoomName()));
    }
    initialized = false;
    if (const auto locked = room.lock()) {
        if (const auto settings = DeviceSettings())
            settings->terminate();
    }
    // Loading the dashboard replaces this view, so it comes last and no member is used after it.
    if (const auto window = mainWindow.lock())
        window->LoadDashboard();
}

void LobbyController::SetWaitingForAccess(bool waiting)
{
    waitingForAccess = waiting;
    emit IsWaitingForAccessChanged();
}

void LobbyController::DisconnectModeration(const LiveRoom &locked)
{
    // Null for signal and slot matches everything, so all connections from this service to the
    // lobby go at once.
    if (const auto moderation = locked.GetServices().GetModerationService())
        disconnect(moderation.get(), nullptr, this, nullptr);
}
