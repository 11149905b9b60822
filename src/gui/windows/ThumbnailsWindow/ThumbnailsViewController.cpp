/*
 * Holds the strip's window, relays its screen changes as updateWindowSize and looks up the usable
 * screen area afresh on each read.
 */
#include "ThumbnailsViewController.h"

#include <QScreen>

ThumbnailsViewController::ThumbnailsViewController(QQuickItem *parent) : QQuickItem(parent) {}

void ThumbnailsViewController::SetRootWindow(QWindow *window)
{
    if (window == rootWindow)
        return;
    rootWindow = window;
    emit RootWindowChanged();
    if (rootWindow)
        connect(rootWindow, &QWindow::screenChanged, this, &ThumbnailsViewController::updateWindowSize);
}

QRect ThumbnailsViewController::GetAvailableScreenGeometry() const
{
    // Without a window or a screen the answer is a null rectangle.
    return rootWindow && rootWindow->screen() ? rootWindow->screen()->availableGeometry() : QRect();
}
