#include "WatermarkOverlayController.h"

#include "room/StreamItem.h"

WatermarkOverlayController::WatermarkOverlayController(QQuickItem *parent) : QQuickItem(parent) {}

WatermarkOverlayController::~WatermarkOverlayController() = default;

void WatermarkOverlayController::SetStreamRoom(const std::shared_ptr<StreamRoom> &value)
{
    room = value;
}

void WatermarkOverlayController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    if (value == stream)
        return;
    if (stream)
        disconnect(stream.get(), nullptr, this, nullptr);
    stream = value;
    if (stream) {
        connect(stream.get(), &StreamItem::SourceWidthChanged, this, &WatermarkOverlayController::VideoSizeChanged);
        connect(stream.get(), &StreamItem::SourceHeightChanged, this, &WatermarkOverlayController::VideoSizeChanged);
    }
    emit VideoSizeChanged();
}
