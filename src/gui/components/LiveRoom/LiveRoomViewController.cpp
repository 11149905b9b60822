/*
 * Creates the root item of a live room from one of two QML documents and passes later requests on
 * to the child controllers. CreateView sets the window and the room between the two phases of QML
 * creation, because completion needs both. The children are held in QPointers that stay null until
 * completion finds them, so the methods here check them and fall back to a default or do nothing.
 * The room and the window are held weakly and locked for each use.
 */
#include "LiveRoomViewController.h"

#include "components/HoverHandler/HoverHandlerController.h"
#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "components/ParticipantList/PanelOpening.h"
#include "components/ParticipantList/ParticipantListController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "components/ToolBar/ToolBarController.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"
#include "utils/WindowUtils.h"

#include <Corvanta/DisplayPowerManager.h>
#include <Corvanta/Logger.h>

#include <QQmlComponent>
#include <QQmlEngine>

namespace {

// Both documents must have a LiveRoomViewController as their root object, or CreateView discards
// what it created.
const QUrl LiveRoomDocument(QStringLiteral("qrc:/corvanta/gui/components/LiveRoom/LiveRoomView.qml"));
const QUrl StreamOnlyDocument(QStringLiteral("qrc:/corvanta/gui/components/LiveRoom/StreamOnlyView.qml"));

} // namespace

LiveRoomViewController::LiveRoomViewController(QQuickItem *parent) : QQuickItem(parent)
{
    Corvanta::DisplayPowerManager::Instance()->SetKeepDisplayAwake(true);
}

LiveRoomViewController::~LiveRoomViewController()
{
    // Late events from the room must find the view inert while its children go.
    isInitialized = false;
    Corvanta::DisplayPowerManager::Instance()->SetKeepDisplayAwake(false);
}

LiveRoomViewController *LiveRoomViewController::CreateView(std::weak_ptr<ViewContext> weakWindow)
{
    const auto window = weakWindow.lock();
    const auto scene = window ? window->GetSceneWindow() : nullptr;
    if (!scene)
        return nullptr;
    // The shared pointer keeps the engine alive until the view is complete.
    const auto engine = scene->GetQmlEngine().lock();
    if (!engine)
        return nullptr;
    const auto room = window->GetRoom().lock();
    if (!room)
        return nullptr;

    // The same room mode later decides which children completion insists on, so the document and
    // that check must agree.
    const bool streamOnly = room->GetDetails().GetRoomMode() == RoomMode::StreamOnly;
    const QUrl document = streamOnly ? StreamOnlyDocument : LiveRoomDocument;
    QQmlComponent component(engine.get(), document);
    if (component.isError())
        LOG(Corvanta::Logger::Error, "QML", "Error loading QML: %s", component.errorString().toUtf8().constData());
    // Also covers a component that is still loading: it has no error, but nothing can be created
    // from it yet.
    if (!component.isReady())
        return nullptr;

    // Creation is split so that componentComplete, which runs from completeCreate, already finds
    // the parent, the window and the room. With a single create call it would find both weak
    // pointers empty and leave the view uninitialized.
    QObject *created = component.beginCreate(engine->rootContext());
    auto *view = qobject_cast<LiveRoomViewController *>(created);
    if (!view) {
        // The object may be null here, when nothing was created, or of another type; deleting null
        // does nothing.
        delete created;
        return nullptr;
    }
    if (const auto root = scene->GetRootItem().lock()) {
        // The QObject parent owns the view, while the parent item places it in the visual scene;
        // neither call implies the other.
        view->setParent(root.get());
        view->setParentItem(root.get());
    }
    view->window = window;
    view->room = room;
    component.completeCreate();
    return view;
}

QString LiveRoomViewController::GetRoomName() const
{
    // The roomName property is CONSTANT, so a binding that once read an empty name gets no signal
    // to read it again.
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetDetails().GetRoomName()) : QString();
}

bool LiveRoomViewController::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        SendEventToNamedItems(HoverHandlerController::Roster(), this, QStringLiteral("hoverHandlerController"), event);
        break;
    default:
        break;
    }
    // Hover handlers only get a look at the event: the base class still handles it, and its result
    // alone is returned.
    return QQuickItem::event(event);
}

std::string LiveRoomViewController::GetActiveSpeaker() const
{
    return mainViewerLayoutController ? mainViewerLayoutController->GetActiveSpeaker() : std::string();
}

std::string LiveRoomViewController::GetPrimaryStream() const
{
    return mainViewerLayoutController ? mainViewerLayoutController->GetPrimaryStream() : std::string();
}

MainViewerLayout LiveRoomViewController::GetMainViewerLayout() const
{
    return mainViewerLayoutController ? mainViewerLayoutController->GetMainViewerLayout()
                                      : MainViewerLayout::ActiveSpeaker;
}

void LiveRoomViewController::SetMainViewerLayout(MainViewerLayout layout, const std::string &streamId)
{
    // The layout changes first; the detached window is closed even if there is no layout
    // controller.
    if (mainViewerLayoutController)
        mainViewerLayoutController->SetMainViewerLayout(layout, streamId);
    // Only the active-speaker layout has a strip that can be detached.
    if (layout != MainViewerLayout::ActiveSpeaker) {
        if (const auto locked = room.lock())
            locked->GetWindows().CloseThumbnailsWindow();
    }
}

void LiveRoomViewController::SetStreamLocked(const std::string &id, bool toggle)
{
    if (mainViewerLayoutController)
        mainViewerLayoutController->SetStreamLocked(id, toggle, true);
}

ThumbnailsController *LiveRoomViewController::GetThumbnailsController() const
{
    return thumbnailsController;
}

// Outside the active-speaker layout the tiles are the whole viewer: they can be neither hidden nor closed.
void LiveRoomViewController::SetThumbnailsHidden(bool hidden)
{
    // An unchanged value stops here, so showing tiles that are already shown does not take the
    // play bar out of full screen.
    if (!thumbnailsController || hidden == thumbnailsController->IsThumbnailsHidden())
        return;
    if (hidden && mainViewerLayoutController && !mainViewerLayoutController->IsActiveSpeakerLayout())
        return;
    thumbnailsController->SetIsThumbnailsHidden(hidden);
    if (!hidden)
        SetPlayBarFullScreen(false);
}

void LiveRoomViewController::SetThumbnailsClosed(bool closed)
{
    // Only closing can be refused; reopening is passed on in every layout.
    if (closed && mainViewerLayoutController && !mainViewerLayoutController->IsActiveSpeakerLayout())
        return;
    // Closed tiles are tiles that receive no frames. Closing passes false here, and
    // ConnectChildren turns the resulting canReceiveFramesChanged(false) back into "closed" for
    // the tool bar.
    if (thumbnailsController)
        thumbnailsController->SetCanReceiveFrames(!closed);
}

void LiveRoomViewController::SetPlayBarFullScreen(bool fullScreen)
{
    if (playBarController)
        playBarController->SetIsFullScreen(fullScreen);
}

void LiveRoomViewController::SetUnreadChatMessages(bool unread)
{
    // The tool bar takes a number, but this is a mere marker: 1 however many messages are unread,
    // 0 for none.
    if (toolBarController)
        toolBarController->SetUnreadChatMessages(unread ? 1 : 0);
}

void LiveRoomViewController::ToggleParticipantList()
{
    TogglePanelOpened(participantListController);
}

void LiveRoomViewController::SetParticipantListOpened(bool opened)
{
    SetPanelOpened(participantListController, opened);
}

void LiveRoomViewController::OnEnterTransitionStarted()
{
    // The connect steps hold the room's media back until the view fades in.
    if (const auto locked = room.lock()) {
        locked->SetRoomAudioDisabled(false);
        locked->SetRoomVideoDisabled(false);
    }
    // Comes after the media is released, and happens even if the room is already gone.
    setVisible(true);
}

// Has nothing to do, but must exist as a slot: componentComplete connects to it by name at run
// time.
void LiveRoomViewController::OnEnterTransitionEnded()
{
}

void LiveRoomViewController::OnActiveSpeakerChanged(std::string, std::string)
{
}
