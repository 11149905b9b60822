#pragma once

#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class AppIntegrationsModal;
class LiveRoom;
class MainWindow;
class ScreenshareOverlayView;
class StreamItem;
class StreamWindow;

// The room's windows beside the main one: the window of each integrated editing application (type 0
// or 1), the overlays over shared screens and the windows of popped-out streams. It owns the overlays
// and stream windows, which go with it; the integration windows register themselves and are only
// followed. The host hands in its room and its window member, which this follows.
class MainWindowRoomWindows {
public:
    MainWindowRoomWindows(LiveRoom &room, const std::weak_ptr<MainWindow> &window);
    ~MainWindowRoomWindows();

    // Null for another type or once the window is gone.
    AppIntegrationsModal *GetAppIntegrationsModal(int integrationType) const;
    void SetAppIntegrationsModal(AppIntegrationsModal *modal, int integrationType);
    // Opening replaces the window held, which stays open.
    void OpenAppIntegrationsModal(int state, int integrationType);
    void CloseAppIntegrationsModal(int integrationType);
    void CloseAppIntegrationsModals();

    void OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget);
    void CloseScreenshareOverlay(const std::string &streamId);
    void CloseAllScreenshareOverlays();

    void OpenStreamWindow(const std::shared_ptr<StreamItem> &stream);
    void CloseStreamWindow(const std::string &streamId);
    void DropStreamWindows();

private:
    std::shared_ptr<LiveRoom> SharedRoom() const;

    LiveRoom &room;
    const std::weak_ptr<MainWindow> &window;
    QPointer<AppIntegrationsModal> appIntegrationsModals[2];
    std::unordered_map<std::string, std::shared_ptr<StreamWindow>> poppedOutStreamWindows;
    std::map<std::string, std::shared_ptr<ScreenshareOverlayView>> screenshareOverlays;
};
