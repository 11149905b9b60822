#pragma once

#include <memory>
#include <string>

class StreamItem;

// The windows of a live room beside the one that hosts it (RoomViewHost): the integrated applications'
// windows, the detached thumbnails, the overlays over shared screens and the windows of popped-out
// streams. Without a window none opens. Calls come on the room's thread.
class RoomWindowHost {
public:
    virtual ~RoomWindowHost() = default;

    virtual void CloseAppIntegrationsModals() = 0;
    // The window of one integration type (0 or 1): opening replaces the one held (left open); closing
    // closes the held one if it still exists.
    virtual void OpenAppIntegrationsModal(int state, int integrationType) = 0;
    virtual void CloseAppIntegrationsModal(int integrationType) = 0;
    virtual bool CreateThumbnailsWindow(int layout) = 0;
    virtual void ShowThumbnailsWindow() = 0;
    virtual void CloseThumbnailsWindow() = 0;
    virtual void OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget) = 0;
    virtual void CloseScreenshareOverlay(const std::string &streamId) = 0;
    virtual void CloseAllScreenshareOverlays() = 0;
    virtual void OpenStreamWindow(const std::shared_ptr<StreamItem> &stream) = 0;
    virtual void CloseStreamWindow(const std::string &streamId) = 0;
    virtual void DropStreamWindows() = 0;
};
