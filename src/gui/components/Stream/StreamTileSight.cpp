/*
 * Reports to a stream whether, and at what pixel size, a tile shows it. Changes of the tile's
 * visibility, size, scene or window all lead to Tell, which works out the state afresh and passes
 * it to the stream's watchers under the tile's address. The stream is held weakly, so watching
 * does not keep it alive.
 */
#include "StreamTileSight.h"

#include "room/StreamItem.h"

#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>

StreamTileSight::StreamTileSight(QQuickItem &tile) : tile(tile)
{
    connect(&tile, &QQuickItem::visibleChanged, this, &StreamTileSight::Tell);
    connect(&tile, &QQuickItem::widthChanged, this, &StreamTileSight::Tell);
    connect(&tile, &QQuickItem::heightChanged, this, &StreamTileSight::Tell);
    // The window is followed first, because Tell reads shownWindow and would otherwise judge by
    // the old one.
    connect(&tile, &QQuickItem::windowChanged, this, [this](QQuickWindow *scene) {
        FollowWindow(scene);
        Tell();
    });
    // A tile may already be in a scene by now, and then no windowChanged would come for it.
    // Nothing is told yet, as there is no stream.
    FollowWindow(tile.window());
}

StreamTileSight::~StreamTileSight()
{
    if (const auto held = stream.lock())
        held->GetWatchers().ForgetViewer(&tile);
}

void StreamTileSight::SetStream(const std::shared_ptr<StreamItem> &value)
{
    // Setting the same stream again does not withdraw the tile, so the stream does not lose a
    // viewer for a moment.
    if (const auto held = stream.lock(); held && held != value)
        held->GetWatchers().ForgetViewer(&tile);
    stream = value;
    Tell();
}

// A scene drawn offscreen into a window of its own (every Vulkan window's) is shown by that window.
void StreamTileSight::FollowWindow(QQuickWindow *scene)
{
    // Without this the previous window would go on triggering Tell for a scene it no longer shows.
    disconnect(windowVisibility);
    QWindow *shown = scene ? QQuickRenderControl::renderWindowFor(scene) : nullptr;
    shownWindow = shown ? shown : scene;
    if (shownWindow)
        windowVisibility = connect(shownWindow, &QWindow::visibilityChanged, this, &StreamTileSight::Tell);
}

bool StreamTileSight::IsOnScreen() const
{
    if (!tile.window() || !tile.isVisible() || !shownWindow)
        return false;
    const auto visibility = shownWindow->visibility();
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

// Item sizes are in device-independent units: a tile of 320 by 180 at a ratio of 1.5 gives 480 by
// 270.
QSize StreamTileSight::ShownSize() const
{
    const qreal ratio = shownWindow ? shownWindow->devicePixelRatio() : 1.0;
    return QSize(qRound(tile.width() * ratio), qRound(tile.height() * ratio));
}

// A hidden tile that is still in a scene stays registered, as not on screen.
void StreamTileSight::Tell()
{
    const auto held = stream.lock();
    if (!held)
        return;
    // A tile out of every scene (taken from its strip on its way out) shows nothing, and is no viewer.
    if (!tile.window())
        held->GetWatchers().ForgetViewer(&tile);
    else
        held->GetWatchers().SetShownBy(&tile, IsOnScreen(), ShownSize());
}
