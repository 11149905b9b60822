#include "StreamWindow.h"

#include "room/LiveRoom.h"
#include "room/StreamItem.h"

StreamWindow::StreamWindow(std::weak_ptr<LiveRoom> room) : room(std::move(room))
{
    setTitle(QStringLiteral("Corvanta"));
    resize(640, 360);
}

void StreamWindow::SetStream(std::shared_ptr<StreamItem> value)
{
    stream = std::move(value);
    if (stream)
        setTitle(stream->GetName());
}

void StreamWindow::ShowFrameless()
{
    setFlag(Qt::FramelessWindowHint, true);
    show();
}
