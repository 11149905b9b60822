/*
 * Creates, shows and closes the room's side windows on behalf of the host, whose window and
 * live-room view it reads through references at the time of each call. Windows it owns sit in
 * shared pointers and maps keyed by stream id, and they are hidden or closed before their
 * reference is dropped, except in DropStreamWindows and on destruction. Integration windows are
 * held only by self-clearing pointers. Detached thumbnails must be created before they can be
 * shown.
 */
#include "MainWindowRoomWindows.h"

#include "MainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "windows/AppIntegrationsModal/AppIntegrationsModal.h"
#include "windows/ScreenshareOverlay/ScreenshareOverlayView.h"
#include "windows/StreamWindow/StreamWindow.h"
#include "windows/ThumbnailsWindow/ThumbnailsWindow.h"

#include <QJSEngine>
#include <QScreen>

// Window and view are kept as references to the host's members, not as copies, so a window or view
// that the host sets later is seen here. Both must outlive this object, and a temporary must not
// be passed; the host declares them before it and so destroys them after it.
MainWindowRoomWindows::MainWindowRoomWindows(LiveRoom &room, const std::weak_ptr<MainWindow> &window,
                                             const QPointer<LiveRoomViewController> &view)
    : room(room), window(window), view(view)
{
}

// Hides and closes nothing itself: members go in reverse order, overlays first, then stream
// windows, then the thumbnails. The integration windows are not owned and stay as they are.
MainWindowRoomWindows::~MainWindowRoomWindows() = default;

std::shared_ptr<LiveRoom> MainWindowRoomWindows::SharedRoom() const
{
    // Works only while a shared pointer owns the room; otherwise shared_from_this throws
    // std::bad_weak_ptr. It must therefore not be reached from the room's constructor or
    // destructor. The cast goes back from the base type to LiveRoom, which the member is declared
    // as.
    return std::static_pointer_cast<LiveRoom>(room.shared_from_this());
}

AppIntegrationsModal *MainWindowRoomWindows::GetAppIntegrationsModal(int integrationType) const
{
    if (integrationType != 0 && integrationType != 1)
        return nullptr;
    return appIntegrationsModals[integrationType];
}

void MainWindowRoomWindows::SetAppIntegrationsModal(AppIntegrationsModal *modal, int integrationType)
{
    // Other types are ignored, which keeps the index inside the array of two; passing null empties
    // the entry.
    if (integrationType == 0 || integrationType == 1)
        appIntegrationsModals[integrationType] = modal;
}

void MainWindowRoomWindows::OpenAppIntegrationsModal(int state, int integrationType)
{
    // The room's video room is handed over separately, next to the shared pointer to the room
    // itself.
    SetAppIntegrationsModal(AppIntegrationsModal::Open(state, SharedRoom(), room.GetVideoRoom(), integrationType),
                            integrationType);
}

void MainWindowRoomWindows::CloseAppIntegrationsModal(int integrationType)
{
    if (AppIntegrationsModal *modal = GetAppIntegrationsModal(integrationType))
        modal->close();
}

void MainWindowRoomWindows::CloseAppIntegrationsModals()
{
    // The entries stay in place after closing and turn null only when the windows are destroyed.
    for (const auto &modal : appIntegrationsModals)
        if (modal)
            modal->close();
}

bool MainWindowRoomWindows::CreateThumbnailsWindow(int layout)
{
    LiveRoomViewController *liveRoomView = view;
    // Both conditions are checked before the layout is touched, so a refused call leaves the main
    // viewer unchanged.
    if (window.expired() || !liveRoomView)
        return false;
    liveRoomView->SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {});
    // A thumbnails window still held from an earlier call is released by this assignment.
    thumbnailsWindow = std::make_shared<ThumbnailsWindow>(SharedRoom(), layout, window);
    // Its scene hands the window to QML, which must never delete it.
    QJSEngine::setObjectOwnership(thumbnailsWindow.get(), QJSEngine::CppOwnership);
    return true;
}

void MainWindowRoomWindows::ShowThumbnailsWindow()
{
    if (!thumbnailsWindow)
        return;
    thumbnailsWindow->ShowFrameless();
    const auto shown = window.lock();
    LiveRoomViewController *liveRoomView = view;
    const ThumbnailsController *docked = liveRoomView ? liveRoomView->GetThumbnailsController() : nullptr;
    const QScreen *screen = shown ? shown->screen() : nullptr;
    // Positioning is optional: the window was shown above and stays where it is if the view, its
    // strip or the screen is missing.
    if (!docked || !screen)
        return;
    // The available area leaves out space the system reserves, such as a taskbar, and its origin
    // is added for screens that do not start at zero. An area 1040 high from y 0 and a strip 200
    // high give 840 * 0.5 = 420.
    const QRect area = screen->availableGeometry();
    // Truncated toward zero, also when the strip is larger than the screen and the offset negative.
    thumbnailsWindow->setPosition(static_cast<int>(area.x() + (area.width() - docked->width()) * 0.5),
                                  static_cast<int>(area.y() + (area.height() - docked->height()) * 0.5));
}

void MainWindowRoomWindows::CloseThumbnailsWindow()
{
    if (!thumbnailsWindow)
        return;
    // Hidden before the reference is dropped, because another holder could keep the window alive.
    thumbnailsWindow->hide();
    thumbnailsWindow.reset();
}

void MainWindowRoomWindows::OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget)
{
    auto overlay = std::make_shared<ScreenshareOverlayView>(streamId, SharedRoom(), room.GetVideoRoom(), captureKind,
                                                            captureTarget);
    QJSEngine::setObjectOwnership(overlay.get(), QJSEngine::CppOwnership);
    // The stream id is the key for closing, so each stream has at most one overlay here.
    screenshareOverlays[streamId] = std::move(overlay);
}

void MainWindowRoomWindows::CloseScreenshareOverlay(const std::string &streamId)
{
    const auto found = screenshareOverlays.find(streamId);
    // An id without an overlay is ignored, so closing twice does no harm.
    if (found == screenshareOverlays.end())
        return;
    found->second->close();
    screenshareOverlays.erase(found);
}

void MainWindowRoomWindows::CloseAllScreenshareOverlays()
{
    for (const auto &[id, overlay] : screenshareOverlays)
        overlay->close();
    // The map is emptied only after the loop, which must not lose entries while it runs.
    screenshareOverlays.clear();
}

void MainWindowRoomWindows::OpenStreamWindow(const std::shared_ptr<StreamItem> &stream)
{
    auto popped = std::make_shared<StreamWindow>(SharedRoom(), window);
    // Its scene reaches it as the root window, and QML must never delete it.
    QJSEngine::setObjectOwnership(popped.get(), QJSEngine::CppOwnership);
    popped->SetStream(stream);
    popped->ShowFrameless();
    // The key is the stream's id as a standard string; CloseStreamWindow must be given the same
    // text. Popping out the same stream again replaces the window held under it.
    poppedOutStreamWindows[stream->GetId().toStdString()] = std::move(popped);
}

void MainWindowRoomWindows::CloseStreamWindow(const std::string &streamId)
{
    const auto found = poppedOutStreamWindows.find(streamId);
    if (found == poppedOutStreamWindows.end())
        return;
    found->second->hide();
    poppedOutStreamWindows.erase(found);
}

void MainWindowRoomWindows::DropStreamWindows()
{
    // Unlike CloseStreamWindow, this gives up the references without hiding the windows first.
    poppedOutStreamWindows.clear();
}
