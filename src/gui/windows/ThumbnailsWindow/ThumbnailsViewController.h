#pragma once

#include <QQuickItem>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// The root of the detached strip's scene: it knows the window that shows it, so the scene can keep
// the window's size within what the strip and the screen allow.
class ThumbnailsViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *rootWindow READ GetRootWindow NOTIFY RootWindowChanged)
    Q_PROPERTY(QRect availableScreenGeometry READ GetAvailableScreenGeometry)

public:
    explicit ThumbnailsViewController(QQuickItem *parent = nullptr);

    QWindow *GetRootWindow() const { return rootWindow; }
    void SetRootWindow(QWindow *window);
    QRect GetAvailableScreenGeometry() const;

    // The window has no standard buttons of its own to hide here.
    Q_INVOKABLE void hideWindowStandardButtons() {}

signals:
    void RootWindowChanged();
    // The window moved to another screen, whose available area bounds it now.
    void updateWindowSize();

private:
    QWindow *rootWindow = nullptr;
};
