#include "ScreenshareOverlayView.h"

#include "room/LiveRoom.h"

ScreenshareOverlayView::ScreenshareOverlayView(std::string streamId, std::weak_ptr<LiveRoom> room, int captureKind,
                                               int captureTarget)
    : streamId(std::move(streamId)), room(std::move(room)), captureKind(captureKind), captureTarget(captureTarget)
{
    setTitle(QStringLiteral("Screen share overlay"));
    setFlags(Qt::Dialog | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
             Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    // Until it draws the border and the drawings over the shared target it must not hide anything.
    setOpacity(0.0);
    resize(1, 1);
    show();
}
