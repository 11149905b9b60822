#pragma once

#include <QQuickRenderControl>

class VulkanWindow;

// Drives a Vulkan window's offscreen QML scene. Qt Quick takes the Vulkan window for the scene's
// on-screen window (for positions, cursors, pop-ups and keyboard focus), with the scene at its origin.
class QmlVulkanRenderControl : public QQuickRenderControl {
public:
    explicit QmlVulkanRenderControl(VulkanWindow *window);
    ~QmlVulkanRenderControl() override;

    QWindow *renderWindow(QPoint *offset) override;
    VulkanWindow *GetWindow() const { return window; }

private:
    VulkanWindow *window;
};
