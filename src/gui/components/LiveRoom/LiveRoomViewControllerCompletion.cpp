/*
 * Completes the view once QML has built its children. componentComplete binds the children to the
 * window and the room, and goes on only if those the room needs are all there; it then replays the
 * existing streams, connects the signals, announces the current layout state and applies the
 * starting layout. That order matters: the announcements reach nobody before the connections
 * exist, and the later steps use the children without null checks. Many connections are queued, so
 * their handlers run only after completion has returned to the event loop.
 */
#include "LiveRoomViewController.h"

#include "assetlibrary/DAMIntegrationService.h"
#include "assetlibrary/RegisterDAMImageProviders.h"
#include "components/ActiveSpeakerWrapper/ActiveSpeakerWrapperController.h"
#include "components/Chat/ChatSidePanelController.h"
#include "components/DAMSidePanel/DAMSidePanelController.h"
#include "components/DoNotDisturb/WaitingParticipantListController.h"
#include "components/DrawSidePanel/DrawSidePanelController.h"
#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "components/ParticipantList/ParticipantListController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/StreamModals/MainDeviceSettings/SpeakerLossNotice.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "components/ToastNotifications/RemoteAppLoadingToast.h"
#include "components/ToolBar/ToolBarController.h"
#include "components/TopMenu/TopMenuController.h"
#include "components/Watermark/WatermarkOverlayController.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "room/StreamsOrderingHandler.h"
#include "room/ViewContext.h"

#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include "SettingsKeys.h"

#include <QQmlEngine>

namespace {

// Searches the whole tree below the view for an object with both this objectName and this type; a
// mismatch in either gives null. Renaming an object in QML therefore compiles and shows up only
// here.
template <typename T>
T *FindChild(const QObject *view, const char *name)
{
    return view->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

void LiveRoomViewController::componentComplete()
{
    const auto lockedWindow = window.lock();
    const auto lockedRoom = room.lock();
    const auto scene = lockedWindow ? lockedWindow->GetSceneWindow() : nullptr;
    const auto engine = scene ? scene->GetQmlEngine().lock() : nullptr;
    // If the window, the room, the engine or a required child is missing, the view stays
    // uninitialized and none of the steps below run, though some children may already be bound.
    if (lockedWindow && lockedRoom && engine && BindChildren(lockedWindow, lockedRoom)) {
        isInitialized = true;
        RemoteAppLoadingToast::Instance()->window = scene;
        // Streams that joined before the view existed are added here as if they had just arrived.
        for (const auto &stream : lockedRoom->GetStreams())
            OnStreamAdded(stream);
        // Must precede the two emits below, which would otherwise be lost.
        ConnectChildren(lockedRoom);
        // The queued handlers set the view up for the state the layout already has.
        emit mainViewerLayoutController->PrimaryStreamChanged(mainViewerLayoutController->GetPrimaryStream(), {});
        // Being queued, the handlers of both signals run after ApplyInitialLayout. The primary
        // stream takes two turns of the event loop, from the layout to the room and from the room
        // to the view.
        emit mainViewerLayoutController->isActiveSpeakerLayoutChanged(
            mainViewerLayoutController->IsActiveSpeakerLayout());
        ApplyInitialLayout(*lockedRoom);
        // The transition is optional. It is known only as a QObject, so its signals are connected
        // by name, and a misspelt name fails with a run-time warning instead of a compile error.
        enterTransition = FindChild<QObject>(this, "enterTransition");
        if (enterTransition) {
            connect(enterTransition, SIGNAL(animationStarted()), this, SLOT(OnEnterTransitionStarted()));
            connect(enterTransition, SIGNAL(animationEnded()), this, SLOT(OnEnterTransitionEnded()));
        }
        connect(thumbnailsController, &ThumbnailsController::visibleThumbnailsCountChanged, this,
                &LiveRoomViewController::visibleThumbnailsCountChanged);
    }
    // The base class must be told of completion in every case, even when binding failed.
    QQuickItem::componentComplete();
}

// Binds each child that is found and skips the others, so one missing child does not stop the rest
// from being set up; the verdict comes only at the end. The order matters where one child is
// handed to another.
bool LiveRoomViewController::BindChildren(const std::shared_ptr<ViewContext> &lockedWindow,
                                          const std::shared_ptr<LiveRoom> &lockedRoom)
{
    const std::weak_ptr<StreamRoom> weakRoom = lockedRoom;
    const auto ordering = lockedRoom->GetServices().GetStreamsOrderingHandler();

    topMenuController = FindChild<TopMenuController>(this, "topMenuController");
    if (topMenuController)
        topMenuController->SetStreamRoom(lockedRoom);

    toolBarController = FindChild<ToolBarController>(this, "toolBarController");
    if (toolBarController) {
        toolBarController->SetMainWindow(lockedWindow);
        toolBarController->SetStreamRoom(lockedRoom);
    }
    // The callback holds the window weakly, so a notice that comes after the window has gone shows
    // nothing instead of keeping it alive.
    new SpeakerLossNotice(*Corvanta::Stream::AudioPlaybackDeviceManager::Instance(),
                          [context = window](const ToastRequest &request) {
                              if (const auto shown = context.lock())
                                  shown->ShowToast(request, false);
                          },
                          this);

    playBarController = FindChild<PlayBarController>(this, "playBarController");
    if (playBarController) {
        playBarController->SetWindow(lockedWindow->GetSceneWindow().get());
        playBarController->SetStreamRoom(weakRoom);
        // Queued, so the handler runs after the play bar has finished the change that emitted the
        // signal.
        connect(playBarController, &PlayBarController::FullScreenChanged, this,
                &LiveRoomViewController::HandlePlayBarFullScreen, Qt::QueuedConnection);
    }

    thumbnailsController = FindChild<ThumbnailsController>(this, "thumbnailsController");
    if (thumbnailsController) {
        thumbnailsController->SetWindow(lockedWindow->GetSceneWindow().get());
        thumbnailsController->SetViewContext(lockedWindow);
        thumbnailsController->SetStreamRoom(weakRoom);
        thumbnailsController->SetStreamsOrderingHandler(ordering);
    }

    // Sets the panel pointers that HasRequiredChildren checks at the end.
    BindPanels(lockedWindow, lockedRoom);

    activeSpeakerWrapper = FindChild<ActiveSpeakerWrapperController>(this, "activeSpeakerWrapper");
    if (activeSpeakerWrapper)
        activeSpeakerWrapper->SetMainDeviceStateController(lockedRoom);

    activeSpeakerDrawingsCanvas = FindChild<DrawingsCanvasController>(this, "activeSpeakerDrawingsCanvas");

    drawSidePanelController = FindChild<DrawSidePanelController>(this, "drawSidePanelController");
    if (drawSidePanelController)
        drawSidePanelController->SetStreamRoom(lockedRoom);

    watermarkOverlayController = FindChild<WatermarkOverlayController>(this, "watermarkOverlayController");
    if (watermarkOverlayController) {
        watermarkOverlayController->SetStreamRoom(lockedRoom);
        // Gives the overlay the stream that is primary now; a change signal would only tell it
        // about later ones.
        watermarkOverlayController->SetStream(lockedRoom->GetStream(lockedRoom->GetPrimaryStream()));
    }

    recordingWarningPopup = FindChild<QQuickItem>(this, "recordingWarningPopup");
    mainViewerLayoutController = FindChild<MainViewerLayoutController>(this, "mainViewerLayoutController");
    if (mainViewerLayoutController) {
        mainViewerLayoutController->SetStreamRoom(lockedRoom, lockedWindow->GetVideoRoom());
        // Relies on the tool bar having been looked up above: moved before that lookup, this would
        // find null and leave the tool bar without a layout controller.
        if (toolBarController)
            toolBarController->SetMainViewerLayoutController(mainViewerLayoutController);
        if (ordering)
            ordering->SetMainViewerLayoutController(mainViewerLayoutController);
    }

    const auto access = lockedRoom->GetDetails().GetRoomAccess();
    // A room without access details counts as one without DAM. BindPanels uses the same condition
    // to look for the DAM panel, so the panel is demanded only where it was searched for.
    const bool damRequired = access && access->IsRoomDamEnabled();
    return HasRequiredChildren(lockedRoom->GetDetails().GetRoomMode() == RoomMode::StreamOnly, damRequired);
}

// The panels of the full live-room view; the stream-only view has none of them.
void LiveRoomViewController::BindPanels(const std::shared_ptr<ViewContext> &lockedWindow,
                                        const std::shared_ptr<LiveRoom> &lockedRoom)
{
    const auto ordering = lockedRoom->GetServices().GetStreamsOrderingHandler();
    participantListController = FindChild<ParticipantListController>(this, "participantListController");
    if (participantListController) {
        participantListController->InitializeColumns(lockedRoom);
        participantListController->SetWindow(lockedWindow->GetSceneWindow());
        participantListController->SetViewContext(lockedWindow);
        participantListController->SetStreamsOrderingHandler(ordering);
    }

    waitingParticipantNotifications =
        FindChild<WaitingParticipantListController>(this, "waitingParticipantNotifications");
    if (waitingParticipantNotifications) {
        waitingParticipantNotifications->SetStreamRoom(lockedRoom);
        // With the view as context object, the connection ends when the view is destroyed, so the
        // captured pointer is not used after that.
        connect(waitingParticipantNotifications, &WaitingParticipantListController::OpenParticipantList, this,
                [this] { SetParticipantListOpened(true); });
    }

    chatSidePanelController = FindChild<ChatSidePanelController>(this, "chatSidePanelController");
    if (chatSidePanelController) {
        chatSidePanelController->SetStreamRoom(lockedRoom);
        // The service may be absent, in which case the panel works without the unread marker. An
        // update that counts as unread sets the marker while the panel is closed; the same update
        // with the panel open gives false and leaves it clear. The panel is checked again inside
        // because it can go before the view does.
        if (const auto chat = lockedRoom->GetServices().GetChatService())
            connect(chat.get(), &Corvanta::Backend::ChatService::ChatsUpdated, this,
                    [this](const std::vector<Corvanta::Backend::ChatMessageEntity> &, bool,
                           const Corvanta::Backend::PageEntity &, bool countsAsUnread) {
                        SetUnreadChatMessages(countsAsUnread && chatSidePanelController
                                              && !chatSidePanelController->GetOpened());
                    });
        // Opening or closing the chat means its messages have been seen.
        connect(chatSidePanelController, &ChatSidePanelController::OpenedChanged, this,
                [this] { SetUnreadChatMessages(false); });
    }

    const auto access = lockedRoom->GetDetails().GetRoomAccess();
    if (access && access->IsRoomDamEnabled()) {
        damSidePanelController = FindChild<DAMSidePanelController>(this, "damSidePanelController");
        if (damSidePanelController) {
            damSidePanelController->SetStreamRoom(lockedRoom);
            // The second argument tells the two services apart: 0 for the first and 1 for the
            // second, in the same order as the list registered below.
            damSidePanelController->SetIntegrationService(lockedRoom->GetServices().GetBoxIntegrationService(), 0);
            damSidePanelController->SetIntegrationService(lockedRoom->GetServices().GetFrameIOIntegrationService(), 1);
        }
        const RoomServiceSet &roomServices = lockedRoom->GetServices();
        // Done for each room with DAM enabled, whether or not the panel was found, and on the
        // engine that created this view.
        Corvanta::RegisterDAMImageProviders(
            qmlEngine(this), {roomServices.GetBoxIntegrationService(), roomServices.GetFrameIOIntegrationService()});
    }
}

// Seven children are needed by both documents, and a stream-only view needs no more. The chat
// panel is not on either list: a view without it still initializes, which is why its users check
// for null.
bool LiveRoomViewController::HasRequiredChildren(bool streamOnly, bool damRequired) const
{
    const bool common = toolBarController && topMenuController && playBarController && activeSpeakerWrapper
                        && thumbnailsController && mainViewerLayoutController && recordingWarningPopup;
    if (!common || streamOnly)
        return common;
    // The DAM panel matters only if the room asks for it: with damRequired false the last term is
    // true even though the pointer is null, with damRequired true a null pointer fails the check.
    return activeSpeakerDrawingsCanvas && drawSidePanelController && participantListController
           && waitingParticipantNotifications && watermarkOverlayController
           && (!damRequired || damSidePanelController);
}

// Precondition: HasRequiredChildren has passed, since the children are used unchecked here.
// Connecting to the raw room pointer does not keep the room alive; Qt drops the connections when
// either end is destroyed.
void LiveRoomViewController::ConnectChildren(const std::shared_ptr<LiveRoom> &lockedRoom)
{
    // The lambda captures its own guarded pointer instead of the view, so it depends only on the
    // tool bar.
    const QPointer<ToolBarController> toolBar = toolBarController;
    connect(thumbnailsController, &ThumbnailsController::canReceiveFramesChanged, toolBarController,
            [toolBar](bool canReceive) {
                if (toolBar)
                    toolBar->SetIsThumbnailsClosed(!canReceive);
            });
    connect(thumbnailsController, &ThumbnailsController::thumbnailsHiddenChanged, toolBarController,
            &ToolBarController::SetIsThumbnailsHidden, Qt::QueuedConnection);
    connect(mainViewerLayoutController, &MainViewerLayoutController::ActiveSpeakerChanged, lockedRoom.get(),
            &StreamRoom::ActiveSpeakerChanged, Qt::QueuedConnection);
    connect(mainViewerLayoutController, &MainViewerLayoutController::ActiveSpeakerChanged, this,
            &LiveRoomViewController::OnActiveSpeakerChanged, Qt::QueuedConnection);
    // Primary stream changes take a detour: the layout tells the room, and the view listens to the
    // room's signal below. Connecting the view to the layout as well would run its handler twice
    // for one change. Active speaker changes go to the room and the view side by side.
    connect(mainViewerLayoutController, &MainViewerLayoutController::PrimaryStreamChanged, lockedRoom.get(),
            &StreamRoom::PrimaryStreamChanged, Qt::QueuedConnection);
    connect(lockedRoom.get(), &StreamRoom::PrimaryStreamChanged, this, &LiveRoomViewController::OnPrimaryStreamChanged,
            Qt::QueuedConnection);
    connect(mainViewerLayoutController, &MainViewerLayoutController::isActiveSpeakerLayoutChanged, this,
            &LiveRoomViewController::OnActiveSpeakerLayoutChanged, Qt::QueuedConnection);
    // The manager may be absent. No connection type is given, so the handler runs at once when the
    // signal comes from the view's own thread, unlike the queued ones above.
    if (const auto metadata = lockedRoom->GetServices().GetVideoFrameMetadataManager())
        connect(metadata.get(), &Corvanta::VideoFrameMetadataManager::MetadataUpdateRequested, this,
                &LiveRoomViewController::OnMetadataUpdateRequested);
}

// Picks the first layout and thumbnail limit from the room mode. It calls the layout controller
// directly instead of the view's SetMainViewerLayout, because only the controller takes an origin.
void LiveRoomViewController::ApplyInitialLayout(const LiveRoom &lockedRoom)
{
    // The layouts a stream-only or a recording room imposes are not the user's choice: they are not
    // kept in the settings.
    using Origin = MainViewerLayoutController::Origin;
    switch (lockedRoom.GetDetails().GetRoomMode()) {
    case RoomMode::StreamOnly:
        mainViewerLayoutController->SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {}, Origin::Room);
        mainViewerLayoutController->SetMaxThumbnailsCount(0, Origin::Room);
        break;
    case RoomMode::Recording: {
        const RoomOptions options = lockedRoom.GetDetails().GetRoomOptions();
        // For a recording, 2 gives the active speaker with tiles, 3 the active speaker alone, and
        // any other value, such as 0 or 1, the grid.
        switch (options.layout) {
        case 2:
            mainViewerLayoutController->SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {}, Origin::Room);
            break;
        case 3:
            // The layout must come first: SetThumbnailsHidden and SetThumbnailsClosed refuse to
            // act outside the active-speaker layout, so in the reverse order the tiles could stay
            // visible.
            mainViewerLayoutController->SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {}, Origin::Room);
            SetThumbnailsHidden(true);
            SetThumbnailsClosed(true);
            break;
        default:
            mainViewerLayoutController->SetMainViewerLayout(MainViewerLayout::Grid, {}, Origin::Room);
            break;
        }
        // Applies to all the recording layouts above, including the one whose tiles are hidden.
        mainViewerLayoutController->SetMaxThumbnailsCount(options.maxVisibleStreams, Origin::Room);
        break;
    }
    default:
        // Other rooms start from the stored settings, with 0 as the fallback for both values. No
        // origin is passed, which sets these calls apart from the ones imposed by the room.
        mainViewerLayoutController->SetMainViewerLayout(
            static_cast<MainViewerLayout>(
                Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::LayoutThumbnailsMode, 0)),
            {});
        mainViewerLayoutController->SetMaxThumbnailsCount(
            Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::LayoutMaxThumbnailsCount, 0));
        break;
    }
}
