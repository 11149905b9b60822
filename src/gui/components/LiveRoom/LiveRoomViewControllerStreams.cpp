/*
 * Spreads the live room's stream events over the controllers that show them: the bars, the main
 * layout, the thumbnail tiles, the active speaker area with its canvas, and the watermark. Each
 * child controller is checked for null before use, and stream events are dropped until the view is
 * initialized. Tiles are looked up by stream id, and the primary stream's tile is lent to the
 * active speaker area as a second place to draw. The remaining handlers cover layout switches,
 * recording notices and full screen.
 */
#include "LiveRoomViewController.h"

#include "components/ActiveSpeakerWrapper/ActiveSpeakerWrapperController.h"
#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Stream/StreamController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "components/ToolBar/ToolBarController.h"
#include "components/TopMenu/TopMenuController.h"
#include "components/Watermark/WatermarkOverlayController.h"
#include "room/LiveRoom.h"
#include "room/MainDeviceStateController.h"
#include "room/StreamItem.h"
#include "room/ViewContext.h"
#include "services/Toast.h"

#include <Corvanta/Logger.h>
#include <Corvanta/VideoFrameMetadataHandler.h>

void LiveRoomViewController::OnStreamAdded(const std::shared_ptr<StreamItem> &stream)
{
    if (!isInitialized || !stream)
        return;
    // Only the local participant's stream goes to the bars and becomes the room's main device
    // stream; a remote stream skips straight to the main layout below.
    if (stream->IsLocalParticipant()) {
        if (toolBarController)
            toolBarController->SetStream(stream);
        if (topMenuController)
            topMenuController->SetStream(stream);
        if (const auto locked = room.lock()) {
            if (const auto deviceState = locked->GetMainDeviceStateController())
                deviceState->SetMainDeviceStream(stream);
        }
    }
    if (mainViewerLayoutController)
        mainViewerLayoutController->LockContentStream(stream);
}

void LiveRoomViewController::OnStreamRemoved(const std::string &id)
{
    if (!isInitialized)
        return;
    // Only an id arrives here, so the local stream is recognised by comparing it with the room's
    // local stream id. The steps after this block run for local and remote ids alike.
    if (const auto locked = room.lock(); locked && id == locked->GetLocalStreamId()) {
        if (toolBarController)
            toolBarController->SetStream(nullptr);
        if (topMenuController)
            topMenuController->SetStream(nullptr);
    }
    if (playBarController)
        playBarController->HandleStreamRemoved(id);
    if (activeSpeakerWrapper)
        activeSpeakerWrapper->ResetIfShowingStream(id);
    if (mainViewerLayoutController)
        mainViewerLayoutController->UpdateStreams(id);
}

// The primary stream's tile also draws into the big area, so the strip and the big area show one
// stream without decoding it twice.
void LiveRoomViewController::OnPrimaryStreamChanged(std::string primaryId, std::string previousId)
{
    if (!isInitialized)
        return;
    const auto locked = room.lock();
    if (!locked || !thumbnailsController)
        return;
    // Going from "a" to "b", tile "a" gets an empty target before "b" receives the big area, so
    // two tiles do not draw there together. A repeated notice from "a" to "a" skips this, and the
    // check further down also finds the same tile attached, so the picture is not interrupted.
    if (primaryId != previousId) {
        if (StreamController *previous = thumbnailsController->GetStreamController(previousId)) {
            LOG(Corvanta::Logger::Debug, "LiveRoom", "Clearing additional render target for stream: %s",
                previousId.c_str());
            previous->SetAdditionalRenderTarget(RenderTarget{});
        }
    }
    if (activeSpeakerWrapper && !primaryId.empty()) {
        StreamController *primary = thumbnailsController->GetStreamController(primaryId);
        // A missing tile is only logged. The canvas, play bar and watermark below still receive
        // the stream, since they work from the stream and not from its tile.
        if (!primary) {
            LOG(Corvanta::Logger::Warning, "LiveRoom", "No stream controller for primary stream: %s",
                primaryId.c_str());
        } else if (primary != activeSpeakerWrapper->GetStreamController()) {
            LOG(Corvanta::Logger::Debug, "LiveRoom", "Setting up primary stream: %s", primaryId.c_str());
            activeSpeakerWrapper->SetStreamController(primary);
            primary->SetAdditionalRenderTarget(RenderTarget{activeSpeakerWrapper.data(), 0, 0});
        }
    }
    // An empty primary id yields a null stream, which is passed on deliberately so that the three
    // consumers below are told there is no primary stream.
    const auto stream = primaryId.empty() ? nullptr : locked->GetStream(primaryId);
    if (activeSpeakerDrawingsCanvas) {
        activeSpeakerDrawingsCanvas->SetStream(stream);
        if (stream)
            activeSpeakerDrawingsCanvas->SetVideoScaleMode(0);
    }
    if (playBarController)
        playBarController->SetStream(stream);
    if (watermarkOverlayController)
        watermarkOverlayController->SetStream(stream);
}

// The tile of each registered stream describes what it receives and shows.
void LiveRoomViewController::OnMetadataUpdateRequested(
    std::vector<Corvanta::VideoFrameMetadataManager::Registration> handlers)
{
    if (!thumbnailsController)
        return;
    // A registration whose stream has no tile, or whose handler is null, is skipped and the loop
    // goes on with the others.
    for (const auto &[id, handler] : handlers) {
        const StreamController *tile = thumbnailsController->GetStreamController(id);
        if (tile && handler)
            handler->SetMetadata(tile->GetVideoFormatInfo());
    }
}

void LiveRoomViewController::OnActiveSpeakerLayoutChanged(bool isActiveSpeakerLayout)
{
    // Leaving the active speaker layout takes the tile away from the big area before the
    // thumbnails switch to the grid.
    if (!isActiveSpeakerLayout && activeSpeakerWrapper)
        activeSpeakerWrapper->SetStreamController(nullptr);
    if (thumbnailsController)
        thumbnailsController->SetThumbnailsLayout(isActiveSpeakerLayout ? ThumbnailsController::Horizontal
                                                                        : ThumbnailsController::Grid);
    // Both signs must agree before the thumbnails are forced back into view: if the main layout
    // still reports ActiveSpeaker, the hidden and closed settings stay as they are.
    if (!isActiveSpeakerLayout && GetMainViewerLayout() != MainViewerLayout::ActiveSpeaker) {
        SetThumbnailsHidden(false);
        SetThumbnailsClosed(false);
    }
}

void LiveRoomViewController::ShowRecordingNotice(int status)
{
    ToastRequest request;
    // Statuses 1, 3 and 6 fill the request and share the toast call at the end. Status 4 opens a
    // popup instead and returns early, and any other value, such as 2, shows nothing.
    switch (status) {
    case 1:
        request = {Toast::Type::Info, {}, "Recording is starting soon: Just a moment, we're starting up your recording"};
        break;
    case 3:
        request = {Toast::Type::Success, {}, "Recording has started: We're rolling \u2014 your recording has started"};
        break;
    case 4:
        // The popup's "open" is found by name at run time, so renaming it in the QML still
        // compiles but breaks this call.
        if (recordingWarningPopup)
            QMetaObject::invokeMethod(recordingWarningPopup, "open");
        return;
    case 6:
        request = {Toast::Type::Error, {},
                   "Recording has failed to start: It's taking longer than expected to start your recording. "
                   "Please cancel and try again, or contact support for help."};
        break;
    default:
        return;
    }
    if (const auto locked = window.lock())
        locked->ShowToast(request, false);
}

void LiveRoomViewController::HandlePlayBarFullScreen(bool on)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    // Without a play bar or an active stream the id stays empty, and the full-screen request is
    // still passed on with that empty id.
    const auto stream = playBarController ? playBarController->GetActiveStream() : nullptr;
    const std::string id = stream ? stream->GetStreamIdentifier().ToString(true) : std::string();
    locked->GetWindows().SetFullScreen(id, on);
}
