/*
 * Runs the windows that a room shows beside the main one, and adapts the live-room view to hidden
 * thumbnails and full screen. Thumbnails, overlays and stream windows are created here and held by
 * shared pointers, the latter two under their stream id, so closing one means taking it off the
 * screen and then dropping the reference. Integration windows are only followed through pointers
 * that clear themselves. The detached thumbnails take two calls: CreateThumbnailsWindow first,
 * then ShowThumbnailsWindow.
 */
#include "MainWindowRoomHost.h"

#include "MainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Stream/StreamController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "windows/AppIntegrationsModal/AppIntegrationsModal.h"
#include "windows/ScreenshareOverlay/ScreenshareOverlayView.h"
#include "windows/StreamWindow/StreamWindow.h"
#include "windows/ThumbnailsWindow/ThumbnailsWindow.h"

#include <QJSEngine>
#include <QScreen>

AppIntegrationsModal *MainWindowRoomHost::GetAppIntegrationsModal(int integrationType) const
{
    // The type is used directly as an index into an array of two, so a value such as -1 or 2 has
    // to be turned away first.
    if (integrationType != 0 && integrationType != 1)
        return nullptr;
    return appIntegrationsModals[integrationType];
}

void MainWindowRoomHost::SetAppIntegrationsModal(AppIntegrationsModal *modal, int type)
{
    if (type == 0 || type == 1)
        appIntegrationsModals[type] = modal;
}

void MainWindowRoomHost::CloseAppIntegrationsModals()
{
    // Closing does not empty the entries; each becomes null once its window is destroyed, and
    // entries that are already null are skipped.
    for (const auto &modal : appIntegrationsModals)
        if (modal)
            modal->close();
}

void MainWindowRoomHost::OpenAppIntegrationsModal(int state, int integrationType)
{
    // The returned window is registered under its type, which is how the closing methods find it
    // later.
    SetAppIntegrationsModal(AppIntegrationsModal::Open(state, SharedRoom(), integrationType), integrationType);
}

void MainWindowRoomHost::CloseAppIntegrationsModal(int integrationType)
{
    if (AppIntegrationsModal *modal = GetAppIntegrationsModal(integrationType))
        modal->close();
}

bool MainWindowRoomHost::CreateThumbnailsWindow(int layout)
{
    LiveRoomViewController *view = liveRoomViewController;
    if (window.expired() || !view)
        return false;
    // The main viewer moves to the active speaker, with no particular stream named, before the
    // thumbnails get their own window. Nothing is visible yet: ShowThumbnailsWindow does that.
    view->SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {});
    thumbnailsWindow = std::make_shared<ThumbnailsWindow>(SharedRoom(), layout, window);
    // Its scene hands the window to QML, which must never delete it.
    QJSEngine::setObjectOwnership(thumbnailsWindow.get(), QJSEngine::CppOwnership);
    return true;
}

void MainWindowRoomHost::ShowThumbnailsWindow()
{
    if (!thumbnailsWindow)
        return;
    thumbnailsWindow->ShowFrameless();
    const auto shown = window.lock();
    LiveRoomViewController *view = liveRoomViewController;
    const ThumbnailsController *docked = view ? view->GetThumbnailsController() : nullptr;
    const QScreen *screen = shown ? shown->screen() : nullptr;
    // The window is already shown at this point; without a docked strip or a screen it just keeps
    // the position it has.
    if (!docked || !screen)
        return;
    // The offset uses the size of the docked strip, not that of the detached window. On an area
    // starting at x 1920 and 1920 wide, a strip 300 wide gives 1920 + 1620 * 0.5 = 2730.
    const QRect area = screen->availableGeometry();
    // Truncated toward zero, also when the strip is larger than the screen and the offset negative.
    thumbnailsWindow->setPosition(static_cast<int>(area.x() + (area.width() - docked->width()) * 0.5),
                                  static_cast<int>(area.y() + (area.height() - docked->height()) * 0.5));
}

void MainWindowRoomHost::CloseThumbnailsWindow()
{
    if (!thumbnailsWindow)
        return;
    // Resetting only gives up this reference, so the window is hidden first and leaves the screen
    // even if something else still holds it.
    thumbnailsWindow->hide();
    thumbnailsWindow.reset();
}

void MainWindowRoomHost::SetThumbnailsHidden(bool hidden, bool closed)
{
    LiveRoomViewController *view = liveRoomViewController;
    if (!view)
        return;
    bool thumbnailsClosed = false;
    // Only the active-speaker and auto-adjusted layouts follow the request. The grid forces both
    // values to false, and any other layout is left alone.
    switch (view->GetMainViewerLayout()) {
    case MainViewerLayout::ActiveSpeaker:
    case MainViewerLayout::AutoAdjusted:
        view->SetThumbnailsHidden(hidden);
        thumbnailsClosed = closed;
        break;
    case MainViewerLayout::Grid:
        view->SetThumbnailsHidden(false);
        break;
    default:
        return;
    }
    view->SetThumbnailsClosed(thumbnailsClosed);
}

void MainWindowRoomHost::SetStreamFullScreen(const std::string &streamId, bool on)
{
    LiveRoomViewController *view = liveRoomViewController;
    if (!view)
        return;
    ThumbnailsController *thumbnails = view->GetThumbnailsController();
    // Full screen shows one stream, so a grid of thumbnails gives way to the active-speaker layout
    // with this stream chosen.
    if (!streamId.empty() && on && thumbnails && thumbnails->GetThumbnailsLayout() == ThumbnailsController::Grid)
        view->SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, streamId);
    if (!streamId.empty() && !on && thumbnails) {
        // The tile carries a play bar of its own, which has to leave the full-screen state along
        // with the view's bar set below.
        const StreamController *tile = thumbnails->GetStreamController(streamId);
        if (PlayBarController *playBar = tile ? tile->GetPlayBarController() : nullptr)
            playBar->SetIsFullScreen(false);
    }
    view->SetPlayBarFullScreen(on);
}

void MainWindowRoomHost::OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget)
{
    auto overlay = std::make_shared<ScreenshareOverlayView>(streamId, SharedRoom(), captureKind, captureTarget);
    QJSEngine::setObjectOwnership(overlay.get(), QJSEngine::CppOwnership);
    // One entry for each stream id: opening again for the same id replaces the overlay held
    // before.
    screenshareOverlays[streamId] = std::move(overlay);
}

void MainWindowRoomHost::CloseScreenshareOverlay(const std::string &streamId)
{
    const auto found = screenshareOverlays.find(streamId);
    if (found == screenshareOverlays.end())
        return;
    // Closed before the erase, which drops the reference and makes the iterator invalid.
    found->second->close();
    screenshareOverlays.erase(found);
}

void MainWindowRoomHost::CloseAllScreenshareOverlays()
{
    for (const auto &[id, overlay] : screenshareOverlays)
        overlay->close();
    // Cleared in one go after the loop, since erasing entries inside it would invalidate the
    // iteration.
    screenshareOverlays.clear();
}

void MainWindowRoomHost::OpenStreamWindow(const std::shared_ptr<StreamItem> &stream)
{
    auto popped = std::make_shared<StreamWindow>(SharedRoom(), window);
    // Its scene reaches it as the root window, and QML must never delete it.
    QJSEngine::setObjectOwnership(popped.get(), QJSEngine::CppOwnership);
    // The stream is set before the window is shown, so it never appears without one. The stream
    // must not be null: its id is read below as the key that CloseStreamWindow looks up.
    popped->SetStream(stream);
    popped->ShowFrameless();
    poppedOutStreamWindows[stream->GetId().toStdString()] = std::move(popped);
}

void MainWindowRoomHost::CloseStreamWindow(const std::string &streamId)
{
    const auto found = poppedOutStreamWindows.find(streamId);
    if (found == poppedOutStreamWindows.end())
        return;
    found->second->hide();
    poppedOutStreamWindows.erase(found);
}

void MainWindowRoomHost::DropStreamWindows()
{
    // Nothing is hidden explicitly; each window goes when its last reference does.
    poppedOutStreamWindows.clear();
}
