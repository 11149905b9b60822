/*
 * Makes presents on one worker thread. Present queues a frame under the mutex and wakes Run, which
 * takes frames in order, calls PresentOne with the mutex released, then counts the frame and wakes
 * the waiting methods. Failed presents are counted too, so that no waiter hangs on them, and the
 * first failure is kept until TakeFailure collects it.
 */
#include "modules/Renderer/VulkanWindow/FramePresenter.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"

#include <QVulkanInstance>
#include <QWindow>

#include <chrono>
#include <utility>

namespace {

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

FramePresenter::FramePresenter(std::shared_ptr<Corvanta::Render::Device> presentingDevice, QWindow *presentedWindow,
                               std::function<void()> onFailure)
    : device(std::move(presentingDevice)), window(presentedWindow), failed(std::move(onFailure)),
      thread([this] { Run(); })
{
}

FramePresenter::~FramePresenter()
{
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping = true;
    }
    queued.notify_all();
    thread.join();
}

uint64_t FramePresenter::Present(const Frame &frame)
{
    uint64_t number;
    {
        std::lock_guard lock(mutex);
        frames.push_back(frame);
        number = ++queuedCount;
    }
    queued.notify_one();
    return number;
}

void FramePresenter::WaitPresented(uint64_t number)
{
    std::unique_lock lock(mutex);
    // Frames are presented in queue order, so comparing the count with the number is enough.
    presented.wait(lock, [&] { return presentedCount >= number; });
}

void FramePresenter::WaitIdle()
{
    std::unique_lock lock(mutex);
    presented.wait(lock, [&] { return presentedCount >= queuedCount; });
}

void FramePresenter::WaitQueuedAtMost(uint64_t count)
{
    std::unique_lock lock(mutex);
    // With 5 queued and 3 presented, a count of 2 returns at once. The difference cannot wrap,
    // since a frame is queued before it is counted as presented.
    presented.wait(lock, [&] { return queuedCount - presentedCount <= count; });
}

VkResult FramePresenter::TakeFailure()
{
    std::lock_guard lock(mutex);
    return std::exchange(failure, VK_SUCCESS);
}

void FramePresenter::Run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        queued.wait(lock, [&] { return stopping || !frames.empty(); });
        // The queue is tested, not the stop flag, so frames still queued at destruction are
        // presented before the thread ends.
        if (frames.empty())
            return;
        const Frame frame = frames.front();
        frames.pop_front();
        // PresentOne may block for long and locks this mutex itself to store a failure, so holding
        // it here would deadlock.
        lock.unlock();
        PresentOne(frame);
        lock.lock();
        // Counted only after PresentOne returns, so a waiter that wakes can already collect the
        // failure of its frame.
        ++presentedCount;
        presented.notify_all();
    }
}

void FramePresenter::PresentOne(const Frame &frame)
{
    const VkDevice vkDevice = device->logicalDevice;
    const int64_t start = SteadyNs();
    // The draw is waited for here, so that the present below finds it done and holds the queue only to
    // hand the image over.
    if (frame.rendered)
        CV_DEVICE_FUNCTION(vkDevice, vkWaitForFences)(vkDevice, 1, &frame.rendered, VK_TRUE, UINT64_MAX);
    const int64_t drawn = SteadyNs();
    waitNs += drawn - start;

    VkPresentInfoKHR present{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &frame.renderFinished;
    present.swapchainCount = 1;
    present.pSwapchains = &frame.swapChain;
    present.pImageIndices = &frame.imageIndex;
    VkResult result;
    {
        // The swap chain is locked first and the queues inside it; code that needs both must keep
        // this order or risk a deadlock.
        auto swapChainLock = LockSwapChain();
        if (QVulkanInstance *instance = window->vulkanInstance())
            instance->presentAboutToBeQueued(window);
        {
            auto queueLock = device->LockQueues();
            result = device->vkQueuePresentKHR(frame.queue, &present);
        }
        if (QVulkanInstance *instance = window->vulkanInstance())
            instance->presentQueued(window);
    }
    presentNs += SteadyNs() - drawn;
    // A suboptimal present still showed the image, so it is not a failure.
    if (result == VK_SUCCESS || result == VK_SUBOPTIMAL_KHR)
        return;
    bool first = false;
    {
        std::lock_guard lock(mutex);
        first = failure == VK_SUCCESS;
        if (first)
            failure = result;
    }
    // Called with the mutex released, so that the callback may call TakeFailure. Later failures
    // stay silent until the stored one is taken.
    if (first && failed)
        failed();
}
