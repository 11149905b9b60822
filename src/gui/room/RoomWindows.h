#pragma once

#include "RoomViewHost.h"

#include <QObject>

#include <memory>
#include <string>

class StreamItem;
namespace Corvanta {
struct ScreenshareSettings;
}

// The live room's windows beside the main window: the integrated applications' windows, the detached
// thumbnails, full screen, the overlays of the user's own screen shares and the windows of popped-out
// streams. The windows themselves are the view host's; a room no window hosts opens none. Closings that
// may be asked for from inside the window that goes are posted to the room's thread. Runs on the
// room's thread.
class RoomWindows : public QObject {
    Q_OBJECT
public:
    // `host` is the room's slot for its view host, never empty, whose host the window replaces once.
    explicit RoomWindows(const std::unique_ptr<RoomViewHost> &host, QObject *parent = nullptr);

    void CloseAppIntegrationsModals();
    // An integrated application was detected (with the monitor's state) or is gone.
    void OpenAppIntegrationsModal(int state, int integrationType);
    void CloseAppIntegrationsModal(int integrationType);
    // The layout is Horizontal 0, Vertical 1 or Grid 2.
    void DetachThumbnails(int layout);
    void AttachThumbnails();
    void CloseThumbnailsWindow();
    void SetThumbnailsHidden(bool hidden, bool closed);
    void SetFullScreen(const std::string &streamId, bool on);
    void OpenScreenshareOverlay(const std::string &streamId, const Corvanta::ScreenshareSettings &settings);
    void CloseScreenshareOverlay(const std::string &streamId);
    void CloseAllScreenshareOverlays();
    // Opens or closes the window of the stream under `id` as the stream is popped out or not; a stream
    // that is gone (null) loses its window.
    void FollowPoppedOut(const std::string &id, const std::shared_ptr<StreamItem> &stream);

private:
    void ClosePoppedOutStreamWindow(const std::string &streamId);

    const std::unique_ptr<RoomViewHost> &viewHost;
};
