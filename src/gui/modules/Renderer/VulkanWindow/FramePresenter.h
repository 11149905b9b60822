#pragma once

#include <vulkan/vulkan.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QWindow;

namespace Corvanta::Render {
class Device;
}

// Presents a window's frames from a thread of its own, in the order they were submitted, so that the
// window's thread neither waits for the device to finish drawing a frame nor for the image to reach
// the window system (a software rasteriser presents only once it has drawn the image, then copies it to
// the window system). Each frame's draw is waited for here before its present, outside every lock, so
// that the present holds the queue only to hand the image over. The swap chain's host access (its
// acquisitions, presents and HDR metadata) goes through LockSwapChain on either thread.
class FramePresenter {
public:
    struct Frame {
        VkSwapchainKHR swapChain = VK_NULL_HANDLE;
        uint32_t imageIndex = 0;
        // Signalled by the frame's render submission, which the present waits for on the queue.
        VkSemaphore renderFinished = VK_NULL_HANDLE;
        // Signalled with it; waited for on this thread before the present.
        VkFence rendered = VK_NULL_HANDLE;
        VkQueue queue = VK_NULL_HANDLE;
    };

    // `failed` runs on the presenting thread after a present failed (TakeFailure tells how); `window`
    // is told of every present, as Qt asks of whoever presents to it.
    FramePresenter(std::shared_ptr<Corvanta::Render::Device> device, QWindow *window,
                   std::function<void()> failed);
    // Presents what was queued first.
    ~FramePresenter();
    FramePresenter(const FramePresenter &) = delete;
    FramePresenter &operator=(const FramePresenter &) = delete;

    // Queues the present of a submitted frame; returns its number, counted from 1.
    uint64_t Present(const Frame &frame);
    // Returns once the present numbered `number` and all before it were made (or failed).
    void WaitPresented(uint64_t number);
    void WaitIdle();
    // Returns once at most `count` queued presents are still to be made.
    void WaitQueuedAtMost(uint64_t count);
    // The result of the first present that failed since the last call, VK_SUCCESS for none.
    VkResult TakeFailure();
    std::unique_lock<std::mutex> LockSwapChain() { return std::unique_lock(swapChainMutex); }
    // Wall time spent presenting so far: waiting for the frames' draws, and in the presents.
    int64_t GetWaitNs() const { return waitNs; }
    int64_t GetPresentNs() const { return presentNs; }

private:
    void Run();
    void PresentOne(const Frame &frame);

    std::shared_ptr<Corvanta::Render::Device> device;
    QWindow *window = nullptr;
    std::function<void()> failed;
    PFN_vkWaitForFences waitForFences = nullptr;
    std::mutex swapChainMutex;
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable presented;
    std::deque<Frame> frames;
    uint64_t queuedCount = 0;
    uint64_t presentedCount = 0;
    VkResult failure = VK_SUCCESS;
    bool stopping = false;
    std::atomic<int64_t> waitNs{0};
    std::atomic<int64_t> presentNs{0};
    // Last: starts once everything it reads is made.
    std::thread thread;
};
