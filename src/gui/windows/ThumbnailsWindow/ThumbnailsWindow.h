#pragma once

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <memory>

class StreamRoom;
class ViewContext;

// The frameless, always-on-top window of the detached thumbnail strip, owned by the live room; its
// layout is Horizontal 0, Vertical 1 or Grid 2.
class ThumbnailsWindow : public VulkanWindow {
    Q_OBJECT
public:
    // `context` is that of the window the strip came from; its tiles read it.
    ThumbnailsWindow(std::weak_ptr<StreamRoom> room, int layout, std::weak_ptr<ViewContext> context = {});
    ~ThumbnailsWindow() override;

    int GetLayout() const { return layout; }
    void ShowFrameless();

protected slots:
    // A detached strip does not outlive its device: the window closes instead of rebuilding its scene.
    void OnDeviceReset() override;
    void OnQmlReady() override;

private:
    std::weak_ptr<StreamRoom> room;
    std::weak_ptr<ViewContext> context;
    int layout = 0;
};
