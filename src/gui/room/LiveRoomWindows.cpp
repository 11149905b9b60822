#include "LiveRoom.h"

#include "MainDeviceStateController.h"
#include "StreamItem.h"
#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/PushToTalkWarning/PushToTalkHandler.h"
#include "components/Stream/StreamController.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "utils/ThreadHandOff.h"
#include "windows/AppIntegrationsModal/AppIntegrationsModal.h"
#include "windows/MainWindow/MainWindow.h"
#include "windows/ScreenshareOverlay/ScreenshareOverlayView.h"
#include "windows/StreamWindow/StreamWindow.h"
#include "windows/ThumbnailsWindow/ThumbnailsWindow.h"

#include <Corvanta/ScreenshareSettings.h>

#include <QScreen>

void LiveRoom::SetAppIntegrationsModal(AppIntegrationsModal *window, int type)
{
    if (type == 0 || type == 1)
        appIntegrationsModals[type] = window;
}

void LiveRoom::CloseAppIntegrationsModals()
{
    for (const auto &window : appIntegrationsModals)
        if (window)
            window->close();
}

void LiveRoom::DetachThumbnails(int layout)
{
    CloseThumbnailsWindow();
    const auto window = mainWindow.lock();
    LiveRoomViewController *view = liveRoomViewController;
    if (!window || !view)
        return;
    view->SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {});
    thumbnailsWindow = std::make_shared<ThumbnailsWindow>(SharedFromThis(), layout);
    SetThumbnailsHidden(true, false);
    thumbnailsWindow->ShowFrameless();
    const ThumbnailsController *docked = view->GetThumbnailsController();
    const QScreen *screen = window->screen();
    if (!docked || !screen)
        return;
    const QRect area = screen->availableGeometry();
    // Truncated toward zero, also when the strip is larger than the screen and the offset negative.
    thumbnailsWindow->setPosition(static_cast<int>(area.x() + (area.width() - docked->width()) * 0.5),
                                  static_cast<int>(area.y() + (area.height() - docked->height()) * 0.5));
}

void LiveRoom::AttachThumbnails()
{
    CloseThumbnailsWindow();
    SetThumbnailsHidden(false, false);
}

void LiveRoom::CloseThumbnailsWindow()
{
    if (!thumbnailsWindow)
        return;
    thumbnailsWindow->hide();
    thumbnailsWindow.reset();
}

void LiveRoom::SetThumbnailsHidden(bool hidden, bool closed)
{
    if (closed)
        CloseThumbnailsWindow();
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

void LiveRoom::SetFullScreen(const std::string &streamId, bool on)
{
    if (LiveRoomViewController *view = liveRoomViewController) {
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
    // Posted: the request may come from inside the window's own input handling.
    RunOnThreadOf(
        this,
        [this, on] {
            if (const auto window = mainWindow.lock())
                window->SetFullScreen(on);
        },
        HandOffTiming::Later);
}

void LiveRoom::OpenScreenshareOverlay(const std::string &streamId, const Corvanta::ScreenshareSettings &settings)
{
    const auto &source = settings.GetParameters();
    auto overlay =
        std::make_shared<ScreenshareOverlayView>(streamId, SharedFromThis(), source.sourceKind, source.sourceId);
    screenshareOverlays[streamId] = std::move(overlay);
}

void LiveRoom::CloseScreenshareOverlay(const std::string &streamId)
{
    RunOnThreadOf(
        this,
        [this, streamId] {
            const auto found = screenshareOverlays.find(streamId);
            if (found == screenshareOverlays.end())
                return;
            found->second->close();
            screenshareOverlays.erase(found);
        });
}

void LiveRoom::CloseAllScreenshareOverlays()
{
    RunOnThreadOf(this, [this] {
        for (const auto &[id, overlay] : screenshareOverlays)
            overlay->close();
        screenshareOverlays.clear();
    });
}

void LiveRoom::OnStreamPoppedOutChanged(const std::string &id)
{
    StreamRoom::OnStreamPoppedOutChanged(id);
    const auto stream = GetStream(id);
    if (!stream) {
        ClosePoppedOutStreamWindow(id);
        return;
    }
    const std::string streamId = stream->GetId().toStdString();
    if (!stream->IsPoppedOut()) {
        ClosePoppedOutStreamWindow(streamId);
        return;
    }
    auto window = std::make_shared<StreamWindow>(SharedFromThis());
    window->SetStream(stream);
    window->ShowFrameless();
    poppedOutStreamWindows[streamId] = std::move(window);
}

void LiveRoom::ClosePoppedOutStreamWindow(const std::string &streamId)
{
    // Posted, so that no window goes away inside its own call chain.
    RunOnThreadOf(
        this,
        [this, streamId] {
            const auto found = poppedOutStreamWindows.find(streamId);
            if (found == poppedOutStreamWindows.end())
                return;
            found->second->hide();
            poppedOutStreamWindows.erase(found);
        },
        HandOffTiming::Later);
}

void LiveRoom::ClearSourcePreviews()
{
    std::lock_guard lock(previewMutex);
    for (const auto &preview : sourcePreviews)
        if (preview)
            preview->setParent(nullptr);
    sourcePreviews.clear();
}

void LiveRoom::LeaveRoom()
{
    // The base operation releases the sidecar playback manager, so its server-side streams are
    // stopped while it is still there.
    StopAllDAMSidecarStreams();
    StreamRoom::LeaveRoom();
    ClearSourcePreviews();
    CloseAppIntegrationsModals();
    CloseAllScreenshareOverlays();
    CloseThumbnailsWindow();
    CloseAppleTVModal(AppleTVModal::Request, true);
    CloseWHIPIngestModal();
    poppedOutStreamWindows.clear();
    // Dialogs opened while there was no live-room view hang from the window's scene instead and would
    // outlive the room.
    CloseAllDialogs();
    UnloadLobbyView();
    UnloadLiveRoomView();
    mainDeviceStateController.reset();
    std::shared_ptr<MainDeviceSettingsController> deviceSettings;
    {
        std::lock_guard lock(deviceSettingsMutex);
        deviceSettings = std::move(mainDeviceSettingsController);
    }
    pushToTalkHandler.reset();
}
