/*
 * Applies the room's requests on thumbnails and full screen to the live-room view, and does
 * nothing while that view is absent. What happens depends on the current layout: a grid keeps its
 * thumbnails visible, and a stream going full screen from a grid of thumbnails first becomes the
 * active speaker.
 */
#include "MainWindowRoomHost.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Stream/StreamController.h"
#include "components/Thumbnails/ThumbnailsController.h"

void MainWindowRoomHost::SetThumbnailsHidden(bool hidden, bool closed)
{
    LiveRoomViewController *view = liveRoomViewController;
    if (!view)
        return;
    bool thumbnailsClosed = false;
    // With hidden and closed both true, the active-speaker and auto-adjusted layouts pass on true
    // for both, while the grid passes on false for both. Another layout returns early and changes
    // neither.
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
    // On leaving full screen the stream's own tile has a play bar to reset too; the tile or its
    // bar may be missing. An empty id skips both stream steps and only sets the view's play bar.
    if (!streamId.empty() && !on && thumbnails) {
        const StreamController *tile = thumbnails->GetStreamController(streamId);
        if (PlayBarController *playBar = tile ? tile->GetPlayBarController() : nullptr)
            playBar->SetIsFullScreen(false);
    }
    view->SetPlayBarFullScreen(on);
}
