/*
 * Makes members of VulkanWindow public through using-declarations, so that a test can run its
 * set-up steps and alter its state directly; SetSurfaceFormat hands a format to the swap chain.
 */
#pragma once

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

// A VulkanWindow whose inner state tests may read and set.
class ProbeWindow : public VulkanWindow {
public:
    using VulkanWindow::VulkanWindow;

    using VulkanWindow::InitializeDevice;
    using VulkanWindow::RecreateSwapChain;
    using VulkanWindow::device;
    using VulkanWindow::frameFailures;
    using VulkanWindow::qmlRenderControl;
    using VulkanWindow::qmlRenderer;
    using VulkanWindow::rebuildMarks;
    using VulkanWindow::swapChain;

    void SetSurfaceFormat(VkSurfaceFormatKHR format) { swapChain.SetSurfaceFormat(format); }
};
