/*
 * Passes the live room's window, modal and overlay requests on to viewHost and skips the host call
 * when there is none. Requests that may come from a window's own call chain are posted with
 * HandOffTiming::Later, and the posted code tests viewHost again when it runs. Pop-out changes go
 * through the base class first and then open or close the stream's window. LeaveRoom takes things
 * down in a fixed order: sidecar streams, the base room, windows and dialogs, views, then the
 * device state and handlers.
 */
#include "LiveRoom.h"

#include "MainDeviceStateController.h"
#include "StreamItem.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/ScreenshareSettings.h>

void LiveRoom::CloseAppIntegrationsModals()
{
    if (viewHost)
        viewHost->CloseAppIntegrationsModals();
}

void LiveRoom::OpenAppIntegrationsModal(int state, int integrationType)
{
    if (viewHost)
        viewHost->OpenAppIntegrationsModal(state, integrationType);
}

void LiveRoom::CloseAppIntegrationsModal(int integrationType)
{
    if (viewHost)
        viewHost->CloseAppIntegrationsModal(integrationType);
}

void LiveRoom::DetachThumbnails(int layout)
{
    // An earlier thumbnails window goes first, so a second detach, perhaps with another layout,
    // does not start beside it.
    CloseThumbnailsWindow();
    if (!viewHost || !viewHost->CreateThumbnailsWindow(layout))
        return;
    // Reached once the window exists: if its creation fails, the hidden state is left as it was.
    // The second argument is false because true would close the window just created.
    SetThumbnailsHidden(true, false);
    viewHost->ShowThumbnailsWindow();
}

void LiveRoom::AttachThumbnails()
{
    CloseThumbnailsWindow();
    SetThumbnailsHidden(false, false);
}

void LiveRoom::CloseThumbnailsWindow()
{
    if (viewHost)
        viewHost->CloseThumbnailsWindow();
}

void LiveRoom::SetThumbnailsHidden(bool hidden, bool closed)
{
    if (closed)
        CloseThumbnailsWindow();
    if (viewHost)
        viewHost->SetThumbnailsHidden(hidden, closed);
}

void LiveRoom::SetFullScreen(const std::string &streamId, bool on)
{
    if (viewHost)
        viewHost->SetStreamFullScreen(streamId, on);
    // Posted: the request may come from inside the window's own input handling.
    RunOnThreadOf(
        this,
        [this, on] {
            if (viewHost)
                viewHost->SetWindowFullScreen(on);
        },
        HandOffTiming::Later);
}

void LiveRoom::OpenScreenshareOverlay(const std::string &streamId, const Corvanta::ScreenshareSettings &settings)
{
    const auto &source = settings.GetParameters();
    if (viewHost)
        viewHost->OpenScreenshareOverlay(streamId, source.sourceKind, source.sourceId);
}

void LiveRoom::CloseScreenshareOverlay(const std::string &streamId)
{
    RunOnThreadOf(
        this,
        [this, streamId] {
            if (viewHost)
                viewHost->CloseScreenshareOverlay(streamId);
        });
}

void LiveRoom::CloseAllScreenshareOverlays()
{
    RunOnThreadOf(this, [this] {
        if (viewHost)
            viewHost->CloseAllScreenshareOverlays();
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
    // An item that is found is addressed by its own id text from here on; the id passed in serves
    // when no item answers.
    const std::string streamId = stream->GetId().toStdString();
    if (!stream->IsPoppedOut()) {
        ClosePoppedOutStreamWindow(streamId);
        return;
    }
    if (viewHost)
        viewHost->OpenStreamWindow(stream);
}

void LiveRoom::ClosePoppedOutStreamWindow(const std::string &streamId)
{
    // Posted, so that no window goes away inside its own call chain.
    RunOnThreadOf(
        this,
        [this, streamId] {
            if (viewHost)
                viewHost->CloseStreamWindow(streamId);
        },
        HandOffTiming::Later);
}

void LiveRoom::ClearSourcePreviews()
{
    previews.Clear();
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
    if (viewHost)
        viewHost->DropStreamWindows();
    // Dialogs opened while there was no live-room view hang from the window's scene instead and would
    // outlive the room.
    CloseAllDialogs();
    UnloadLobbyView();
    UnloadLiveRoomView();
    // Comes after the stream windows and views are gone, because device buttons read the
    // microphone, camera and speaker state through this controller.
    mainDeviceStateController.reset();
    if (viewHost) {
        viewHost->ReleaseDeviceSettings();
        viewHost->ReleasePushToTalkHandler();
    }
}
