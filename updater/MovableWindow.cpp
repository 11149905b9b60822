#include "MovableWindow.h"

#include <QMouseEvent>

MovableWindow::MovableWindow(QWindow *parent) : QQuickView(parent)
{
    // Its own filter sees each event before the scene does.
    installEventFilter(this);
}

bool MovableWindow::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        lastCursorPosition = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() == Qt::LeftButton) {
            const QPoint cursor = move->globalPosition().toPoint();
            const QPoint displacement = cursor - lastCursorPosition;
            lastCursorPosition = cursor;
            setPosition(position() + displacement);
        }
    }
    return false;
}
