#pragma once

#include "modules/Renderer/VulkanWindow/FrameFailureBackOff.h"

#include <vulkan/vulkan.h>

#include <functional>

class QTimer;
class QWindow;

// What a window does about frames that fail: one out-of-date swap chain is retried at once, a failure
// that keeps coming back waits longer each time (FrameFailureBackOff), a lost surface is made anew, and
// a window whose native window another client destroyed closes. The window's thread.
class WindowFrameFailures {
public:
    struct Hooks {
        // At every failure: what the swap-chain images hold is no longer known.
        std::function<void()> imagesUnknown;
        // The next frame at once (after an out-of-date swap chain).
        std::function<void()> retryNow;
    };
    // The retry timer asks `window` for an update.
    WindowFrameFailures(QWindow &window, Hooks hooks);

    // A frame failed at `stage`.
    void Failed(const char *stage, VkResult result);
    void Succeeded();
    // True when another client destroyed the native window; the window is then closing.
    bool CloseIfNativeWindowGone(const char *symptom);
    // While a failed frame waits for its next attempt, no frame is drawn.
    bool IsWaiting() const;

    FrameFailureBackOff &GetBackOff() { return backOff; }
    QTimer *GetRetryTimer() const { return retryTimer; }

private:
    void RecreateSurface();

    QWindow &window;
    const Hooks hooks;
    FrameFailureBackOff backOff;
    // While frames fail, the next attempt waits for this timer instead of the next update request.
    QTimer *retryTimer = nullptr;
    // One out-of-date swap chain is routine (a resize); the next frame makes a new one at once.
    bool outOfDateRetried = false;
    bool closingVanishedWindow = false;
};
