#pragma once

#include <vulkan/vulkan.h>

#include <QSize>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class FrameTimer;
struct FrameLoopFunctions;

namespace Corvanta {
struct VideoColorCharacteristics;
}

namespace Corvanta::Render {
class Device;
class VulkanContext;
} // namespace Corvanta::Render

// A window's swap chain: the surface it was made for, its images with their views, framebuffers,
// fences and recorded command buffers, the frame's two render passes, the semaphores and fences of
// each frame in flight, and the command buffers handed in for each image's next transfer stage. It is
// made again for a new surface, size or output, acquires, submits the stages its sync objects order,
// and presents. The window's thread only, but for AddCommandBuffer and GetSurfaceFormat.
class WindowSwapChain {
public:
    struct Image {
        VkImage image = VK_NULL_HANDLE;
        VkImageView view = VK_NULL_HANDLE;
        VkCommandBuffer renderCommandBuffer = VK_NULL_HANDLE;
        // Submitted before the render buffer where the frame's pass loads a copied scene: the copy, into
        // what the video layers leave uncovered, is known only once the layers are recorded.
        VkCommandBuffer sceneCopyCommandBuffer = VK_NULL_HANDLE;
        VkCommandBuffer transferCommandBuffer = VK_NULL_HANDLE;
        VkFence fence = VK_NULL_HANDLE;
        bool fenceSubmitted = false;
        VkFramebuffer framebuffer = VK_NULL_HANDLE;
        // Its recorded buffers redraw part of the frame only: they are not for another frame.
        bool recordedPartial = false;
        // Its recorded buffers only hand over a scene that was drawn straight into the image.
        bool recordedSceneInImage = false;
    };

    // What the swap chain is made for.
    struct Request {
        VkSurfaceKHR surface = VK_NULL_HANDLE;
        // The window's size and pixel ratio, for a surface that leaves the extent to the window.
        QSize windowSize;
        qreal devicePixelRatio = 1;
        // The window has an alpha buffer; `composited`, its format asks the window system to blend it.
        bool alpha = false;
        bool composited = false;
        uint32_t bitDepth = 8;
        const Corvanta::VideoColorCharacteristics *color = nullptr;
    };
    struct Made {
        // The first failed result on the way, VK_SUCCESS also when there is nothing to make (no surface,
        // an empty extent).
        VkResult result = VK_SUCCESS;
        // A new swap chain (and render pass) replaced the old one, complete or not.
        bool swapChain = false;
    };

    // The timer gets a timestamp pool for each swap chain made.
    WindowSwapChain(const Corvanta::Render::VulkanContext &context, FrameTimer &timer);

    // The device the next swap chain is made on; the current one must be released first.
    void SetDevice(std::shared_ptr<Corvanta::Render::Device> device);
    Made Recreate(const Request &request);
    // Waits for the device, then frees everything of the swap chain.
    void Release();

    VkSwapchainKHR GetHandle() const { return swapChain; }
    // Something of the swap chain could not be made; it is to be dropped and made again.
    bool IsIncomplete() const { return incomplete; }
    // The last swap chain asked for had an empty extent (a minimised window): nothing to draw.
    bool HasEmptyExtent() const { return emptyExtent; }
    // No swap chain, or one made for another surface, size or pixel ratio than the window's now.
    bool IsStale(VkSurfaceKHR currentSurface, QSize windowSize, qreal devicePixelRatio) const;
    // The swap chain shows the window at this size and ratio.
    void SetMadeFor(QSize windowSize, qreal devicePixelRatio);

    uint32_t GetImageCount() const { return imageCount; }
    QSize GetSize() const { return size; }
    VkSurfaceFormatKHR GetSurfaceFormat() const;
    void SetSurfaceFormat(VkSurfaceFormatKHR format);
    // The images take transfers (the copy of a scene that nothing is drawn under).
    bool IsTransferTarget() const { return transferTarget; }
    VkRenderPass &GetRenderPass() { return renderPass; }
    // The default pass loading the scene copied into the image instead of clearing it.
    VkRenderPass GetSceneCopyRenderPass() const { return sceneCopyRenderPass; }
    Image &GetImage(uint32_t index) { return images[index]; }

    // Submits `commandBuffer` with the image's next transfer stage; dropped beyond the images. Any thread.
    void AddCommandBuffer(VkCommandBuffer commandBuffer, uint32_t index);
    // Waits until every transfer stage submitted has run.
    void WaitForTransfers(const FrameLoopFunctions &vk);

    // Waits for the current frame slot's last acquisition, acquires the next image into it and, once
    // acquired, waits for that image's last render.
    VkResult Acquire(const FrameLoopFunctions &vk);
    uint32_t GetImageIndex() const { return imageIndex; }
    // Waits until the presentation engine has let go of the acquired image, for work that writes it
    // without waiting for the acquisition on the queue.
    VkResult WaitForAcquisition(const FrameLoopFunctions &vk);
    // The acquired image's transfer stage: its recorded transfer buffer and those handed in, after the
    // acquisition. `submitted`: a stage went to the queue.
    VkResult SubmitTransferStage(VkQueue queue, const FrameLoopFunctions &vk, bool &submitted);
    // The acquired image's render stage, after its transfer stage where one was submitted.
    VkResult SubmitRenderStage(VkQueue queue, const FrameLoopFunctions &vk, bool afterTransferStage);
    // Presents the acquired image once rendered; then the next frame takes the next slot.
    VkResult Present(VkQueue queue);
    // Hands the display the mastering metadata of what is shown; nothing without a swap chain or the
    // device's entry point.
    void SetHdrMetadata(const VkHdrMetadataEXT &metadata);

private:
    struct FrameSync {
        VkFence fence = VK_NULL_HANDLE;
        bool fenceSubmitted = false;
        // Signalled when the slot's transfer stage has run; what the stage reads (staging memory, added
        // command buffers) is not touched again before it has.
        VkFence transferFence = VK_NULL_HANDLE;
        bool transferFenceSubmitted = false;
        VkSemaphore imageAvailable = VK_NULL_HANDLE;
        VkSemaphore renderFinished = VK_NULL_HANDLE;
        VkSemaphore transferFinished = VK_NULL_HANDLE;
    };

    VkResult GetSurfaceCapabilities(VkSurfaceCapabilitiesKHR &capabilities);
    void CreateRenderPasses();
    VkRenderPass CreateRenderPass(bool overCopiedScene);

    const Corvanta::Render::VulkanContext &context;
    FrameTimer &timer;
    std::shared_ptr<Corvanta::Render::Device> device;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    VkSwapchainKHR swapChain = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    VkRenderPass sceneCopyRenderPass = VK_NULL_HANDLE;
    std::atomic<uint64_t> surfaceFormat{0};
    QSize size;
    QSize madeForSize;
    qreal madeForRatio = 0;
    uint32_t imageCount = 0;
    std::vector<Image> images;
    uint32_t imageIndex = 0;
    std::vector<FrameSync> frames;
    uint32_t frameSlot = 0;
    std::vector<std::unique_ptr<std::mutex>> imageMutexes;
    std::vector<std::vector<VkCommandBuffer>> extraCommandBuffers;
    // Guards the per-image lists' shape against AddCommandBuffer from other threads.
    mutable std::mutex imageListsMutex;
    bool incomplete = false;
    bool emptyExtent = false;
    bool transferTarget = false;
};
