#include "modules/Renderer/VulkanWindow/WindowFrameFailures.h"

#include "utils/ThreadHandOff.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/VulkanTools.h"

#include <Platform/NativeWindow.h>

#include <QTimer>
#include <QWindow>

#include <string>

using Corvanta::Logger::Level;

WindowFrameFailures::WindowFrameFailures(QWindow &window, Hooks hooks)
    : window(window), hooks(std::move(hooks)), retryTimer(new QTimer(&window))
{
    retryTimer->setSingleShot(true);
    QObject::connect(retryTimer, &QTimer::timeout, &window, &QWindow::requestUpdate);
}

bool WindowFrameFailures::IsWaiting() const
{
    return retryTimer->isActive();
}

void WindowFrameFailures::Failed(const char *stage, VkResult result)
{
    hooks.imagesUnknown();
    // One out-of-date swap chain is routine (a resize raced the frame): made anew, retried at once.
    if (result == VK_ERROR_OUT_OF_DATE_KHR && !outOfDateRetried && !backOff.IsFailing()) {
        outOfDateRetried = true;
        hooks.retryNow();
        return;
    }
    const std::string cause = std::string(stage) + ": " + Corvanta::Render::VulkanTools::ErrorToString(result);

    if (CloseIfNativeWindowGone(cause.c_str()))
        return;

    const FrameFailureBackOff::Step step = backOff.Fail(cause);
    if (step.report) {
        LOG(Level::Error, "Render", "Frames fail to %s; retrying with back-off up to %lld ms", cause.c_str(),
            static_cast<long long>(backOff.Ceiling().count()));
    }
    // A lost surface needs a new one at every attempt; an acquisition that keeps timing out (the
    // presentation engine holds on to every image) is given one new surface.
    const bool surfaceLost = result == VK_ERROR_SURFACE_LOST_KHR
        || ((result == VK_NOT_READY || result == VK_TIMEOUT) && step.repeats == 3);
    // Queued: the platform window must not go while it delivers the event that runs this frame.
    if (surfaceLost)
        RunOnThreadOf(&window, [this] { RecreateSurface(); }, HandOffTiming::Later);
    retryTimer->start(step.wait);
}

bool WindowFrameFailures::CloseIfNativeWindowGone(const char *symptom)
{
    if (closingVanishedWindow)
        return true;
    if (!window.handle() || Platform::NativeWindowExists(window.winId()))
        return false;
    // Another client destroyed our native window: nothing will ever be shown in it again, so the
    // window closes as if the user had closed it, and its owner lets go of it or quits.
    LOG(Level::Warning, "Render", "Native window is gone (%s); closing the window", symptom);
    closingVanishedWindow = true;
    // No frame until the close; queued, since whoever owns the window may delete it on closing.
    retryTimer->start(backOff.Ceiling());
    RunOnThreadOf(
        &window,
        [this] {
            // Before the close: the owner may delete the window on it.
            closingVanishedWindow = false;
            window.close();
        },
        HandOffTiming::Later);
    return true;
}

void WindowFrameFailures::Succeeded()
{
    outOfDateRetried = false;
    const int attempts = backOff.Attempts();
    if (backOff.Succeed())
        LOG(Level::Info, "Render", "Frames recovered after %d failed attempts", attempts);
}

void WindowFrameFailures::RecreateSurface()
{
    if (!window.handle())
        return;
    LOG(Level::Debug, "Render", "Recreating the window surface");
    // The surface belongs to the platform window: a new platform window brings a new surface. The
    // swap chain goes with the old one (SurfaceAboutToBeDestroyed), and the next frame makes both.
    const bool wasVisible = window.isVisible();
    window.destroy();
    if (wasVisible)
        window.setVisible(true);
}
