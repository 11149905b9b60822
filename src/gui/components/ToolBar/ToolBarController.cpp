/*
 * Connects the tool bar's QML properties and commands to the room, the window and the layout
 * controller, which are handed in after construction and may be absent at any call. Values come
 * from those objects when asked, with a fallback if one is missing, and their change signals are
 * passed on as this object's own. A timer started in the constructor drives the parts that are
 * polled: it refreshes the capture flags, emits the signal of each flag that flipped, and polls
 * the editing integrations. A change in detection comes back through a signal to the slot that has
 * it shown.
 */
#include "ToolBarController.h"

#include "AssetLibraryLinks.h"
#include "RoomLeftEvent.h"
#include "ToolBarToast.h"
#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "room/LiveRoom.h"
#include "room/MainDeviceStateController.h"
#include "room/RoomAccess.h"
#include "room/SavedRoom.h"
#include "room/StreamItem.h"
#include "room/ViewContext.h"

#include <Corvanta/DAMIntegrationType.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QTimerEvent>

#include <iterator>

using Corvanta::StreamType;

namespace {

// The change signal of each capture flag, in the order of the kinds.
constexpr void (ToolBarController::*CaptureSignals[])() = {
    &ToolBarController::IsCapturingScreenShareChanged, &ToolBarController::IsCapturingDeviceChanged,
    &ToolBarController::IsCapturingFileChanged,        &ToolBarController::IsCapturingNDIChanged,
    &ToolBarController::IsCapturingDeckLinkChanged,    &ToolBarController::IsCapturingURLChanged,
    &ToolBarController::IsCapturingElgatoChanged,      &ToolBarController::IsCapturingLodestarChanged,
    &ToolBarController::IsCapturingBoxChanged,         &ToolBarController::IsCapturingFrameIOChanged,
    &ToolBarController::IsCapturingStreamChanged,
};
// The poll callback indexes the table above by kind, so a kind without an entry would read past
// its end. The check catches a wrong count, 11 at present, but not two entries in the wrong order.
static_assert(std::size(CaptureSignals) == static_cast<std::size_t>(CaptureKind::Any) + 1);

} // namespace

ToolBarController::ToolBarController(QObject *parent) : QObject(parent)
{
    timerId = startTimer(PollIntervalMs, Qt::CoarseTimer);
    // Type 0 is DaVinci Resolve, and whatever else arrives is announced as Autodesk Flame, so a
    // third type would need a branch of its own.
    connect(&integrations, &ToolBarIntegrations::DetectionChanged, this, [this](int type) {
        if (type == 0)
            emit IsDaVinciResolveEnabledChanged();
        else
            emit IsAutodeskFlameEnabledChanged();
    });
    connect(&appShare, &RemoteWebAppShare::CanStartChanged, this, &ToolBarController::CanStartRemoteAppChanged);
}

ToolBarController::~ToolBarController()
{
    if (timerId != -1)
        killTimer(timerId);
    timerId = -1;
    // The room and its details are separate senders, so each needs its own disconnect; with the
    // room gone neither can be reached.
    if (const auto locked = room.lock()) {
        disconnect(locked.get(), nullptr, this, nullptr);
        disconnect(&locked->GetDetails(), nullptr, this, nullptr);
    }
}

void ToolBarController::SetMainWindow(std::weak_ptr<ViewContext> value)
{
    window = std::move(value);
    if (const auto locked = window.lock()) {
        locked->OnFullScreenChanged(this, [this] { emit FullScreenChanged(); });
        // The window's state may differ from what the bar has read so far, so its bindings are
        // told to read it again.
        emit FullScreenChanged();
    }
}

void ToolBarController::SetStreamRoom(std::weak_ptr<LiveRoom> value)
{
    room = std::move(value);
    const auto locked = room.lock();
    if (!locked)
        return;
    connect(&locked->GetDetails(), &RoomDetails::RoomAccessChanged, this, &ToolBarController::RoomAccessChanged);
    connect(locked.get(), &StreamRoom::WaitingParticipantListChanged, this,
            &ToolBarController::WaitingParticipantListChanged);
    connect(&locked->GetDetails(), &RoomDetails::IsRoomLockedChanged, this, &ToolBarController::IsRoomLockedChanged);
    connect(&locked->GetDetails(), &RoomDetails::RoomModeChanged, this, &ToolBarController::RoomModeChanged);
    // Detection signals loop back to this object: type 0 or 1 goes on to ToolBarIntegrations, and
    // that link exists only once a room has been set.
    connect(this, &ToolBarController::IsDaVinciResolveEnabledChanged, this,
            [this] { OnIsIntegrationEnabledChanged(0); });
    connect(this, &ToolBarController::IsAutodeskFlameEnabledChanged, this,
            [this] { OnIsIntegrationEnabledChanged(1); });
    // Bindings read a property again only when its signal fires, so binding a room has to raise
    // these itself; room is already assigned, and the getters answer from it.
    emit RoomModeChanged();
    emit RoomAccessChanged();
    emit IsRoomLockedChanged();
    emit WaitingParticipantListChanged();
    emit MainDeviceStateControllerChanged();
}

void ToolBarController::SetMainViewerLayoutController(MainViewerLayoutController *controller)
{
    layoutController = controller;
    if (!controller)
        return;
    connect(controller, &MainViewerLayoutController::mainViewerLayoutChanged, this,
            &ToolBarController::SelectedLayoutChanged);
    connect(controller, &MainViewerLayoutController::maxThumbnailsCountChanged, this,
            &ToolBarController::maxThumbnailsCountChanged);
    // Prompts the bars to take over the layout the controller already has, which may not be the
    // AutoAdjusted reported without one.
    emit SelectedLayoutChanged(static_cast<int>(controller->GetMainViewerLayout()));
}

void ToolBarController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    // Shared pointers compare by the object they point to, so a different item with equal contents
    // still counts as a change.
    if (value == stream)
        return;
    stream = value;
    emit StreamChanged();
}

void ToolBarController::SetUnreadChatMessages(int n)
{
    // With 3 unread, writing 2 makes 5 and writing 0 makes 0; a binding that writes back what it
    // reads would therefore double the count.
    unreadChatMessages = n == 0 ? 0 : unreadChatMessages + n;
    emit UnreadChatMessagesChanged();
}

void ToolBarController::SetIsThumbnailsClosed(bool value)
{
    if (value == thumbnailsClosed)
        return;
    thumbnailsClosed = value;
    emit IsThumbnailsClosedChanged();
}

void ToolBarController::SetIsThumbnailsHidden(bool value)
{
    if (value == thumbnailsHidden)
        return;
    thumbnailsHidden = value;
    emit IsThumbnailsHiddenChanged();
}

RoomAccess *ToolBarController::GetRoomAccess() const
{
    const auto locked = room.lock();
    return locked ? locked->GetDetails().GetRoomAccess().get() : nullptr;
}

bool ToolBarController::IsRoomLocked() const
{
    const auto locked = room.lock();
    return locked && locked->GetDetails().IsRoomLocked();
}

void ToolBarController::SetRoomLocked(bool value)
{
    // No signal is raised here: the bar follows RoomDetails::IsRoomLockedChanged, connected in
    // SetStreamRoom.
    if (const auto locked = room.lock())
        locked->GetModeration().SetRoomLocked(value);
}

int ToolBarController::GetRoomMode() const
{
    const auto locked = room.lock();
    return static_cast<int>(locked ? locked->GetDetails().GetRoomMode() : RoomMode::Conference);
}

int ToolBarController::GetSelectedLayout() const
{
    return static_cast<int>(layoutController ? layoutController->GetMainViewerLayout()
                                             : MainViewerLayout::AutoAdjusted);
}

void ToolBarController::SetSelectedLayout(int value)
{
    const auto layout = static_cast<MainViewerLayout>(value);
    if (layoutController)
        layoutController->SetMainViewerLayout(layout, {});
    // Only the active-speaker layout leaves a detached thumbnail strip where it is.
    if (layout != MainViewerLayout::ActiveSpeaker)
        if (const auto locked = room.lock())
            locked->GetWindows().AttachThumbnails();
}

MainDeviceStateController *ToolBarController::GetMainDeviceStateController() const
{
    const auto locked = room.lock();
    return locked ? locked->GetMainDeviceStateController().get() : nullptr;
}

bool ToolBarController::IsAdminMenuAvailable() const
{
    const RoomAccess *access = GetRoomAccess();
    // One of the three permissions is enough; the property is read again on RoomAccessChanged.
    return access && (access->UserCanMuteAll() || access->UserCanEnableDnD() || access->UserCanEndSession());
}

bool ToolBarController::IsFullScreen() const
{
    const auto locked = window.lock();
    return locked && locked->IsFullScreen();
}

void ToolBarController::SetFullScreen(bool on)
{
    const auto locked = window.lock();
    if (locked && locked->IsFullScreen() != on)
        locked->SetFullScreen(on);
}

bool ToolBarController::IsActiveSpeakerLayout() const
{
    return layoutController && layoutController->IsActiveSpeakerLayout();
}

int ToolBarController::GetMaxThumbnailsCount() const
{
    // Nine is the answer until a controller is set, and again once it is destroyed, since the
    // QPointer then reads null.
    return layoutController ? layoutController->GetMaxThumbnailsCount() : 9;
}

void ToolBarController::SetMaxThumbnailsCount(int count)
{
    if (layoutController)
        layoutController->SetMaxThumbnailsCount(count);
}

int ToolBarController::GetParticipantsWaitingCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetModeration().GetWaitingParticipantCount() : 0;
}

void ToolBarController::timerEvent(QTimerEvent *event)
{
    // Other timers of this object only reach the base class. Without a room the poll is skipped
    // and the flags keep their last values.
    if (event->timerId() == timerId) {
        const auto locked = room.lock();
        if (!locked)
            return;
        // Poll calls both functions before it returns and stores neither, which is what allows
        // locked to be captured by reference.
        captures.Poll(
            [&locked](StreamType type, Corvanta::DAMIntegrationType library) {
                return locked->IsStreamTypeBeingCaptured(type, library);
            },
            [this](CaptureKind kind) { emit(this->*CaptureSignals[static_cast<std::size_t>(kind)])(); });
        integrations.Poll();
    }
    QObject::timerEvent(event);
}

void ToolBarController::OnIsIntegrationEnabledChanged(int integrationType)
{
    integrations.ShowDetection(integrationType);
}

void ToolBarController::exitRoom()
{
    if (const auto locked = room.lock()) {
        Corvanta::TelemetryService::Instance()->Track(
            Corvanta::Mixpanel::RoomLeftEvent(locked->GetRoomId(), locked->GetDetails().GetRoomName()));
        SavedRoom::Forget();
        locked->GetWindows().CloseThumbnailsWindow();
    }
    // Outside the room check, so the user gets back to the dashboard even when the room has
    // already gone.
    if (const auto locked = window.lock())
        locked->LoadDashboard();
}

void ToolBarController::endSession()
{
    // Unlike exitRoom, this neither forgets the saved room nor loads the dashboard itself; what
    // follows is up to the room.
    WithRoom([](LiveRoom &locked) { locked.EndSession(); });
}

void ToolBarController::showRoomAccess()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowRoomAccessPopup(); });
}

void ToolBarController::showRoomSettings()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowRoomSettingsPopup(); });
}

void ToolBarController::detachThumbnails()
{
    WithRoom([](LiveRoom &locked) { locked.GetWindows().DetachThumbnails(0); });
}

void ToolBarController::attachThumbnails()
{
    WithRoom([](LiveRoom &locked) { locked.GetWindows().AttachThumbnails(); });
}

void ToolBarController::showParticipantList(bool enable)
{
    WithRoom([enable](LiveRoom &locked) { locked.SetParticipantListOpened(enable); });
}

void ToolBarController::hideThumbnails(bool hide)
{
    // Passes the wish on to the room's windows; this object's own thumbnailsHidden is not changed
    // here.
    WithRoom([hide](LiveRoom &locked) { locked.GetWindows().SetThumbnailsHidden(hide, hide); });
}

bool ToolBarController::isFrameIOReviewLinkValid(const QString &url) const
{
    return IsFrameIOReviewLink(url);
}

bool ToolBarController::isBoxHubsLinkValid(const QString &url) const
{
    return IsBoxHubsLink(url);
}

// The room engine comes with the window: without either nobody is muted and nothing says so.
void ToolBarController::muteAll()
{
    const auto locked = window.lock();
    const auto engine = locked ? locked->GetVideoRoom() : nullptr;
    if (!engine)
        return;
    engine->MuteAll();
    ShowToolBarToast(window, Toast::Type::Success, QStringLiteral("Room muted"));
}
