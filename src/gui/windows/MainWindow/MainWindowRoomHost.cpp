/*
 * Connects a LiveRoom to the main window: it shows the lobby and the live-room view, and passes
 * the room's streams, notices and questions on to them. The room owns the host, which holds two
 * weak pointers to the window: hostWindow from construction, and window, which stays empty until
 * AttachWindow. Calls that go through window or a view do nothing, or return a neutral value,
 * while their target is absent. The lobby comes first, and ShowLiveRoomView arranges for its
 * removal.
 */
#include "MainWindowRoomHost.h"

#include "LobbyCover.h"
#include "MainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/LobbyView/LobbyController.h"
#include "components/ModalDialogs/RemoteControlDialogController.h"
#include "components/PushToTalkWarning/PushToTalkHandler.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "modules/Renderer/QmlScene.h"
#include "room/LiveRoom.h"
#include "room/StreamsOrderingHandler.h"
#include "services/AppServices.h"
#include "services/Toast.h"
#include "utils/ThreadHandOff.h"

// ShowToast casts one enum to the other by number, so a reordered value stops the build here
// instead of showing the wrong kind of toast.
static_assert(static_cast<int>(RoomToastKind::Error) == static_cast<int>(Toast::Type::Error) &&
              static_cast<int>(RoomToastKind::Warning) == static_cast<int>(Toast::Type::Warning) &&
              static_cast<int>(RoomToastKind::Success) == static_cast<int>(Toast::Type::Success) &&
              static_cast<int>(RoomToastKind::Info) == static_cast<int>(Toast::Type::Info));

// Only hostWindow is set from the argument; window is left for AttachWindow. The reference to the
// room holds because the room owns this host.
MainWindowRoomHost::MainWindowRoomHost(std::weak_ptr<MainWindow> windowToHost, LiveRoom &hostedRoom)
    : hostWindow(std::move(windowToHost)), room(hostedRoom)
{
}

// The held windows, overlays and dialogs are shared with nobody: they go with the host.
MainWindowRoomHost::~MainWindowRoomHost() = default;

MainWindowRoomHost &MainWindowRoomHost::Install(std::weak_ptr<MainWindow> window, LiveRoom &room)
{
    // The reference is taken before the move: only ownership passes to the room, the object stays
    // where it is.
    auto host = std::make_unique<MainWindowRoomHost>(std::move(window), room);
    auto &installed = *host;
    room.SetViewHost(std::move(host));
    return installed;
}

MainWindowRoomHost *MainWindowRoomHost::Of(const LiveRoom &room)
{
    // Null when the room's view host is of another type, so callers have to check.
    return dynamic_cast<MainWindowRoomHost *>(&room.GetViewHost());
}

std::shared_ptr<LiveRoom> MainWindowRoomHost::SharedRoom() const
{
    // Works only while a shared_ptr already owns the room, which is why the host is installed
    // after the room is constructed and not from its constructor.
    return std::static_pointer_cast<LiveRoom>(room.shared_from_this());
}

LobbyController *MainWindowRoomHost::GetLobbyController() const
{
    return lobbyController;
}

LiveRoomViewController *MainWindowRoomHost::GetLiveRoomViewController() const
{
    return liveRoomViewController;
}

void MainWindowRoomHost::AttachWindow()
{
    // From here on toasts, dialogs and views reach the window. The dialogs refer to this same
    // member and so follow without being told.
    window = hostWindow;
}

bool MainWindowRoomHost::ShowLobby()
{
    // Through the room: the lobby's view may outlive this host by a turn of the event loop.
    const std::weak_ptr<LiveRoom> ownRoom = SharedRoom();
    // The settings are looked up at each call and not captured, because Replace puts a new
    // controller in place while the lobby is shown. The weak pointer keeps the lobby from
    // prolonging the room's life.
    lobbyController = LobbyController::CreateView(window, [ownRoom] {
        const auto locked = ownRoom.lock();
        const auto *host = locked ? Of(*locked) : nullptr;
        return host ? host->GetMainDeviceSettingsController() : nullptr;
    });
    if (!lobbyController)
        return false;
    lobbyController->SetStreamRoom();
    // Captures a copy of the weak window pointer and not this, so the callback does not depend on
    // the host still being there.
    CoverLobbyWhileItWaits(*lobbyController, [shownIn = window](bool cover) {
        if (const auto shown = shownIn.lock())
            shown->SetLoadingIndicatorVisible(cover);
    });
    return true;
}

void MainWindowRoomHost::SetLobbyLoadingRoom()
{
    if (lobbyController)
        lobbyController->SetViewState(LobbyController::LoadingRoom);
}

void MainWindowRoomHost::RequestEnterFromLobby()
{
    if (lobbyController)
        lobbyController->requestEnterRoom();
}

void MainWindowRoomHost::UnloadLobbyView()
{
    RemoveViewItem(lobbyController);
}

void MainWindowRoomHost::LoadLiveRoomView()
{
    // The window is asked to change its view; making the live-room view itself is left to
    // ShowLiveRoomView.
    if (const auto shown = window.lock())
        shown->LoadLiveRoomView();
}

bool MainWindowRoomHost::ShowLiveRoomView()
{
    liveRoomViewController = LiveRoomViewController::CreateView(window);
    // Follows the creation because it needs both views: the lobby stays until the new one is
    // shown, so no empty window comes between them.
    RemoveLobbyOnceShown(lobbyController, liveRoomViewController);
    return liveRoomViewController != nullptr;
}

void MainWindowRoomHost::FollowVisibleThumbnails(const std::shared_ptr<StreamsOrderingHandler> &ordering)
{
    // Needs the view to exist already, and the connection belongs to this one view: after a new
    // ShowLiveRoomView it has to be made again. It ends when either object is destroyed.
    if (liveRoomViewController && ordering)
        QObject::connect(liveRoomViewController, &LiveRoomViewController::visibleThumbnailsCountChanged,
                         ordering.get(), &StreamsOrderingHandler::VisibleThumbnailsCountChanged);
}

void MainWindowRoomHost::UnloadLiveRoomView()
{
    RemoveViewItem(liveRoomViewController);
}

bool MainWindowRoomHost::IsGridThumbnailsLayout() const
{
    // Without a view or its thumbnails controller the answer is false, the same as for a layout
    // other than the grid.
    auto *thumbnails = liveRoomViewController ? liveRoomViewController->GetThumbnailsController() : nullptr;
    return thumbnails && thumbnails->GetThumbnailsLayout() == ThumbnailsController::Grid;
}

std::string MainWindowRoomHost::GetActiveSpeaker() const
{
    // An empty string also stands for having no live-room view.
    return liveRoomViewController ? liveRoomViewController->GetActiveSpeaker() : std::string();
}

std::string MainWindowRoomHost::GetPrimaryStream() const
{
    return liveRoomViewController ? liveRoomViewController->GetPrimaryStream() : std::string();
}

void MainWindowRoomHost::AddStreamToView(const std::shared_ptr<StreamItem> &stream)
{
    // A stream that arrives while there is no view is not kept here for later; whoever shows the
    // view has to add it then.
    if (liveRoomViewController)
        liveRoomViewController->OnStreamAdded(stream);
}

void MainWindowRoomHost::RemoveStreamFromView(const std::string &id)
{
    if (liveRoomViewController)
        liveRoomViewController->OnStreamRemoved(id);
}

void MainWindowRoomHost::SetStreamLocked(const std::string &id, bool toggle)
{
    if (liveRoomViewController)
        liveRoomViewController->SetStreamLocked(id, toggle);
}

void MainWindowRoomHost::ShowRecordingNotice(int status)
{
    if (liveRoomViewController)
        liveRoomViewController->ShowRecordingNotice(status);
}

void MainWindowRoomHost::ToggleParticipantList()
{
    if (liveRoomViewController)
        liveRoomViewController->ToggleParticipantList();
}

void MainWindowRoomHost::SetParticipantListOpened(bool opened)
{
    if (liveRoomViewController)
        liveRoomViewController->SetParticipantListOpened(opened);
}

void MainWindowRoomHost::ShowToast(RoomToastKind kind, const std::string &heading, const std::string &message)
{
    // A toast raised before AttachWindow is dropped, unlike a connection failure, which goes
    // through hostWindow.
    if (const auto shown = window.lock())
        shown->ShowToast(ToastRequest{static_cast<Toast::Type>(kind), heading, message, false}, false);
}

// A room that fails before it entered the window (its key or access refused) is the window's to hear
// of all the same: a recorder ends, and an interactive window moves on instead of waiting for it.
void MainWindowRoomHost::ReportConnectionFailed(int roomKind, const std::string &reason)
{
    if (const auto shown = hostWindow.lock())
        shown->OnRoomConnectionFailed(roomKind, reason);
}

void MainWindowRoomHost::ShowKickedFromRoom(const std::string &roomName)
{
    if (const auto shown = window.lock())
        shown->ShowKickedFromRoomModal(roomName);
}

void MainWindowRoomHost::ShowRoomSessionEnded()
{
    if (const auto shown = window.lock())
        shown->ShowRoomSessionEndedModal();
}

void MainWindowRoomHost::AskControlPermission(const std::string &participantName, std::function<void(bool)> answer)
{
    // Without an attached window the answer is never called, so the caller must not count on a
    // reply. The lock also keeps the window alive while its dialog controller is used.
    const auto asking = window.lock();
    if (!asking)
        return;
    auto *dialogs = asking->GetRemoteControlDialogController();
    // Nobody can be asked: the request stays unanswered, as it does when the dialog is cancelled.
    if (!dialogs)
        return;
    // The answer comes from the dialog's buttons; it is given on the dialog's thread, and not at all once
    // the dialog is gone, as for a cancelled one.
    ThenOnThreadOf(dialogs, dialogs->RequestPermission(participantName),
                   [answer = std::move(answer)](bool granted) { answer(granted); });
}

void MainWindowRoomHost::ShowSupportChat(const std::string &roomName, const std::string &roomHash)
{
    const auto shown = window.lock();
    // The services are asked for only when the window is there, and may be null themselves; in
    // both cases no chat opens.
    if (auto *app = shown ? shown->GetAppServices() : nullptr)
        app->ShowSupportChatWindow(roomName, roomHash);
}

void MainWindowRoomHost::SetWindowFullScreen(bool on)
{
    if (const auto shown = window.lock())
        shown->SetFullScreen(on);
}

void MainWindowRoomHost::CreatePushToTalkHandler()
{
    // On a second call the new handler is built before the assignment destroys the old one, so
    // both exist for a moment.
    pushToTalkHandler = std::make_unique<PushToTalkHandler>(window);
}

void MainWindowRoomHost::SetPushToTalkStream(const std::shared_ptr<StreamItem> &stream)
{
    // Without a handler the stream is dropped and not remembered, so CreatePushToTalkHandler has
    // to come first; the same holds for the key.
    if (pushToTalkHandler)
        pushToTalkHandler->SetMainDeviceStream(stream);
}

void MainWindowRoomHost::SetPushToTalkKey(const std::string &keyText)
{
    if (pushToTalkHandler)
        pushToTalkHandler->SetPushToTalkKey(keyText);
}

void MainWindowRoomHost::ReleasePushToTalkHandler()
{
    // May be repeated; streams and keys set afterwards are ignored until a new handler is made.
    pushToTalkHandler.reset();
}

void MainWindowRoomHost::ReplaceDeviceSettings(bool modalLayout,
                                               std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings)
{
    // Lobby and dialog share this one holder, so a replacement for either changes what
    // GetMainDeviceSettingsController gives the other.
    deviceSettings.Replace(modalLayout, audioPlaybackSettings);
}

void MainWindowRoomHost::ReleaseDeviceSettings()
{
    deviceSettings.Release();
}

void MainWindowRoomHost::HandleDeviceSettingsPreviewFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    // Frames come on the core's threads, so this touches nothing but deviceSettings, which has its
    // own lock; the window and view pointers here have none.
    deviceSettings.HandlePreviewFrame(frame);
}
