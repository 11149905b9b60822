#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class StreamController;

// The root of the pop-out window's scene: through it the scene reaches the window that shows it and
// the tile the window placed in it.
Q_MOC_INCLUDE("components/Stream/StreamController.h")

class StreamWindowController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *rootWindow READ GetRootWindow NOTIFY RootWindowChanged)
    Q_PROPERTY(QRect availableScreenGeometry READ GetAvailableScreenGeometry)
    Q_PROPERTY(StreamController *streamController READ GetStreamController WRITE SetStreamController
                   NOTIFY StreamControllerChanged)
    Q_PROPERTY(bool isFullScreen READ IsFullScreen NOTIFY fullScreenChanged)

public:
    explicit StreamWindowController(QQuickItem *parent = nullptr);

    QWindow *GetRootWindow() const { return rootWindow; }
    void SetRootWindow(QWindow *window);
    QRect GetAvailableScreenGeometry() const;
    StreamController *GetStreamController() const { return streamController; }
    void SetStreamController(StreamController *tile);
    bool IsFullScreen() const { return fullScreen; }
    void SetIsFullScreen(bool value);

    // The window is frameless and has no system buttons to hide; kept as the window's hook.
    Q_INVOKABLE void hideWindowStandardButtons() {}

signals:
    void RootWindowChanged();
    void StreamControllerChanged();
    void fullScreenChanged();

private:
    QPointer<QWindow> rootWindow;
    QPointer<StreamController> streamController;
    bool fullScreen = false;
};
