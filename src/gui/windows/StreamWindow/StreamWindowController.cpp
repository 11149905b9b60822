/*
 * Holds what the pop-out window gives its scene; each setter signals only a real change.
 */
#include "StreamWindowController.h"

#include "components/Stream/StreamController.h"

#include <QScreen>

StreamWindowController::StreamWindowController(QQuickItem *parent) : QQuickItem(parent) {}

void StreamWindowController::SetRootWindow(QWindow *window)
{
    if (window == rootWindow.data())
        return;
    rootWindow = window;
    emit RootWindowChanged();
}

QRect StreamWindowController::GetAvailableScreenGeometry() const
{
    // Empty while there is no window or it has no screen. The property has no change signal, so
    // bindings do not follow a change of screen.
    return rootWindow && rootWindow->screen() ? rootWindow->screen()->availableGeometry() : QRect();
}

void StreamWindowController::SetStreamController(StreamController *tile)
{
    if (tile == streamController.data())
        return;
    streamController = tile;
    emit StreamControllerChanged();
}

void StreamWindowController::SetIsFullScreen(bool value)
{
    if (value == fullScreen)
        return;
    fullScreen = value;
    emit fullScreenChanged();
}
