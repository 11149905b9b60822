#pragma once

#include <QColor>
#include <QQuickItem>

// A frameless window's thin border, drawn in the window's own scene where the window system draws
// none: a line along the four edges of the item it is put on, above everything else there, pop-ups
// included. It takes no input.
class WindowBorderItem : public QQuickItem {
    Q_OBJECT
public:
    static constexpr qreal Width = 1;
    // The design system's background_theme_light_stroke: a line that reads on the client's dark
    // surfaces and on video alike.
    static inline const QColor Color = QColor(0x2b, 0x2b, 0x2b);

    // Made a child of `frame` (a scene's content item), whose size it follows.
    explicit WindowBorderItem(QQuickItem *frame);

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;

private:
    void FollowFrame();
};
