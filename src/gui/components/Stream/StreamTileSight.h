#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <memory>

class QQuickItem;
class QQuickWindow;
class QWindow;
class StreamItem;

// Whether a tile shows its stream on a screen: the tile is in a scene and visible there (with every
// item above it), and the window that scene is drawn into is shown and not minimised. It tells the
// tile's stream each time that changes, and makes the stream forget the tile when the tile leaves its
// scene, goes to another stream or is destroyed. With it goes the size in pixels the tile shows the
// stream at, as it changes.
class StreamTileSight : public QObject {
public:
    explicit StreamTileSight(QQuickItem &tile);
    ~StreamTileSight() override;

    void SetStream(const std::shared_ptr<StreamItem> &stream);
    bool IsOnScreen() const;
    // The tile's size in the pixels of the screen it is on.
    QSize ShownSize() const;

private:
    void FollowWindow(QQuickWindow *scene);
    void Tell();

    QQuickItem &tile;
    std::weak_ptr<StreamItem> stream;
    QPointer<QWindow> shownWindow;
    QMetaObject::Connection windowVisibility;
};
