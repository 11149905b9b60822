#include "ToolBarController.h"

#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "room/StreamItem.h"

ToolBarController::ToolBarController(QQuickItem *parent) : QQuickItem(parent) {}

ToolBarController::~ToolBarController() = default;

void ToolBarController::SetMainWindow(std::weak_ptr<MainWindow> value)
{
    window = std::move(value);
}

void ToolBarController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    room = std::move(value);
}

void ToolBarController::SetMainViewerLayoutController(MainViewerLayoutController *controller)
{
    layoutController = controller;
}

void ToolBarController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    if (value == stream)
        return;
    stream = value;
    emit StreamChanged();
}

void ToolBarController::SetUnreadChatMessages(int n)
{
    const int count = n == 0 ? 0 : unreadChatMessages + n;
    if (count == unreadChatMessages)
        return;
    unreadChatMessages = count;
    emit UnreadChatMessagesChanged();
}

void ToolBarController::SetIsThumbnailsClosed(bool value)
{
    if (value == thumbnailsClosed)
        return;
    thumbnailsClosed = value;
    emit IsThumbnailsClosedChanged();
}

void ToolBarController::SetIsThumbnailsHidden(bool value)
{
    if (value == thumbnailsHidden)
        return;
    thumbnailsHidden = value;
    emit IsThumbnailsHiddenChanged();
}
