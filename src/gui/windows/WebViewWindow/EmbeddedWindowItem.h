#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// Shows a window of its own (`embeddedWindow`) as a native child of the window this item is in, over
// the item's rectangle: it follows the item's place in the scene, its visibility and its window. In a
// scene rendered offscreen the child goes to the window the scene is drawn into.
// The item owns the embedded window: making it a child moves it under the host window, so the
// item's end must end it too.
class EmbeddedWindowItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *embeddedWindow READ GetEmbeddedWindow WRITE SetEmbeddedWindow NOTIFY EmbeddedWindowChanged)
public:
    explicit EmbeddedWindowItem(QQuickItem *parent = nullptr);
    ~EmbeddedWindowItem() override;

    QWindow *GetEmbeddedWindow() const { return embeddedWindow; }
    void SetEmbeddedWindow(QWindow *window);

signals:
    void EmbeddedWindowChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void FollowSceneWindow(QQuickWindow *sceneWindow);
    void Place();
    void Detach();

    QPointer<QWindow> embeddedWindow;
    QMetaObject::Connection sceneFrames;
};
