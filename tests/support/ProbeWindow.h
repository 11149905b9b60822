#pragma once

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

// A VulkanWindow whose inner state tests may read and set.
class ProbeWindow : public VulkanWindow {
public:
    using VulkanWindow::VulkanWindow;

    using VulkanWindow::ApplyToneMapping;
    using VulkanWindow::InitializeDevice;
    using VulkanWindow::RecreateSwapChain;
    using VulkanWindow::device;
    using VulkanWindow::frameBackOff;
    using VulkanWindow::frameRetryTimer;
    using VulkanWindow::preferredBitDepth;
    using VulkanWindow::preferredColor;
    using VulkanWindow::qmlRenderControl;
    using VulkanWindow::qmlRenderer;
    using VulkanWindow::rebuildMarks;
    using VulkanWindow::renderFormatChanged;
    using VulkanWindow::sdrLuminanceNits;
    using VulkanWindow::swapChain;
    using VulkanWindow::toneMappingEnabled;

    void SetSurfaceFormat(VkSurfaceFormatKHR format) { swapChain.SetSurfaceFormat(format); }
};
