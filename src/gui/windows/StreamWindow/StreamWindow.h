#pragma once

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <QPointer>
#include <QRect>

#include <memory>

class DrawingsCanvasController;
class LiveRoom;
class MainDeviceStateController;
class PlayBarController;
class StreamController;
class StreamItem;
class StreamWindowController;
class ViewContext;
class WatermarkOverlayController;
namespace Corvanta {
class VideoFrameMetadataManager;
}

Q_MOC_INCLUDE("room/MainDeviceStateController.h")

// The pop-out window of one stream: a frameless window showing the stream's tile with its title bar
// and play bar. The room owns it; every way of closing it only turns the stream's popped-out state
// off and leaves the rest to the room.
//
// The window keeps its own record of its state (0 normal, 2 maximised, 4 full screen, as
// Qt::WindowState values): full screen is never handed to the window system, the window only
// covers its screen, so that leaving it restores exactly what was there before.
class StreamWindow : public VulkanWindow {
    Q_OBJECT
    Q_PROPERTY(bool isMaximized READ IsMaximized WRITE SetIsMaximized)
    Q_PROPERTY(bool isFullScreen READ IsFullScreen WRITE SetIsFullScreen)
    Q_PROPERTY(MainDeviceStateController *mainDeviceStateController READ GetMainDeviceStateController
                   NOTIFY MainDeviceStateControllerChanged)

public:
    // `context` is that of the window the stream was popped out of; the tile reads it.
    explicit StreamWindow(std::weak_ptr<LiveRoom> room, std::weak_ptr<ViewContext> context = {});
    ~StreamWindow() override;

    void SetStream(std::shared_ptr<StreamItem> stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    void ShowFrameless();

    bool IsMaximized() const { return windowState == Qt::WindowMaximized; }
    void SetIsMaximized(bool on);
    bool IsFullScreen() const { return windowState == Qt::WindowFullScreen; }
    void SetIsFullScreen(bool on);
    MainDeviceStateController *GetMainDeviceStateController() const;

    int GetWindowState() const { return windowState; }
    QRect GetRestoreGeometry() const { return restoreGeometry; }
    StreamWindowController *GetController() const;
    StreamController *GetTile() const;

    Q_INVOKABLE void restoreToMouse(int posX, int posY);
    Q_INVOKABLE void minimize();

    // 70% of the available area in each direction, truncated, centred on it.
    static QRect InitialGeometry(const QRect &available);

signals:
    // Declared for the scene's binding; the controller is read on demand.
    void MainDeviceStateControllerChanged();

public slots:
    void MetadataUpdateRequested();

protected:
    void exposeEvent(QExposeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void InvalidateQml() override;

protected slots:
    // The window does not rebuild its scene on a new device: it closes.
    void OnDeviceReset() override;
    void OnQmlReady() override;

private:
    void HideStandardButtons();
    void BindTile(QQuickItem *container);

    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> context;
    std::shared_ptr<StreamItem> stream;
    QPointer<StreamController> tile;
    QPointer<StreamWindowController> controller;
    std::shared_ptr<Corvanta::VideoFrameMetadataManager> metadataManager;
    QPointer<WatermarkOverlayController> watermarkOverlay;
    QPointer<PlayBarController> playBar;
    int windowState = Qt::WindowNoState;
    int previousWindowState = Qt::WindowNoState;
    QRect restoreGeometry;
};
