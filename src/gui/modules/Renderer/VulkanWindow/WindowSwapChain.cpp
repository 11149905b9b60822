/*
 * Builds a window's swap chain with everything a frame needs around it, and carries frames through
 * it. Recreate makes the chain, its per-image objects and one set of fences and semaphores per
 * frame slot. A frame then goes through Acquire, SubmitTransferStage, SubmitRenderStage and
 * Present, linked by the slot's semaphores. The slot advances at Present, while the image index
 * comes from the acquisition, so the two may differ. Flags beside the fences record which were
 * really submitted, so that no wait hangs on one that will not be signalled.
 */
#include "modules/Renderer/VulkanWindow/WindowSwapChain.h"

#include "modules/Renderer/VulkanWindow/FrameLoopFunctions.h"
#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/SurfaceFormatChoice.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VulkanContext.h"
#include "Corvanta/Render/VulkanTools.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <algorithm>
#include <cmath>

using Corvanta::Logger::Level;
namespace Render = Corvanta::Render;
namespace VulkanTools = Corvanta::Render::VulkanTools;

namespace {

// The extent in pixels. A surface that dictates its size wins; the special width 0xFFFFFFFF means
// that the swap chain decides, and then the window's logical size is scaled and clamped to the
// surface's limits.
VkExtent2D ChooseExtent(const VkSurfaceCapabilitiesKHR &capabilities, QSize windowSize, qreal ratio)
{
    if (capabilities.currentExtent.width != 0xFFFFFFFFu)
        return capabilities.currentExtent;
    // Rounds before clamping: a side of 801 at ratio 1.5 gives 1201.5, so 1202, or 1200 where the
    // surface allows no more.
    const auto scaled = [ratio](int side, uint32_t low, uint32_t high) {
        const auto pixels = static_cast<int64_t>(std::round(side * ratio));
        return static_cast<uint32_t>(std::clamp<int64_t>(pixels, low, high));
    };
    return {scaled(windowSize.width(), capabilities.minImageExtent.width, capabilities.maxImageExtent.width),
            scaled(windowSize.height(), capabilities.minImageExtent.height, capabilities.maxImageExtent.height)};
}

} // namespace

WindowSwapChain::WindowSwapChain(const Render::VulkanContext &context, FrameTimer &timer)
    : context(context), timer(timer)
{
}

// Release destroys the handles on whichever device is held here, so a chain made on another device
// has to be released before this call.
void WindowSwapChain::SetDevice(std::shared_ptr<Render::Device> madeOn)
{
    device = std::move(madeOn);
}

// Format and colour space share one value and are read by a single load, so a reader cannot pair
// the format of one chain with the colour space of another.
VkSurfaceFormatKHR WindowSwapChain::GetSurfaceFormat() const
{
    const uint64_t packed = surfaceFormat.load();
    return {static_cast<VkFormat>(packed & 0xffffffffu), static_cast<VkColorSpaceKHR>(packed >> 32)};
}

void WindowSwapChain::SetSurfaceFormat(VkSurfaceFormatKHR format)
{
    // Colour space in the upper 32 bits, format in the lower: colour space 1 with format 44 packs
    // to 4294967340. The casts through uint32_t keep a sign bit of the format from spreading into
    // the upper half.
    surfaceFormat = (static_cast<uint64_t>(static_cast<uint32_t>(format.colorSpace)) << 32)
        | static_cast<uint32_t>(format.format);
}

// True when there is no chain, or when the surface, size or ratio differs from what was last
// recorded. The surface is recorded by Recreate, the other two by SetMadeFor.
bool WindowSwapChain::IsStale(VkSurfaceKHR currentSurface, QSize windowSize, qreal devicePixelRatio) const
{
    return !swapChain || currentSurface != surface || windowSize != madeForSize || devicePixelRatio != madeForRatio;
}

// Recreate does not record these itself: until this is called, IsStale goes on comparing with the
// previous size and ratio.
void WindowSwapChain::SetMadeFor(QSize windowSize, qreal devicePixelRatio)
{
    madeForSize = windowSize;
    madeForRatio = devicePixelRatio;
}

VkResult WindowSwapChain::GetSurfaceCapabilities(VkSurfaceCapabilitiesKHR &capabilities)
{
    // Checked here so that Recreate and outside callers get an error code instead of a call
    // through a null pointer.
    if (!device || !surface || !context.vkGetPhysicalDeviceSurfaceCapabilitiesKHR)
        return VK_ERROR_INITIALIZATION_FAILED;
    return context.vkGetPhysicalDeviceSurfaceCapabilitiesKHR(device->physicalDevice, surface, &capabilities);
}

// Chooses format and extent, creates the new chain from the old one, releases the old one, then
// builds the objects around the new images. The returns before the creation call leave the old
// chain in place. Once a chain exists the result carries true, along with the first failure met
// while building its parts, if there was one.
WindowSwapChain::Made WindowSwapChain::Recreate(const Request &request)
{
    emptyExtent = false;
    surface = request.surface;
    if (!surface || !device)
        return {};
    const VkDevice vkDevice = device->logicalDevice;
    {
        // Waiting for the device to go idle requires that no other thread uses its queues
        // meanwhile. The scope ends here because Release takes the lock again itself.
        auto queueLock = device->LockQueues();
        CV_DEVICE_FUNCTION(vkDevice, vkDeviceWaitIdle)(vkDevice);
    }
    if (!context.vkGetPhysicalDeviceSurfaceFormatsKHR)
        return {VK_ERROR_EXTENSION_NOT_PRESENT};
    LOG(Level::Debug, "Render", "Recreating swap chain");

    const VkSurfaceFormatKHR chosen = SurfaceFormatChoice(context, device.get(), surface, request.alpha)
                                          .ChooseSurfaceFormat(request.bitDepth, *request.color);
    LOG(Level::Info, "Render", "Selected surface format: %s %s", VulkanTools::FormatToString(chosen.format).c_str(),
        VulkanTools::ColorSpaceToString(chosen.colorSpace).c_str());
    if (chosen.format == VK_FORMAT_UNDEFINED)
        return {VK_ERROR_FORMAT_NOT_SUPPORTED};

    VkSurfaceCapabilitiesKHR capabilities{};
    if (const VkResult queried = GetSurfaceCapabilities(capabilities); queried != VK_SUCCESS)
        return {queried};
    const VkExtent2D extent = ChooseExtent(capabilities, request.windowSize, request.devicePixelRatio);
    // A minimised window has nothing to show: not a failure.
    if (extent.width == 0 || extent.height == 0) {
        emptyExtent = true;
        return {};
    }
    size = QSize(static_cast<int>(extent.width), static_cast<int>(extent.height));

    // At least two images, so that one can be drawn while another is shown. A maximum of 0 means
    // no limit: minimum 3 and maximum 0 give 3, minimum 1 and maximum 1 give 1.
    uint32_t wantedImages = std::max(2u, capabilities.minImageCount);
    if (capabilities.maxImageCount != 0)
        wantedImages = std::min(wantedImages, capabilities.maxImageCount);

    const VkSurfaceTransformFlagBitsKHR transform =
        (capabilities.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR)
        ? VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR
        : capabilities.currentTransform;

    // Opaque unless the window is composited and the surface supports one of the modes below,
    // which are tried in order of preference.
    VkCompositeAlphaFlagBitsKHR compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    if (request.composited) {
        for (auto mode : {VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR, VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR,
                          VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR}) {
            if (capabilities.supportedCompositeAlpha & mode) {
                compositeAlpha = mode;
                break;
            }
        }
    }

    VkSwapchainCreateInfoKHR info{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    info.surface = surface;
    info.minImageCount = wantedImages;
    info.imageFormat = chosen.format;
    info.imageColorSpace = chosen.colorSpace;
    info.imageExtent = extent;
    info.imageArrayLayers = 1;
    // A transfer target too where the surface allows, so that a scene over nothing can be copied.
    info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT
        | (capabilities.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_DST_BIT);
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = transform;
    info.compositeAlpha = compositeAlpha;
    // FIFO is the one present mode that every Vulkan surface must support, so it needs no query.
    info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    info.clipped = VK_TRUE;
    // Null for the first chain. Otherwise the driver may hand resources over from the old chain,
    // which therefore has to live until the call returns.
    info.oldSwapchain = swapChain;
    VkSwapchainKHR created = VK_NULL_HANDLE;
    const VkResult result = device->vkCreateSwapchainKHR(vkDevice, &info, nullptr, &created);
    // Comes before the result check because the old chain is retired by the call even when it
    // fails, and could not be acquired from again. It must also precede the assignments below,
    // since it destroys what the members hold.
    Release();
    if (result != VK_SUCCESS) {
        LOG(Level::Debug, "Render", "Failed to create swap chain: %d", static_cast<int>(result));
        return {result};
    }
    swapChain = created;
    transferTarget = (info.imageUsage & VK_IMAGE_USAGE_TRANSFER_DST_BIT) != 0;
    SetSurfaceFormat(chosen);

    // What failed first, for the caller; every failure is logged by the result check as it happens.
    VkResult firstFailure = VK_SUCCESS;
    // Keeps the first failure and passes each result on, so it can wrap a call inside a condition.
    // After an out-of-memory error and then a different one, the caller learns of the first.
    const auto note = [&firstFailure](VkResult checked) {
        if (firstFailure == VK_SUCCESS)
            firstFailure = checked;
        return checked;
    };
    uint32_t count = 0;
    note(CV_VK_CHECK(device->vkGetSwapchainImagesKHR(vkDevice, swapChain, &count, nullptr)));
    std::vector<VkImage> swapChainImages(count);
    if (count)
        note(CV_VK_CHECK(device->vkGetSwapchainImagesKHR(vkDevice, swapChain, &count, swapChainImages.data())));
    // Changed only now: Release above used the old count to walk the old images and frames.
    imageCount = count;
    incomplete = imageCount == 0;

    // Needs the surface format stored above, and must come before the loop, whose framebuffers
    // refer to the render pass.
    CreateRenderPasses();
    incomplete = incomplete || !renderPass;

    images.assign(imageCount, Image{});
    for (uint32_t i = 0; i < imageCount; ++i) {
        Image &image = images[i];
        image.image = swapChainImages[i];
        VkImageViewCreateInfo viewInfo{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        viewInfo.image = image.image;
        viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
        viewInfo.format = chosen.format;
        viewInfo.components = {VK_COMPONENT_SWIZZLE_R, VK_COMPONENT_SWIZZLE_G, VK_COMPONENT_SWIZZLE_B,
                               VK_COMPONENT_SWIZZLE_A};
        viewInfo.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        if (note(CV_VK_CHECK(
                CV_DEVICE_FUNCTION(vkDevice, vkCreateImageView)(vkDevice, &viewInfo, nullptr, &image.view)))
            != VK_SUCCESS)
            image.view = VK_NULL_HANDLE;
        VkFenceCreateInfo fenceInfo{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
        // Created signalled, so that a wait before the first submission would return at once.
        fenceInfo.flags = VK_FENCE_CREATE_SIGNALED_BIT;
        if (note(CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateFence)(vkDevice, &fenceInfo, nullptr, &image.fence)))
            != VK_SUCCESS)
            image.fence = VK_NULL_HANDLE;
        // Nothing may be built on a handle whose creation failed.
        if (image.view && renderPass) {
            VkFramebufferCreateInfo framebufferInfo{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
            framebufferInfo.renderPass = renderPass;
            framebufferInfo.attachmentCount = 1;
            framebufferInfo.pAttachments = &image.view;
            framebufferInfo.width = extent.width;
            framebufferInfo.height = extent.height;
            framebufferInfo.layers = 1;
            if (note(CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateFramebuffer)(vkDevice, &framebufferInfo,
                                                                                   nullptr, &image.framebuffer)))
                != VK_SUCCESS)
                image.framebuffer = VK_NULL_HANDLE;
        }
        // A failure does not stop the loop: the remaining images still get their objects, and
        // Release skips the handles that are null.
        incomplete = incomplete || !image.view || !image.fence || !image.framebuffer;
    }

    imageIndex = 0;
    // As many slots as images, but indexed by frameSlot rather than by image: the semaphore for an
    // acquisition must be chosen before the image index is known.
    frames.assign(imageCount, FrameSync{});
    for (auto &frame : frames) {
        VkFenceCreateInfo fenceInfo{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
        fenceInfo.flags = VK_FENCE_CREATE_SIGNALED_BIT;
        if (note(CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateFence)(vkDevice, &fenceInfo, nullptr, &frame.fence)))
            != VK_SUCCESS)
            frame.fence = VK_NULL_HANDLE;
        if (note(CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateFence)(vkDevice, &fenceInfo, nullptr,
                                                                         &frame.transferFence)))
            != VK_SUCCESS)
            frame.transferFence = VK_NULL_HANDLE;
        VkSemaphoreCreateInfo semaphoreInfo{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        // They link the stages of one frame: acquisition to transfer, transfer to render, render
        // to presentation. Without a transfer, the render stage takes the first one directly.
        for (VkSemaphore *semaphore : {&frame.imageAvailable, &frame.renderFinished, &frame.transferFinished}) {
            if (note(CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateSemaphore)(vkDevice, &semaphoreInfo, nullptr,
                                                                                 semaphore)))
                != VK_SUCCESS)
                *semaphore = VK_NULL_HANDLE;
        }
        incomplete = incomplete || !frame.fence || !frame.transferFence || !frame.imageAvailable
            || !frame.renderFinished || !frame.transferFinished;
    }

    frameSlot = 0;
    {
        // Mutexes and lists change together under this lock, so AddCommandBuffer finds both at the
        // same length and no mutex is destroyed while it holds it. Buffers still queued for the
        // old images are dropped here.
        std::lock_guard listsLock(imageListsMutex);
        imageMutexes.clear();
        for (uint32_t i = 0; i < imageCount; ++i)
            imageMutexes.push_back(std::make_unique<std::mutex>());
        extraCommandBuffers.assign(imageCount, {});
    }
    timer.CreateTimestamps(device, imageCount);
    // A render pass that could not be made leaves no result of its own here.
    if (incomplete && firstFailure == VK_SUCCESS)
        firstFailure = VK_ERROR_INITIALIZATION_FAILED;
    return {firstFailure, true};
}

void WindowSwapChain::CreateRenderPasses()
{
    renderPass = CreateRenderPass(false);
    // Its framebuffers are the default pass's: the two passes differ in their load only.
    sceneCopyRenderPass = renderPass ? CreateRenderPass(true) : VK_NULL_HANDLE;
}

// The frame's pass: over a cleared image, or over the scene a transfer copied in (then the image
// comes in the transfer layout, and the pass waits for the copy).
VkRenderPass WindowSwapChain::CreateRenderPass(bool overCopiedScene)
{
    VkAttachmentDescription color{};
    // Read from the stored format, so SetSurfaceFormat must have run for the new chain before
    // this.
    color.format = GetSurfaceFormat().format;
    color.samples = VK_SAMPLE_COUNT_1_BIT;
    color.loadOp = overCopiedScene ? VK_ATTACHMENT_LOAD_OP_LOAD : VK_ATTACHMENT_LOAD_OP_CLEAR;
    color.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    color.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    color.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // An undefined layout lets the driver discard the old contents, which is fine before a clear.
    // The copied scene must survive, so its pass names the layout that the copy left.
    color.initialLayout = overCopiedScene ? VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL : VK_IMAGE_LAYOUT_UNDEFINED;
    color.finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    const VkAttachmentReference reference{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &reference;
    // The image may still be read by the presentation engine until the acquire semaphore, which the
    // render submission waits for at this stage; the layout transition must wait for it too, and, over
    // a copied scene, for the copy's writes. One dependency for both passes keeps them compatible.
    VkSubpassDependency acquired{};
    acquired.srcSubpass = VK_SUBPASS_EXTERNAL;
    acquired.dstSubpass = 0;
    acquired.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT;
    acquired.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    acquired.dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    acquired.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_COLOR_ATTACHMENT_READ_BIT;
    VkRenderPassCreateInfo info{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    info.attachmentCount = 1;
    info.pAttachments = &color;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 1;
    info.pDependencies = &acquired;
    const VkDevice vkDevice = device->logicalDevice;
    VkRenderPass made = VK_NULL_HANDLE;
    if (CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateRenderPass)(vkDevice, &info, nullptr, &made)) != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return made;
}

// Destroys in order of dependence: framebuffers before the views they use, views before the chain
// that owns the images. Handles are nulled on the way, so a second call finds none of them to
// destroy again.
void WindowSwapChain::Release()
{
    LOG(Level::Debug, "Render", "Releasing swap chain");
    incomplete = false;
    if (!device)
        return;
    const VkDevice vkDevice = device->logicalDevice;
    {
        auto queueLock = device->LockQueues();
        CV_DEVICE_FUNCTION(vkDevice, vkDeviceWaitIdle)(vkDevice);
    }
    if (renderPass) {
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyRenderPass)(vkDevice, renderPass, nullptr);
        renderPass = VK_NULL_HANDLE;
    }
    if (sceneCopyRenderPass) {
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyRenderPass)(vkDevice, sceneCopyRenderPass, nullptr);
        sceneCopyRenderPass = VK_NULL_HANDLE;
    }
    // Waits only for a submitted fence. Acquire resets its fence before the call, so after a
    // failed acquisition it is unsignalled with nothing pending, and an endless wait would follow.
    // The idle wait above covers queue work but not an acquisition's fence, hence the wait of its
    // own.
    const auto releaseFence = [vkDevice](VkFence &fence, bool &submitted) {
        if (!fence)
            return;
        if (submitted)
            CV_DEVICE_FUNCTION(vkDevice, vkWaitForFences)(vkDevice, 1, &fence, VK_TRUE, UINT64_MAX);
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyFence)(vkDevice, fence, nullptr);
        fence = VK_NULL_HANDLE;
        submitted = false;
    };
    for (uint32_t i = 0; i < imageCount && i < frames.size(); ++i) {
        FrameSync &frame = frames[i];
        releaseFence(frame.fence, frame.fenceSubmitted);
        releaseFence(frame.transferFence, frame.transferFenceSubmitted);
        for (VkSemaphore *semaphore : {&frame.imageAvailable, &frame.renderFinished, &frame.transferFinished}) {
            if (*semaphore)
                CV_DEVICE_FUNCTION(vkDevice, vkDestroySemaphore)(vkDevice, *semaphore, nullptr);
            *semaphore = VK_NULL_HANDLE;
        }
    }
    for (uint32_t i = 0; i < imageCount && i < images.size(); ++i) {
        Image &image = images[i];
        releaseFence(image.fence, image.fenceSubmitted);
        if (image.framebuffer)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyFramebuffer)(vkDevice, image.framebuffer, nullptr);
        if (image.view)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyImageView)(vkDevice, image.view, nullptr);
        // Each buffer must go back to the pool it came from: these two to the graphics pool, the
        // transfer buffer below to the transfer pool.
        for (VkCommandBuffer *buffer : {&image.renderCommandBuffer, &image.sceneCopyCommandBuffer})
            if (*buffer)
                CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->graphicsCommandPool, 1, buffer);
        if (image.transferCommandBuffer)
            CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->transferCommandPool, 1,
                                                               &image.transferCommandBuffer);
        // The image handle is just forgotten, not destroyed: it belongs to the swap chain.
        image = Image{};
    }
    timer.DestroyTimestamps();
    if (swapChain) {
        device->vkDestroySwapchainKHR(vkDevice, swapChain, nullptr);
        swapChain = VK_NULL_HANDLE;
    }
}

// Queues a command buffer to run in the transfer stage the next time this image is submitted. The
// list lock is taken before the image's lock and held throughout, so that Recreate cannot replace
// the lists in between.
void WindowSwapChain::AddCommandBuffer(VkCommandBuffer commandBuffer, uint32_t index)
{
    std::lock_guard listsLock(imageListsMutex);
    // With three images, indices 0 to 2 are accepted; a buffer meant for a larger, earlier chain
    // is dropped with a warning.
    if (index >= imageMutexes.size() || index >= extraCommandBuffers.size()) {
        LOG(Level::Warning, "Render", "Command buffer for image %u dropped: the swap chain has %zu images", index,
            extraCommandBuffers.size());
        return;
    }
    std::lock_guard imageLock(*imageMutexes[index]);
    extraCommandBuffers[index].push_back(commandBuffer);
}

// SubmitTransferStage resets the slot's transfer fence without waiting for it, so this has to run
// between two transfers of the same slot. Clearing the flag spares later calls and Release a
// second wait.
void WindowSwapChain::WaitForTransfers(const FrameLoopFunctions &vk)
{
    const VkDevice vkDevice = device->logicalDevice;
    for (FrameSync &frame : frames) {
        if (!frame.transferFenceSubmitted)
            continue;
        vk.vkWaitForFences(vkDevice, 1, &frame.transferFence, VK_TRUE, UINT64_MAX);
        frame.transferFenceSubmitted = false;
    }
}

// Waits until this slot's previous acquisition is over, acquires an image, then waits until that
// image's last render is done. On success the image's command buffers are no longer in use by that
// render. A suboptimal chain still delivers an image and counts as success.
VkResult WindowSwapChain::Acquire(const FrameLoopFunctions &vk)
{
    const VkDevice vkDevice = device->logicalDevice;
    FrameSync &frame = frames[frameSlot];
    if (frame.fenceSubmitted)
        vk.vkWaitForFences(vkDevice, 1, &frame.fence, VK_TRUE, UINT64_MAX);
    // The fence must be unsignalled when it is handed to the acquisition, and it may be reset only
    // once nothing pending uses it.
    vk.vkResetFences(vkDevice, 1, &frame.fence);

    const VkResult acquired = device->vkAcquireNextImageKHR(vkDevice, swapChain, UINT64_MAX, frame.imageAvailable,
                                                            frame.fence, &imageIndex);
    if (acquired != VK_SUCCESS && acquired != VK_SUBOPTIMAL_KHR) {
        frame.fenceSubmitted = false;
        return acquired;
    }
    frame.fenceSubmitted = true;

    const Image &image = images[imageIndex];
    // Images need not come back in slot order, so the slot's own fence says nothing about the
    // earlier render into this image.
    if (image.fenceSubmitted)
        vk.vkWaitForFences(vkDevice, 1, &image.fence, VK_TRUE, UINT64_MAX);
    return acquired;
}

// Blocks the CPU until the acquired image is really available. An error is returned where no
// acquisition is pending, since that wait would have no end. The flag stays set: the fence remains
// signalled, so the next wait in Acquire returns at once.
VkResult WindowSwapChain::WaitForAcquisition(const FrameLoopFunctions &vk)
{
    const FrameSync &frame = frames[frameSlot];
    if (!frame.fenceSubmitted)
        return VK_ERROR_INITIALIZATION_FAILED;
    return vk.vkWaitForFences(device->logicalDevice, 1, &frame.fence, VK_TRUE, UINT64_MAX);
}

// Submits the queued buffers for the acquired image, if there are any. An empty batch returns
// success with `submitted` false, so the caller must pass that flag, not the result, on to
// SubmitRenderStage to have it wait for the right semaphore.
VkResult WindowSwapChain::SubmitTransferStage(VkQueue queue, const FrameLoopFunctions &vk, bool &submitted)
{
    submitted = false;
    const VkDevice vkDevice = device->logicalDevice;
    FrameSync &frame = frames[frameSlot];
    const Image &image = images[imageIndex];
    // Held until the list is cleared, so a buffer that AddCommandBuffer brings meanwhile waits for
    // the next batch instead of being cleared unsubmitted.
    std::unique_lock imageLock(*imageMutexes[imageIndex]);
    auto &extra = extraCommandBuffers[imageIndex];
    // The image's own transfer buffer goes last, after those queued from outside.
    if (image.transferCommandBuffer)
        extra.push_back(image.transferCommandBuffer);
    const std::vector<VkCommandBuffer> batch = extra;
    if (batch.empty())
        return VK_SUCCESS;
    vk.vkResetFences(vkDevice, 1, &frame.transferFence);
    const VkPipelineStageFlags waitStage = VK_PIPELINE_STAGE_TRANSFER_BIT;
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.waitSemaphoreCount = 1;
    // This wait uses up the acquisition's signal, which is why a render stage that follows waits
    // for transferFinished instead.
    submit.pWaitSemaphores = &frame.imageAvailable;
    submit.pWaitDstStageMask = &waitStage;
    submit.commandBufferCount = static_cast<uint32_t>(batch.size());
    submit.pCommandBuffers = batch.data();
    submit.signalSemaphoreCount = 1;
    submit.pSignalSemaphores = &frame.transferFinished;
    VkResult result;
    {
        auto queueLock = device->LockQueues();
        result = vk.vkQueueSubmit(queue, 1, &submit, frame.transferFence);
    }
    // A fence whose submission failed is never signalled; nothing may wait for it.
    submitted = result == VK_SUCCESS;
    frame.transferFenceSubmitted = submitted;
    extra.clear();
    return result;
}

VkResult WindowSwapChain::SubmitRenderStage(VkQueue queue, const FrameLoopFunctions &vk, bool afterTransferStage)
{
    const VkDevice vkDevice = device->logicalDevice;
    FrameSync &frame = frames[frameSlot];
    Image &image = images[imageIndex];
    // The render stage waits for the transfer stage on the queue (its semaphore), not on the CPU; the
    // image's previous render was waited for at its acquisition.
    vk.vkResetFences(vkDevice, 1, &image.fence);
    // Without a transfer stage the render stage waits for the acquisition itself.
    const VkPipelineStageFlags renderWaitStage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    VkSubmitInfo renderSubmit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    renderSubmit.waitSemaphoreCount = 1;
    renderSubmit.pWaitSemaphores = afterTransferStage ? &frame.transferFinished : &frame.imageAvailable;
    renderSubmit.pWaitDstStageMask = &renderWaitStage;
    // The scene copy must come first, as the render pass draws over what it wrote. Without one,
    // the array is bypassed and the render buffer is submitted alone.
    const VkCommandBuffer renderBuffers[] = {image.sceneCopyCommandBuffer, image.renderCommandBuffer};
    renderSubmit.commandBufferCount = image.sceneCopyCommandBuffer ? 2 : 1;
    renderSubmit.pCommandBuffers = image.sceneCopyCommandBuffer ? renderBuffers : &image.renderCommandBuffer;
    renderSubmit.signalSemaphoreCount = 1;
    renderSubmit.pSignalSemaphores = &frame.renderFinished;
    VkResult rendered;
    {
        auto queueLock = device->LockQueues();
        rendered = vk.vkQueueSubmit(queue, 1, &renderSubmit, image.fence);
    }
    // After a failed submission the fence stays unsignalled; the flag keeps Acquire and Release
    // from waiting for it.
    image.fenceSubmitted = rendered == VK_SUCCESS;
    return rendered;
}

// Queues the image to be shown once renderFinished is signalled. The slot moves on only when
// presentation succeeded, suboptimal included, and wraps round: with three slots, 2 is followed by
// 0.
VkResult WindowSwapChain::Present(VkQueue queue)
{
    VkPresentInfoKHR present{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &frames[frameSlot].renderFinished;
    present.swapchainCount = 1;
    present.pSwapchains = &swapChain;
    present.pImageIndices = &imageIndex;
    VkResult presented;
    {
        auto queueLock = device->LockQueues();
        presented = device->vkQueuePresentKHR(queue, &present);
    }
    if (presented == VK_SUCCESS || presented == VK_SUBOPTIMAL_KHR)
        frameSlot = (frameSlot + 1) % static_cast<uint32_t>(frames.size());
    return presented;
}

// Does nothing without a chain or where the device lacks the HDR metadata function. The metadata
// is attached to the swap chain, so a new chain has to be given it again.
void WindowSwapChain::SetHdrMetadata(const VkHdrMetadataEXT &metadata)
{
    if (device && device->vkSetHdrMetadataEXT && swapChain)
        device->vkSetHdrMetadataEXT(device->logicalDevice, 1, &swapChain, &metadata);
}
