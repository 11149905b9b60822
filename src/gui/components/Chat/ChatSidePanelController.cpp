#include "ChatSidePanelController.h"

#include "room/RoomAccess.h"
#include "room/StreamRoom.h"

ChatSidePanelController::ChatSidePanelController(QQuickItem *parent) : QQuickItem(parent) {}

ChatSidePanelController::~ChatSidePanelController() = default;

void ChatSidePanelController::SetStreamRoom(const std::shared_ptr<StreamRoom> &value)
{
    room = value;
    roomAccess = value ? value->GetRoomAccess() : nullptr;
    emit IsChatsDownloadEnabledChanged();
    emit IsChatsDeleteEnabledChanged();
}

void ChatSidePanelController::SetOpened(bool value)
{
    if (value == opened)
        return;
    opened = value;
    emit OpenedChanged();
}
