#pragma once

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <QPointer>
#include <QRect>

#include <memory>
#include <string>

class DrawingsCanvasController;
class LiveRoom;
class ScreenshareControlsViewController;
namespace Corvanta {
class VideoRoom;
}

// The transparent window laid over the screen or window that the local user shares: a blue frame
// and the share's drawings, so the user sees on the real screen what the others draw on the share.
// Input and focus pass through it. It follows its target by polling and ends the share when the
// target has gone; it makes and owns the share's controls bar. Neither window shows in captures.
class ScreenshareOverlayView : public VulkanWindow {
    Q_OBJECT
public:
    // `captureKind` 0 a screen (`captureTarget` its index in QGuiApplication::screens()), 1 a window
    // (`captureTarget` its native handle).
    // `engine` publishes the share, which the overlay and its bar end there.
    ScreenshareOverlayView(std::string streamId, std::weak_ptr<LiveRoom> room,
                           std::shared_ptr<Corvanta::VideoRoom> engine, int captureKind, int captureTarget);
    ~ScreenshareOverlayView() override;

    const std::string &GetStreamId() const { return streamId; }
    int GetCaptureKind() const { return captureKind; }
    int GetCaptureTarget() const { return captureTarget; }
    QRect GetTargetRect() const { return targetRect; }
    ScreenshareControlsViewController *GetControls() const;

    void FollowCaptureTarget();

protected:
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

protected slots:
    void OnQmlReady() override;

private:
    // Puts the current native windows of the overlay and the bar on the capture exclusion list, and
    // takes earlier ones off: Qt makes a window's native window anew, under a new id, when its
    // stays-on-top flag changes, and an id may later name another window.
    void KeepOutOfCaptures();
    void OnControlsVisibilityChanged(QWindow::Visibility visibility);

    std::weak_ptr<LiveRoom> room;
    // The engine that publishes the share: the overlay ends the share there, and so does its bar.
    const std::shared_ptr<Corvanta::VideoRoom> engine;
    std::string streamId;
    QRect targetRect;
    int captureTarget = 0;
    int timerId = -1;
    int captureKind = 0;
    // False where the window system cannot show through the overlay: it is then opaque and keeps only
    // its frame, so that it neither hides nor freezes what lies below it.
    bool seeThrough = true;
    QPointer<ScreenshareControlsViewController> controls;
    QPointer<DrawingsCanvasController> canvas;
    WId excludedOverlay = 0;
    WId excludedControls = 0;
};
