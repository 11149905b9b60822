#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include <functional>

class QWindow;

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

// A thin border for a window without the window system's frame: the window system's own where it has
// one, else a WindowBorderItem on top of the window's scene, kept across scene reloads (Update).
// Removing it takes the drawn one away. The window's thread.
class WindowBorder {
public:
    // `sceneContent` gives the content item of the window's current scene, null while it has none.
    WindowBorder(QWindow &window, std::function<QQuickItem *()> sceneContent);

    void Add();
    void Remove();
    // Whether the window draws the border itself.
    bool IsDrawn() const { return drawn; }
    // Puts the drawn border into the current scene or takes it out, as IsDrawn says.
    void Update();

private:
    QWindow &window;
    const std::function<QQuickItem *()> sceneContent;
    bool drawn = false;
    // In the current scene, if there is one.
    QPointer<WindowBorderItem> sceneBorder;
};
