#pragma once

#include <QQuickItem>

// The scene item whose pictures a video renderer draws: the key under which its window weighs the
// output formats its items ask for, and what the scene's drawn areas leave to the renderer. The
// renderer is handed what it draws and what it asks of the window, and asks the item nothing; the
// item's class may use the renderer and the window freely.
class RenderFrameSource : public QQuickItem {
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;
};
