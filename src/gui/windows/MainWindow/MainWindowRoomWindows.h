#pragma once

#include "room/RoomWindowHost.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class AppIntegrationsModal;
class LiveRoom;
class LiveRoomViewController;
class MainWindow;
class ScreenshareOverlayView;
class StreamItem;
class StreamWindow;
class ThumbnailsWindow;

// The room's windows beside the main one: the window of each integrated editing application (type 0
// or 1), the detached thumbnails, the overlays over shared screens and the windows of popped-out
// streams. It owns the thumbnails, overlays and stream windows, which go with it; the integration
// windows register themselves and are only followed. The host hands in its room, its window member and
// the live-room view it holds, whose docked thumbnails the detached ones replace; this follows them.
class MainWindowRoomWindows : public RoomWindowHost {
public:
    MainWindowRoomWindows(LiveRoom &room, const std::weak_ptr<MainWindow> &window,
                          const QPointer<LiveRoomViewController> &view);
    ~MainWindowRoomWindows() override;

    // Null for another type or once the window is gone.
    AppIntegrationsModal *GetAppIntegrationsModal(int integrationType) const;
    void SetAppIntegrationsModal(AppIntegrationsModal *modal, int integrationType);
    void OpenAppIntegrationsModal(int state, int integrationType) override;
    void CloseAppIntegrationsModal(int integrationType) override;
    void CloseAppIntegrationsModals() override;

    // Only with a window and a live-room view, which then shows the active speaker.
    bool CreateThumbnailsWindow(int layout) override;
    // Centred on the main window's screen over the place of the docked strip.
    void ShowThumbnailsWindow() override;
    void CloseThumbnailsWindow() override;

    void OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget) override;
    void CloseScreenshareOverlay(const std::string &streamId) override;
    void CloseAllScreenshareOverlays() override;

    void OpenStreamWindow(const std::shared_ptr<StreamItem> &stream) override;
    void CloseStreamWindow(const std::string &streamId) override;
    void DropStreamWindows() override;

private:
    std::shared_ptr<LiveRoom> SharedRoom() const;

    LiveRoom &room;
    const std::weak_ptr<MainWindow> &window;
    const QPointer<LiveRoomViewController> &view;
    // Goes after the overlays and stream windows below.
    std::shared_ptr<ThumbnailsWindow> thumbnailsWindow;
    QPointer<AppIntegrationsModal> appIntegrationsModals[2];
    std::unordered_map<std::string, std::shared_ptr<StreamWindow>> poppedOutStreamWindows;
    std::map<std::string, std::shared_ptr<ScreenshareOverlayView>> screenshareOverlays;
};
