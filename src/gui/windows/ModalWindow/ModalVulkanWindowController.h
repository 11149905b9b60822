#pragma once

#include "ModalFrameContent.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

// The modal frame for windows that draw with Vulkan: the same document as ModalWindowController,
// rendered offscreen and composited into the window. It wires itself to the document when its scene is
// ready, and ends with a device reset instead of rebuilding its scene.
class ModalVulkanWindowController : public VulkanWindow {
    Q_OBJECT
public:
    ModalVulkanWindowController();
    ~ModalVulkanWindowController() override;

    void SetContentItem(QQuickItem *item);
    bool WasDragged() const;
    void UpdateWindowWidth();
    void UpdateWindowHeight();

protected:
    ModalWindowContainer *GetContainer() const { return frame.GetContainer(); }

protected slots:
    void OnDeviceReset() override;
    // Deriving windows call this first, then create their content and hand it to SetContentItem.
    void OnQmlReady() override;
    void InvalidateQml() override;

private:
    ModalFrameContent frame{*this};
    QMetaObject::Connection widthOnVisibility;
    QMetaObject::Connection heightOnVisibility;
};
