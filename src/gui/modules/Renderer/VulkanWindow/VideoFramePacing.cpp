/*
 * Asks for a frame when a picture arrives, at once or after the wait the pacer returns, unless one
 * already asked for will do. One single-shot timer serves all sources, and a started frame stops
 * it.
 */
#include "modules/Renderer/VulkanWindow/VideoFramePacing.h"

#include <chrono>

VideoFramePacing::VideoFramePacing(std::function<void()> request, std::function<bool()> requested)
    : requestFrame(std::move(request)), frameRequested(std::move(requested))
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &timer, [this] { requestFrame(); });
}

void VideoFramePacing::PictureArrived(const VideoFrameVulkanRenderer *source)
{
    const FramePacer::Duration wait = pacer.PictureArrived(source, std::chrono::steady_clock::now());
    if (wait <= FramePacer::Duration::zero()) {
        requestFrame();
        return;
    }
    // A frame already asked for shows the picture too.
    if (frameRequested())
        return;
    // Rounded up so that the timer does not ask before the wait is over: 4.2 ms becomes 5.
    const int waitMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    if (!timer.isActive() || timer.remainingTime() > waitMs)
        timer.start(waitMs);
}

void VideoFramePacing::Forget(const VideoFrameVulkanRenderer *source)
{
    pacer.Forget(source);
}

void VideoFramePacing::FrameStarted()
{
    pacer.FrameStarted(std::chrono::steady_clock::now());
    timer.stop();
}
