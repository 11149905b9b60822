/*
 * Shows one stream's tile, play bar and watermark in a frameless window and keeps the record of
 * that window's state. SetStream has to come before the scene is loaded, because OnQmlReady hands
 * the stream to the parts it finds by object name. Full-screen requests come back through the play
 * bar's signal. InvalidateQml undoes these ties, on a device reset as well as on destruction. The
 * pointers into the scene are null before it loads and after it is torn down.
 */
#include "StreamWindow.h"

#include "StreamWindowController.h"
#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Stream/StreamController.h"
#include "components/Watermark/WatermarkOverlayController.h"
#include "room/LiveRoom.h"
#include "room/MainDeviceStateController.h"
#include "room/StreamItem.h"

#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoFrameMetadataHandler.h>
#include <Corvanta/VideoFrameMetadataManager.h>
#include <Corvanta/VideoPresentationMetadata.h>

#include <QCloseEvent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QScreen>

#include <algorithm>

namespace {

// Ties the edges one by one through the property system, where QML keeps its anchor lines. The
// item must already be a child or sibling of the container, as QML allows no other anchors.
void AnchorToFill(QQuickItem *item, QQuickItem *container)
{
    QObject *anchors = QQmlProperty::read(item, QStringLiteral("anchors")).value<QObject *>();
    if (!anchors)
        return;
    for (const auto *edge : {"top", "bottom", "left", "right"})
        QQmlProperty::write(anchors, QString::fromLatin1(edge), QQmlProperty::read(container, QString::fromLatin1(edge)));
}

} // namespace

StreamWindow::StreamWindow(std::weak_ptr<LiveRoom> room, std::weak_ptr<ViewContext> context)
    : VulkanWindow(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/StreamWindow/StreamWindow.qml")), nullptr),
      room(std::move(room)), context(std::move(context))
{
    // A first size, so that the window is exposed and loads its scene; the scene then places it.
    resize(640, 360);
}

StreamWindow::~StreamWindow()
{
    // Called here because the base destructor can no longer reach this class's override.
    StreamWindow::InvalidateQml();
}

void StreamWindow::SetStream(std::shared_ptr<StreamItem> value)
{
    // A later call changes the title and the stream that closing acts on, but not what the tile,
    // play bar and watermark already show. Null leaves the old title.
    stream = std::move(value);
    if (stream)
        setTitle(stream->GetName());
}

void StreamWindow::ShowFrameless()
{
    // Set before the native window is made, so that it is created frameless.
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    // The native window first: a window system's border is a style of it.
    winId();
    GetWindowBorder().Add();
    show();
}

QRect StreamWindow::InitialGeometry(const QRect &available)
{
    // An available area of 1366 x 728 at the origin gives 956 x 509 (from 956.2 and 509.6), placed
    // at (205, 109).
    QRect geometry(0, 0, static_cast<int>(available.width() * 0.7), static_cast<int>(available.height() * 0.7));
    geometry.moveCenter(available.center());
    return geometry;
}

StreamWindowController *StreamWindow::GetController() const
{
    return controller;
}

StreamController *StreamWindow::GetTile() const
{
    return tile;
}

MainDeviceStateController *StreamWindow::GetMainDeviceStateController() const
{
    // The plain pointer is not kept alive by this window; it is null once the room has gone.
    const auto locked = room.lock();
    return locked ? locked->GetMainDeviceStateController().get() : nullptr;
}

// From normal at 956 x 509, entering saves that rectangle and turns the record from 0 to 4, with 0
// as the previous state; leaving sets the rectangle and returns to 0. From maximised the previous
// state is 2, so leaving sets no geometry here and asks for the maximised state again.
void StreamWindow::SetIsFullScreen(bool on)
{
    if (on == IsFullScreen())
        return;
    if (on) {
        // From the maximised state the geometry to go back to is the one from before maximising.
        if (windowState != Qt::WindowMaximized)
            restoreGeometry = geometry();
        GetWindowBorder().Add();
        if (screen())
            setGeometry(screen()->geometry());
        // Must be taken before the record is overwritten, or leaving would find no state to go
        // back to.
        previousWindowState = windowState;
        windowState = Qt::WindowFullScreen;
    } else {
        if (previousWindowState == Qt::WindowNoState && !restoreGeometry.isNull())
            setGeometry(restoreGeometry);
        setWindowState(Qt::WindowState(previousWindowState));
        windowState = previousWindowState;
        previousWindowState = Qt::WindowFullScreen;
    }
    if (controller)
        controller->SetIsFullScreen(on);
}

void StreamWindow::SetIsMaximized(bool on)
{
    if (on == IsMaximized())
        return;
    if (on) {
        // Saved before the state changes, while geometry() still gives the normal rectangle.
        restoreGeometry = geometry();
        const QRect available = screen() ? screen()->availableGeometry() : QRect();
        setWindowState(Qt::WindowMaximized);
        if (available.isValid())
            setGeometry(available);
        previousWindowState = windowState;
        windowState = Qt::WindowMaximized;
    } else {
        // The state goes first, since the window system decides the size of a maximised window.
        setWindowState(Qt::WindowNoState);
        previousWindowState = windowState;
        windowState = Qt::WindowNoState;
        if (!restoreGeometry.isNull())
            setGeometry(restoreGeometry);
    }
}

// The grab point keeps its relative horizontal place in the narrower window; the top edge stays.
void StreamWindow::restoreToMouse(int posX, int posY)
{
    Q_UNUSED(posY);
    const QPoint before = position();
    const int widthBefore = width();
    SetIsFullScreen(false);
    const int widthAfter = width();
    // A full screen 1366 wide at x 0, grabbed at 683, shrinks to 956: 956 * 683 / 1366 is 478, so
    // x becomes 205 and the pointer is again at half the width. If the width does not change,
    // neither does the position.
    setPosition(before.x() - (widthAfter * posX) / std::max(widthBefore, 1) + posX, before.y());
}

void StreamWindow::minimize()
{
    // The window's own record is not touched, so IsMaximized and IsFullScreen answer as before
    // while it is minimised.
    setWindowStates(Qt::WindowStates(windowState) | Qt::WindowMinimized);
}

void StreamWindow::MetadataUpdateRequested()
{
    // The manager's request reaches every window connected to it; this one answers only for
    // handlers registered under its own tile's identifier.
    if (!tile || !metadataManager)
        return;
    const auto identifier = tile->GetStreamIdentifier();
    if (!identifier)
        return;
    const std::string id = identifier->ToString(true);
    const auto metadata = tile->GetVideoFormatInfo();
    for (const auto &[registered, handler] : metadataManager->GetHandlers())
        if (registered == id && handler)
            handler->SetMetadata(metadata);
}

void StreamWindow::HideStandardButtons()
{
    if (controller)
        controller->hideWindowStandardButtons();
}

void StreamWindow::exposeEvent(QExposeEvent *event)
{
    HideStandardButtons();
    VulkanWindow::exposeEvent(event);
}

void StreamWindow::closeEvent(QCloseEvent *event)
{
    // The stream is still set after a device reset, so that way of closing also ends the
    // popped-out state.
    if (stream)
        stream->SetPoppedOut(false);
    event->accept();
}

void StreamWindow::OnDeviceReset()
{
    // The scene is let go before close() so that nothing in it is used with the lost device.
    InvalidateQml();
    close();
}

// May run twice, after a device reset and again on destruction: the pointers are null by then and
// their steps are skipped.
void StreamWindow::InvalidateQml()
{
    if (tile)
        tile->deleteLater();
    tile = nullptr;
    if (playBar) {
        disconnect(playBar, nullptr, this, nullptr);
        playBar->SetStream(nullptr);
    }
    playBar = nullptr;
    // Ends the visibility connection from OnQmlReady, which has the controller as its context.
    if (controller)
        disconnect(this, nullptr, controller, nullptr);
    controller = nullptr;
    watermarkOverlay = nullptr;
    // The manager is shared and can outlive this scene, so its signal is cut before the reference
    // is dropped.
    if (metadataManager)
        disconnect(metadataManager.get(), nullptr, this, nullptr);
    metadataManager.reset();
    VulkanWindow::InvalidateQml();
}

// Needs `controller` to be set, which OnQmlReady sees to. If no tile is made, the rest of the
// scene is still bound without one.
void StreamWindow::BindTile(QQuickItem *container)
{
    tile = StreamController::CreateView(GetQmlEngine(), stream, container, container, true, context);
    if (!tile)
        return;
    tile->AttachToWindow(this, false);
    tile->setParentItem(container);
    tile->SetVideoScaleMode(0);
    tile->SetEnableDrawing(true);
    controller->SetStreamController(tile);
    controller->hideWindowStandardButtons();
    if (container)
        AnchorToFill(tile, container);
}

void StreamWindow::OnQmlReady()
{
    const auto root = GetRootItem().lock();
    if (!root)
        return;
    // Without a room nothing is bound, the first size stays and the base class is not told.
    const auto locked = room.lock();
    if (!locked)
        return;

    // Also stored as the rectangle to return to, so one exists before the first change of state.
    if (const QScreen *shownOn = screen()) {
        restoreGeometry = InitialGeometry(shownOn->availableGeometry());
        setGeometry(restoreGeometry);
    }
    setMinimumSize(QSize(600, 400));

    controller = qobject_cast<StreamWindowController *>(root.get());
    if (controller) {
        controller->SetRootWindow(this);
        auto *container = root->findChild<QQuickItem *>(QStringLiteral("streamContainer"));
        BindTile(container);

        playBar = root->findChild<PlayBarController *>(QStringLiteral("windowPlayBarController"));
        if (playBar) {
            playBar->SetWindow(this);
            playBar->SetStreamRoom(locked);
            playBar->SetStream(stream);
            playBar->SetPlayBarPoppedOut(true);
            connect(playBar, &PlayBarController::FullScreenChanged, this, &StreamWindow::SetIsFullScreen);
        }

        watermarkOverlay = root->findChild<WatermarkOverlayController *>(QStringLiteral("watermarkOverlayController"));
        if (watermarkOverlay) {
            watermarkOverlay->SetStreamRoom(locked);
            watermarkOverlay->SetStream(stream);
        }

        // The canvas is looked up inside the tile, so this has to follow BindTile.
        if (tile)
            if (auto *canvas = tile->findChild<DrawingsCanvasController *>(QStringLiteral("drawingsCanvasController")))
                canvas->SetVideoScaleMode(0);

        connect(this, &QWindow::visibilityChanged, controller, [this] { HideStandardButtons(); });
        metadataManager = locked->GetServices().GetVideoFrameMetadataManager();
        if (metadataManager)
            connect(metadataManager.get(), &Corvanta::VideoFrameMetadataManager::MetadataUpdateRequested, this,
                    &StreamWindow::MetadataUpdateRequested);
    }
    VulkanWindow::OnQmlReady();
}
