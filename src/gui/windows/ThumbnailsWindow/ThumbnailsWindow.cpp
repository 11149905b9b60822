#include "ThumbnailsWindow.h"

#include "room/LiveRoom.h"

ThumbnailsWindow::ThumbnailsWindow(std::weak_ptr<LiveRoom> room, int layout) : room(std::move(room)), layout(layout)
{
    setTitle(QStringLiteral("Thumbnails"));
    // A strip along one edge, or a square grid.
    resize(layout == 1 ? QSize(240, 720) : layout == 2 ? QSize(720, 720) : QSize(1280, 180));
}

void ThumbnailsWindow::ShowFrameless()
{
    setFlags(flags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    show();
}
