#pragma once

#include <memory>
#include <string>

class StreamItem;

// The windows of a live room beside the one that hosts it (RoomViewHost): the integrated applications'
// windows, the detached thumbnails, the overlays over shared screens and the windows of popped-out
// streams. Without a window none opens: this class itself is the window host without a window, which
// opens and closes nothing and answers false. Calls come on the room's thread.
class RoomWindowHost {
public:
    virtual ~RoomWindowHost() = default;

    virtual void CloseAppIntegrationsModals() {}
    // The window of one integration type (0 or 1): opening replaces the one held (left open); closing
    // closes the held one if it still exists.
    virtual void OpenAppIntegrationsModal(int state, int integrationType) {}
    virtual void CloseAppIntegrationsModal(int integrationType) {}
    virtual bool CreateThumbnailsWindow(int layout) { return false; }
    virtual void ShowThumbnailsWindow() {}
    virtual void CloseThumbnailsWindow() {}
    virtual void OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget) {}
    virtual void CloseScreenshareOverlay(const std::string &streamId) {}
    virtual void CloseAllScreenshareOverlays() {}
    virtual void OpenStreamWindow(const std::shared_ptr<StreamItem> &stream) {}
    virtual void CloseStreamWindow(const std::string &streamId) {}
    virtual void DropStreamWindows() {}
};
