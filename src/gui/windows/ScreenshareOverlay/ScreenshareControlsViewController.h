#pragma once

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <memory>
#include <string>

class LiveRoom;
namespace Corvanta {
class VideoRoom;
}

// The small bar that goes with the local user's screen share: it tells the user that the screen is
// shared and offers to stop the share or hide the bar. The overlay of the share makes and owns it.
class ScreenshareControlsViewController : public VulkanWindow {
    Q_OBJECT
public:
    ScreenshareControlsViewController();
    ~ScreenshareControlsViewController() override;

    // The room whose overlay the bar closes and the room engine that ends the share; without either the
    // bar's stop does nothing.
    void SetRoom(std::weak_ptr<LiveRoom> room, std::shared_ptr<Corvanta::VideoRoom> engine);
    void SetStreamId(std::string streamId);
    const std::string &GetStreamId() const { return streamId; }
    // Sizes the window to its scene's root item.
    void ResizeToContent();

    // Ends the share and closes its overlay, after the click that asked for it has been handled.
    Q_INVOKABLE void stopSharing();

protected slots:
    void OnQmlReady() override;

private:
    std::string streamId;
    std::weak_ptr<LiveRoom> room;
    std::shared_ptr<Corvanta::VideoRoom> engine;
};
