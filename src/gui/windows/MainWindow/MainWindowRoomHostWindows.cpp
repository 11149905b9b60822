#include "MainWindowRoomHost.h"

#include "MainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Stream/StreamController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "room/LiveRoom.h"
#include "windows/ThumbnailsWindow/ThumbnailsWindow.h"

#include <QJSEngine>
#include <QScreen>

AppIntegrationsModal *MainWindowRoomHost::GetAppIntegrationsModal(int integrationType) const
{
    return sideWindows.GetAppIntegrationsModal(integrationType);
}

void MainWindowRoomHost::SetAppIntegrationsModal(AppIntegrationsModal *modal, int type)
{
    sideWindows.SetAppIntegrationsModal(modal, type);
}

void MainWindowRoomHost::CloseAppIntegrationsModals()
{
    sideWindows.CloseAppIntegrationsModals();
}

void MainWindowRoomHost::OpenAppIntegrationsModal(int state, int integrationType)
{
    sideWindows.OpenAppIntegrationsModal(state, integrationType);
}

void MainWindowRoomHost::CloseAppIntegrationsModal(int integrationType)
{
    sideWindows.CloseAppIntegrationsModal(integrationType);
}

bool MainWindowRoomHost::CreateThumbnailsWindow(int layout)
{
    LiveRoomViewController *view = liveRoomViewController;
    if (window.expired() || !view)
        return false;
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
    if (!docked || !screen)
        return;
    const QRect area = screen->availableGeometry();
    // Truncated toward zero, also when the strip is larger than the screen and the offset negative.
    thumbnailsWindow->setPosition(static_cast<int>(area.x() + (area.width() - docked->width()) * 0.5),
                                  static_cast<int>(area.y() + (area.height() - docked->height()) * 0.5));
}

void MainWindowRoomHost::CloseThumbnailsWindow()
{
    if (!thumbnailsWindow)
        return;
    thumbnailsWindow->hide();
    thumbnailsWindow.reset();
}

void MainWindowRoomHost::SetThumbnailsHidden(bool hidden, bool closed)
{
    LiveRoomViewController *view = liveRoomViewController;
    if (!view)
        return;
    bool thumbnailsClosed = false;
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
    if (!streamId.empty() && on && thumbnails && thumbnails->GetThumbnailsLayout() == ThumbnailsController::Grid)
        view->SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, streamId);
    if (!streamId.empty() && !on && thumbnails) {
        const StreamController *tile = thumbnails->GetStreamController(streamId);
        if (PlayBarController *playBar = tile ? tile->GetPlayBarController() : nullptr)
            playBar->SetIsFullScreen(false);
    }
    view->SetPlayBarFullScreen(on);
}

void MainWindowRoomHost::OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget)
{
    sideWindows.OpenScreenshareOverlay(streamId, captureKind, captureTarget);
}

void MainWindowRoomHost::CloseScreenshareOverlay(const std::string &streamId)
{
    sideWindows.CloseScreenshareOverlay(streamId);
}

void MainWindowRoomHost::CloseAllScreenshareOverlays()
{
    sideWindows.CloseAllScreenshareOverlays();
}

void MainWindowRoomHost::OpenStreamWindow(const std::shared_ptr<StreamItem> &stream)
{
    sideWindows.OpenStreamWindow(stream);
}

void MainWindowRoomHost::CloseStreamWindow(const std::string &streamId)
{
    sideWindows.CloseStreamWindow(streamId);
}

void MainWindowRoomHost::DropStreamWindows()
{
    sideWindows.DropStreamWindows();
}
