#include "EmbeddedWindowItem.h"

#include <QQuickRenderControl>
#include <QQuickWindow>

EmbeddedWindowItem::EmbeddedWindowItem(QQuickItem *parent) : QQuickItem(parent) {}

EmbeddedWindowItem::~EmbeddedWindowItem()
{
    disconnect(sceneFrames);
    delete embeddedWindow.data();
}

void EmbeddedWindowItem::SetEmbeddedWindow(QWindow *window)
{
    if (window == embeddedWindow)
        return;
    Detach();
    embeddedWindow = window;
    Place();
    emit EmbeddedWindowChanged();
}

void EmbeddedWindowItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        FollowSceneWindow(value.window);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        Place();
}

void EmbeddedWindowItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    Place();
}

// An ancestor that moves says nothing to this item, but the scene draws a new frame for it: every
// frame checks the place again (on the GUI thread, before the scene graph is synchronised).
void EmbeddedWindowItem::FollowSceneWindow(QQuickWindow *sceneWindow)
{
    disconnect(sceneFrames);
    if (sceneWindow)
        sceneFrames = connect(sceneWindow, &QQuickWindow::afterAnimating, this, &EmbeddedWindowItem::Place);
}

void EmbeddedWindowItem::Place()
{
    if (!embeddedWindow)
        return;
    QQuickWindow *sceneWindow = window();
    if (!sceneWindow) {
        Detach();
        return;
    }
    QPoint offset;
    QWindow *host = QQuickRenderControl::renderWindowFor(sceneWindow, &offset);
    if (!host)
        host = sceneWindow;
    if (embeddedWindow->parent() != host)
        embeddedWindow->setParent(host);
    const QRect rectangle = mapRectToScene(boundingRect()).toAlignedRect().translated(offset);
    if (embeddedWindow->geometry() != rectangle)
        embeddedWindow->setGeometry(rectangle);
    const bool shown = isVisible() && !rectangle.isEmpty();
    if (embeddedWindow->isVisible() != shown)
        embeddedWindow->setVisible(shown);
}

// Out of the scene the window goes back to this item, hidden, rather than on screen as a top level.
void EmbeddedWindowItem::Detach()
{
    if (!embeddedWindow || embeddedWindow->parent() == nullptr)
        return;
    embeddedWindow->setVisible(false);
    embeddedWindow->setParent(nullptr);
    embeddedWindow->QObject::setParent(this);
}
