/*
 * Lays a click-through frame over the window or screen being shared and keeps the control bar at
 * its top edge. A timer calls FollowCaptureTarget, which reads the target's rectangle, moves both
 * windows and renews their exclusion from captures. A target without a valid rectangle ends the
 * stream. The bar is made when the overlay's scene is ready, and from then on its visibility
 * decides whether the overlay shows.
 */
#include "ScreenshareOverlayView.h"

#include "ScreenshareControlsViewController.h"
#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"

#include <Corvanta/VideoRoom.h>
#include <Platform/NativeWindow.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QQuickItem>
#include <QRegion>
#include <QScreen>
#include <QTimerEvent>

namespace {

// About 30 steps a second.
constexpr int FollowIntervalMs = 33;
// The blue frame's width in the overlay's document.
constexpr int FrameWidth = 4;

} // namespace

ScreenshareOverlayView::ScreenshareOverlayView(std::string streamId, std::weak_ptr<LiveRoom> room,
                                               std::shared_ptr<Corvanta::VideoRoom> engine, int captureKind,
                                               int captureTarget)
    : VulkanWindow(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/ScreenshareOverlay/ScreenshareOverlayView.qml")),
                   nullptr),
      room(std::move(room)), engine(std::move(engine)), streamId(std::move(streamId)),
      captureTarget(captureTarget), captureKind(captureKind)
{
    setTitle(QStringLiteral("Screen share overlay"));
    // Stays-on-top is not among them: following the target sets and clears it.
    setFlags(Qt::Dialog | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
             Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    // Decides two things: the alpha buffer here, and whether FollowCaptureTarget cuts the window
    // to a frame with a mask.
    seeThrough = Platform::WindowsCanBeSeenThrough();
    // Without a compositing manager nothing blends an alpha channel, and a window of the 32-bit visual
    // shows as black where it is not cut away: there the overlay is an opaque frame, shaped to it.
    SetAlphaBufferEnabled(seeThrough);
    timerId = startTimer(FollowIntervalMs, Qt::CoarseTimer);
    // Creates the platform window without showing it. KeepOutOfCaptures needs its id, and the
    // exclusion has to be in place before the overlay first appears.
    create();
    KeepOutOfCaptures();
    FollowCaptureTarget();
    show();
    FollowCaptureTarget();
}

ScreenshareOverlayView::~ScreenshareOverlayView()
{
    if (controls) {
        controls->close();
        delete controls;
    }
    // Works from the remembered ids, since the windows may have no platform window left to ask;
    // zero means that nothing was excluded.
    for (const WId window : {excludedOverlay, excludedControls})
        if (window)
            Platform::IncludeWindowInCapture(window);
}

ScreenshareControlsViewController *ScreenshareOverlayView::GetControls() const
{
    return controls;
}

// Brings the exclusion in line with the current native windows, whose ids can change. From 0, id 7
// is excluded and remembered; 7 again does nothing; 9 includes 7 again and excludes 9; with the
// window gone the id is 0 and 9 is included again.
void ScreenshareOverlayView::KeepOutOfCaptures()
{
    const auto follow = [](WId &excluded, const QWindow *window) {
        // The handle is checked first because winId() would create a platform window where there
        // is none.
        const WId id = window && window->handle() ? window->winId() : 0;
        if (id == excluded)
            return;
        if (excluded)
            Platform::IncludeWindowInCapture(excluded);
        if (id)
            Platform::ExcludeWindowFromCapture(id);
        excluded = id;
    };
    follow(excludedOverlay, this);
    follow(excludedControls, controls.data());
}

void ScreenshareOverlayView::FollowCaptureTarget()
{
    // A minimised bar has hidden the overlay, so following rests until the bar is restored.
    if (controls && controls->visibility() == QWindow::Minimized)
        return;
    QRect rect;
    // For kind 1 the target is a native window id, otherwise an index into the list of screens. An
    // index out of range leaves the rectangle null, which is handled below like a target that has
    // gone.
    if (captureKind == 1) {
        rect = Platform::GetNativeWindowRect(static_cast<WId>(captureTarget));
    } else {
        const auto screens = QGuiApplication::screens();
        if (captureTarget >= 0 && captureTarget < screens.size() && screens.at(captureTarget))
            rect = screens.at(captureTarget)->geometry();
    }
    targetRect = rect;
    // The target has gone: the share ends, and the room closes the overlay when the stream leaves.
    if (!rect.isValid()) {
        // The timer keeps running, so this can be asked more than once before the overlay closes.
        if (!streamId.empty() && engine)
            engine->StopOutgoingStream(streamId);
        return;
    }
    setGeometry(rect);
    // The mask is relative to the window, so only a new size needs a new one. For 800 by 600 the
    // hole is 792 by 592 starting at 4, 4, and the ring's bounding rectangle is still 800 by 600,
    // so the next step skips this.
    if (!seeThrough && mask().boundingRect().size() != rect.size())
        setMask(QRegion(0, 0, rect.width(), rect.height()) -
                QRegion(FrameWidth, FrameWidth, rect.width() - 2 * FrameWidth, rect.height() - 2 * FrameWidth));
    // A shared screen keeps the frame on top at all times. For a shared window it is on top only
    // while that window is in the foreground, so that it does not cover other windows in front.
    const bool onTop = captureKind == 0 || Platform::IsForegroundWindow(static_cast<WId>(captureTarget));
    setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (!controls) {
        KeepOutOfCaptures();
        return;
    }
    const auto controlsRoot = controls->GetRootItem().lock();
    // Once the user has moved the bar, it is no longer placed or resized here.
    const bool dragged = controlsRoot && controlsRoot->property("wasDragged").toBool();
    if (!dragged) {
        // Centred on the target: with x at 100, a width of 1000 and a bar of 564, the bar goes to
        // 100 + 218 = 318. A size changed by the next call is taken into account at the following
        // step.
        controls->setPosition(static_cast<int>(rect.x() + (rect.width() - controls->width()) * 0.5), rect.y());
        controls->ResizeToContent();
    }
    controls->setFlag(Qt::WindowStaysOnTopHint, onTop);
    // Comes last because changing window flags can give a window a new native id.
    KeepOutOfCaptures();
}

void ScreenshareOverlayView::timerEvent(QTimerEvent *event)
{
    QObject::timerEvent(event);
    if (event->timerId() == timerId)
        FollowCaptureTarget();
}

void ScreenshareOverlayView::closeEvent(QCloseEvent *event)
{
    // Stops the following for good; the -1 keeps a second close event from killing the timer
    // again.
    if (timerId >= 0) {
        killTimer(timerId);
        timerId = -1;
    }
    if (controls) {
        controls->close();
        // Deletion is left to the event loop, so a handler of the bar that is still running can
        // finish.
        controls->deleteLater();
    }
    QWindow::closeEvent(event);
}

void ScreenshareOverlayView::OnQmlReady()
{
    VulkanWindow::OnQmlReady();
    const auto root = GetRootItem().lock();
    if (!root)
        return;
    canvas = root->findChild<DrawingsCanvasController *>(QStringLiteral("screenshareDrawingsCanvas"));
    controls = new ScreenshareControlsViewController();
    controls->SetRoom(room, engine);
    // Gives the bar a native id, so that it is out of captures before it is first shown.
    controls->create();
    KeepOutOfCaptures();
    if (const auto locked = room.lock()) {
        controls->SetStreamId(streamId);
        if (canvas) {
            canvas->SetStream(locked->GetStream(streamId));
            // The canvas covers exactly the shared area: the drawing space is stretched over it.
            canvas->SetVideoScaleMode(2);
        }
    }
    // Connected before show(), so the bar's first appearance already goes through the handler.
    connect(controls, &QWindow::visibilityChanged, this,
            [this](QWindow::Visibility visibility) { OnControlsVisibilityChanged(visibility); });
    controls->show();
    FollowCaptureTarget();
}

void ScreenshareOverlayView::OnControlsVisibilityChanged(QWindow::Visibility visibility)
{
    switch (visibility) {
    // Closing the bar reports this too, and it must neither show nor move the overlay.
    case QWindow::Hidden:
        return;
    case QWindow::Minimized:
        hide();
        return;
    default:
        // The bar is visible again: the overlay returns and is placed at once, since the target
        // may have moved while following rested.
        show();
        FollowCaptureTarget();
    }
}
