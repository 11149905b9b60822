#include "PlayBarController.h"

#include "room/StreamItem.h"
#include "windows/VulkanWindow/VulkanWindow.h"

PlayBarController::PlayBarController(QQuickItem *parent) : QQuickItem(parent) {}

PlayBarController::~PlayBarController() = default;

void PlayBarController::SetWindow(VulkanWindow *value)
{
    window = value;
}

VulkanWindow *PlayBarController::GetWindow() const
{
    return window;
}

void PlayBarController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    room = std::move(value);
    emit CanExportNextFrameChanged();
}

std::shared_ptr<StreamItem> PlayBarController::GetActiveStream() const
{
    std::lock_guard lock(streamMutex);
    return stream;
}

void PlayBarController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    {
        std::lock_guard lock(streamMutex);
        if (value == stream)
            return;
        stream = value;
    }
    emit StreamChanged();
}

void PlayBarController::HandleStreamRemoved(const std::string &id)
{
    {
        std::lock_guard lock(streamMutex);
        if (!stream || stream->GetStreamIdentifier().ToString(true) != id)
            return;
        stream.reset();
    }
    emit StreamChanged();
    emit streamRemoved();
}

void PlayBarController::SetIsFullScreen(bool value)
{
    if (value == fullScreen)
        return;
    fullScreen = value;
    emit IsFullScreenChanged();
}
