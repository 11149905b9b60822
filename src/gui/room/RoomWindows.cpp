/*
 * Turns the live room's window requests into calls on the view host and keeps no window state of
 * its own. The host is read through the room's slot at every call, so one installed later is used
 * from then on. Most requests go straight through; closing overlays goes through the hand-off to
 * this object's thread, and full screen and closing a stream's window are also put off until
 * later.
 */
#include "RoomWindows.h"

#include "RoomWindowHost.h"
#include "StreamItem.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/ScreenshareSettings.h>

RoomWindows::RoomWindows(const std::unique_ptr<RoomViewHost> &host, QObject *parent) : QObject(parent), viewHost(host)
{
}

void RoomWindows::CloseAppIntegrationsModals()
{
    viewHost->GetWindowHost().CloseAppIntegrationsModals();
}

void RoomWindows::OpenAppIntegrationsModal(int state, int integrationType)
{
    viewHost->GetWindowHost().OpenAppIntegrationsModal(state, integrationType);
}

void RoomWindows::CloseAppIntegrationsModal(int integrationType)
{
    viewHost->GetWindowHost().CloseAppIntegrationsModal(integrationType);
}

void RoomWindows::DetachThumbnails(int layout)
{
    CloseThumbnailsWindow();
    // The thumbnails in the live view are hidden only once their new window has been made, so a
    // failed creation does not hide them.
    if (!viewHost->GetWindowHost().CreateThumbnailsWindow(layout))
        return;
    // `closed` must be false here: true would close the window that was just created.
    SetThumbnailsHidden(true, false);
    viewHost->GetWindowHost().ShowThumbnailsWindow();
}

void RoomWindows::AttachThumbnails()
{
    CloseThumbnailsWindow();
    SetThumbnailsHidden(false, false);
}

void RoomWindows::CloseThumbnailsWindow()
{
    viewHost->GetWindowHost().CloseThumbnailsWindow();
}

void RoomWindows::SetThumbnailsHidden(bool hidden, bool closed)
{
    if (closed)
        CloseThumbnailsWindow();
    viewHost->SetThumbnailsHidden(hidden, closed);
}

void RoomWindows::SetFullScreen(const std::string &streamId, bool on)
{
    // The stream's view changes at once, the window itself only when the posted task runs.
    viewHost->SetStreamFullScreen(streamId, on);
    // Posted: the request may come from inside the window's own input handling.
    RunOnThreadOf(
        this,
        [this, on] {
            viewHost->SetWindowFullScreen(on);
        },
        HandOffTiming::Later);
}

void RoomWindows::OpenScreenshareOverlay(const std::string &streamId, const Corvanta::ScreenshareSettings &settings)
{
    const auto &source = settings.GetParameters();
    viewHost->GetWindowHost().OpenScreenshareOverlay(streamId, source.sourceKind, source.sourceId);
}

void RoomWindows::CloseScreenshareOverlay(const std::string &streamId)
{
    // The id is captured by value, since the task may run after the caller's string is gone.
    RunOnThreadOf(this, [this, streamId] {
        viewHost->GetWindowHost().CloseScreenshareOverlay(streamId);
    });
}

void RoomWindows::CloseAllScreenshareOverlays()
{
    RunOnThreadOf(this, [this] {
        viewHost->GetWindowHost().CloseAllScreenshareOverlays();
    });
}

void RoomWindows::FollowPoppedOut(const std::string &id, const std::shared_ptr<StreamItem> &stream)
{
    // Without a stream, the id passed in is all that is left to name the window; otherwise the
    // stream's own id is used.
    if (!stream) {
        ClosePoppedOutStreamWindow(id);
        return;
    }
    const std::string streamId = stream->GetId().toStdString();
    if (!stream->IsPoppedOut()) {
        ClosePoppedOutStreamWindow(streamId);
        return;
    }
    viewHost->GetWindowHost().OpenStreamWindow(stream);
}

void RoomWindows::ClosePoppedOutStreamWindow(const std::string &streamId)
{
    // Posted, so that no window goes away inside its own call chain.
    RunOnThreadOf(
        this,
        [this, streamId] {
            // The host is looked up when the task runs, not when it is posted, so a host replaced
            // in between is not called.
            viewHost->GetWindowHost().CloseStreamWindow(streamId);
        },
        HandOffTiming::Later);
}
