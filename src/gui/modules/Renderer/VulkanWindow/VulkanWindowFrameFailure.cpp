#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/VulkanTools.h"

#include <Platform/NativeWindow.h>

#include <QTimer>

#include <string>

using Corvanta::Logger::Level;

void VulkanWindow::FrameFailed(const char *stage, VkResult result)
{
    // What the images hold is no longer known.
    damage.AddAll();
    // One out-of-date swap chain is routine (a resize raced the frame): made anew, retried at once.
    if (result == VK_ERROR_OUT_OF_DATE_KHR && !outOfDateRetried && !frameBackOff.IsFailing()) {
        outOfDateRetried = true;
        RequestUpdateFrom("VulkanWindow::FrameFailed", __LINE__);
        return;
    }
    const std::string cause = std::string(stage) + ": " + Corvanta::Render::VulkanTools::ErrorToString(result);

    if (CloseIfNativeWindowGone(cause.c_str()))
        return;

    const FrameFailureBackOff::Step step = frameBackOff.Fail(cause);
    if (step.report) {
        LOG(Level::Error, "Render", "Frames fail to %s; retrying with back-off up to %lld ms", cause.c_str(),
            static_cast<long long>(frameBackOff.Ceiling().count()));
    }
    // A lost surface needs a new one at every attempt; an acquisition that keeps timing out (the
    // presentation engine holds on to every image) is given one new surface.
    const bool surfaceLost = result == VK_ERROR_SURFACE_LOST_KHR
        || ((result == VK_NOT_READY || result == VK_TIMEOUT) && step.repeats == 3);
    // Queued: the platform window must not go while it delivers the event that runs this frame.
    if (surfaceLost)
        QMetaObject::invokeMethod(this, [this] { RecreateSurface(); }, Qt::QueuedConnection);
    frameRetryTimer->start(step.wait);
}

bool VulkanWindow::CloseIfNativeWindowGone(const char *symptom)
{
    if (closingVanishedWindow)
        return true;
    if (!handle() || Platform::NativeWindowExists(winId()))
        return false;
    // Another client destroyed our native window: nothing will ever be shown in it again, so the
    // window closes as if the user had closed it, and its owner lets go of it or quits.
    LOG(Level::Warning, "Render", "Native window is gone (%s); closing the window", symptom);
    closingVanishedWindow = true;
    // No frame until the close; queued, since whoever owns the window may delete it on closing.
    frameRetryTimer->start(frameBackOff.Ceiling());
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Before the close: the owner may delete the window on it.
            closingVanishedWindow = false;
            close();
        },
        Qt::QueuedConnection);
    return true;
}

void VulkanWindow::AbandonFrame(const char *stage, VkResult result)
{
    // A lost device takes the swap chain with it (OnDeviceReset).
    if (!CheckDeviceLost(result))
        ReleaseSwapChain();
    FrameFailed(stage, result);
}

void VulkanWindow::FrameSucceeded()
{
    outOfDateRetried = false;
    const int attempts = frameBackOff.Attempts();
    if (frameBackOff.Succeed())
        LOG(Level::Info, "Render", "Frames recovered after %d failed attempts", attempts);
}

void VulkanWindow::RecreateSurface()
{
    if (!handle())
        return;
    LOG(Level::Debug, "Render", "Recreating the window surface");
    // The surface belongs to the platform window: a new platform window brings a new surface. The
    // swap chain goes with the old one (SurfaceAboutToBeDestroyed), and the next frame makes both.
    const bool wasVisible = isVisible();
    destroy();
    if (wasVisible)
        setVisible(true);
}
