#include "TopMenuController.h"

#include "room/StreamItem.h"
#include "room/StreamRoom.h"

TopMenuController::TopMenuController(QQuickItem *parent) : QQuickItem(parent) {}

TopMenuController::~TopMenuController() = default;

void TopMenuController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    if (const auto old = room.lock())
        disconnect(old.get(), nullptr, this, nullptr);
    room = std::move(value);
    if (const auto locked = room.lock())
        connect(locked.get(), &StreamRoom::RoomNameChanged, this, &TopMenuController::RoomChanged);
    emit RoomChanged();
}

void TopMenuController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    if (value == stream)
        return;
    stream = value;
    emit StreamChanged();
    emit StreamIdChanged();
}

QString TopMenuController::GetRoomName() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetRoomName()) : QString();
}

QString TopMenuController::GetStreamId() const
{
    return stream ? stream->GetId() : QString();
}
