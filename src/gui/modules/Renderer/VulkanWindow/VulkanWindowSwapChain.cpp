/*
 * Builds and tears down what the window needs to present: the swap chain, its render passes, and
 * the views, framebuffers, fences and semaphores around its images. InitializeDevice must have set
 * the device first. RecreateSwapChain then picks a format and size, creates the new swap chain
 * from the old one, has ReleaseSwapChain destroy the old objects, and fills the per-image and
 * per-frame lists. A step that fails leaves a null handle and marks the swap chain incomplete, and
 * ReleaseSwapChain skips null handles when it cleans up.
 */
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/SurfaceFormatChoice.h"

#include "SettingsKeys.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/Logger.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/RenderUtils.h"
#include "Corvanta/Render/VulkanContext.h"
#include "Corvanta/Render/VulkanTools.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <QThread>
#include <QVulkanInstance>

#include <algorithm>
#include <cmath>

using Corvanta::Logger::Level;
namespace Render = Corvanta::Render;
namespace VulkanTools = Corvanta::Render::VulkanTools;

// Only logs: the caller carries on even on the wrong thread.
void VulkanWindow::CheckThread(const char *function) const
{
    if (QThread::currentThread() != thread())
        LOG(Level::Error, "Render", "%s called on the wrong thread", function);
}

// Takes the context's current device, which may be null; then the queues, the luminance and
// deviceInitialized keep their former values.
void VulkanWindow::InitializeDevice()
{
    device = context->GetDevice();
    // A new device may come back under the old one's handle.
    frameFunctions = {};
    if (!device)
        return;
    const VkDevice vkDevice = device->logicalDevice;
    // Queue 0 of each family. Where graphics and transfer share a family, both handles name the
    // same queue, so work on either needs the same locking.
    CV_DEVICE_FUNCTION(vkDevice, vkGetDeviceQueue)(vkDevice, device->queueFamilyIndices.graphics, 0, &graphicsQueue);
    CV_DEVICE_FUNCTION(vkDevice, vkGetDeviceQueue)(vkDevice, device->queueFamilyIndices.transfer, 0, &transferQueue);
    deviceInitialized = vulkanInstance() && vulkanInstance()->isValid();
    // For its log lines only.
    SurfaceFormatChoice(*context, device.get(), QVulkanInstance::surfaceForWindow(this), HasAlphaBuffer());
    const int nits = Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::SDRLuminanceNits, -1, "");
    // A setting of -1, which is also the default passed in, means unset and gives 100 nits; any
    // other number is used as it is.
    sdrLuminanceNits = nits == -1 ? 100.0f : static_cast<float>(nits);
}

// Asked anew on each call, since the extent limits change with the window. Without a device, a
// surface or the extension's function, it fails before touching Vulkan.
VkResult VulkanWindow::GetSurfaceCapabilities(VkSurfaceCapabilitiesKHR &capabilities)
{
    if (!device || !surface || !context->vkGetPhysicalDeviceSurfaceCapabilitiesKHR)
        return VK_ERROR_INITIALIZATION_FAILED;
    return context->vkGetPhysicalDeviceSurfaceCapabilitiesKHR(device->physicalDevice, surface, &capabilities);
}

VkExtent2D VulkanWindow::ChooseSwapChainExtent(const VkSurfaceCapabilitiesKHR &capabilities) const
{
    // A width of 0xFFFFFFFF is Vulkan's way of saying that the swap chain decides the surface's
    // size. Any other value is the size the surface has now, and it must be used.
    if (capabilities.currentExtent.width != 0xFFFFFFFFu)
        return capabilities.currentExtent;
    const qreal ratio = devicePixelRatio();
    const auto scaled = [ratio](int side, uint32_t low, uint32_t high) {
        // Qt sizes are in logical units and Vulkan's in pixels: a side of 801 at a ratio of 1.5
        // gives 1201.5, rounded to 1202 and then held within the surface's limits. The 64-bit type
        // lets the clamp compare signed pixels with unsigned limits.
        const auto pixels = static_cast<int64_t>(std::round(side * ratio));
        return static_cast<uint32_t>(std::clamp<int64_t>(pixels, low, high));
    };
    return {scaled(size().width(), capabilities.minImageExtent.width, capabilities.maxImageExtent.width),
            scaled(size().height(), capabilities.minImageExtent.height, capabilities.maxImageExtent.height)};
}

// Returns VK_SUCCESS also when there is no surface, no device or an empty extent, so success alone
// does not mean that a new swap chain exists; swapChainRecreated is set when one was made. The
// early returns leave the old swap chain and its objects in place. A failure after creation keeps
// the new swap chain, marked by swapChainIncomplete.
VkResult VulkanWindow::RecreateSwapChain()
{
    CheckThread("VulkanWindow::RecreateSwapChain");
    emptyExtent = false;
    surface = QVulkanInstance::surfaceForWindow(this);
    if (!surface || !device)
        return VK_SUCCESS;
    const VkDevice vkDevice = device->logicalDevice;
    {
        // Vulkan wants no other thread to use any queue during vkDeviceWaitIdle, hence the lock.
        // Its scope ends at once, because ReleaseSwapChain takes the lock again further down.
        auto queueLock = device->LockQueues();
        CV_DEVICE_FUNCTION(vkDevice, vkDeviceWaitIdle)(vkDevice);
    }
    if (!context->vkGetPhysicalDeviceSurfaceFormatsKHR)
        return VK_ERROR_EXTENSION_NOT_PRESENT;
    LOG(Level::Debug, "Render", "Recreating swap chain");

    const bool alpha = HasAlphaBuffer();
    const VkSurfaceFormatKHR chosen =
        SurfaceFormatChoice(*context, device.get(), surface, alpha).ChooseSurfaceFormat(preferredBitDepth, *preferredColor);
    LOG(Level::Info, "Render", "Selected surface format: %s %s", VulkanTools::FormatToString(chosen.format).c_str(),
        VulkanTools::ColorSpaceToString(chosen.colorSpace).c_str());
    if (chosen.format == VK_FORMAT_UNDEFINED)
        return VK_ERROR_FORMAT_NOT_SUPPORTED;

    VkSurfaceCapabilitiesKHR capabilities{};
    if (const VkResult queried = GetSurfaceCapabilities(capabilities); queried != VK_SUCCESS)
        return queried;
    const VkExtent2D extent = ChooseSwapChainExtent(capabilities);
    // A minimised window has nothing to show: not a failure.
    if (extent.width == 0 || extent.height == 0) {
        // Tells this case apart from the other successes that make no swap chain. It is cleared at
        // the start of each call.
        emptyExtent = true;
        return VK_SUCCESS;
    }
    swapChainSize = QSize(static_cast<int>(extent.width), static_cast<int>(extent.height));

    // At least two images, so that one can be drawn while the other is shown. A maxImageCount of 0
    // means no upper limit: a minimum of 1 with no limit gives 2, while a maximum of 1 brings it
    // back to 1.
    uint32_t wantedImages = std::max(2u, capabilities.minImageCount);
    if (capabilities.maxImageCount != 0)
        wantedImages = std::min(wantedImages, capabilities.maxImageCount);

    // Identity lets the frame be drawn upright, with no rotation of its own. Where the surface
    // lacks it, the current transform is taken, as preTransform must be a supported one.
    const VkSurfaceTransformFlagBitsKHR transform =
        (capabilities.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR)
        ? VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR
        : capabilities.currentTransform;

    VkCompositeAlphaFlagBitsKHR compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    // Transparency needs both an alpha buffer and a window format that asked for alpha; otherwise
    // the window stays opaque.
    if (alpha && requestedFormat().hasAlpha()) {
        // The order is the preference: the first mode the surface supports wins. If it supports
        // none of them, opaque remains.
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
    // Exclusive images belong to one queue family at a time, so use by another family needs an
    // ownership transfer if the contents are to be kept.
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = transform;
    info.compositeAlpha = compositeAlpha;
    // FIFO is the one present mode that every Vulkan surface must support, so no query is needed.
    info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    info.clipped = VK_TRUE;
    // Handing over the old swap chain lets the driver reuse its resources. It must still exist
    // during the call, so it is destroyed only afterwards.
    info.oldSwapchain = swapChain;
    VkSwapchainKHR created = VK_NULL_HANDLE;
    const VkResult result = device->vkCreateSwapchainKHR(vkDevice, &info, nullptr, &created);
    // Runs on failure too, since the old swap chain is retired even if the new one could not be
    // made. It has to come before `swapChain`, `imageCount`, `images` and `frames` are
    // overwritten, because it reads them to find what to destroy.
    ReleaseSwapChain();
    if (result != VK_SUCCESS) {
        LOG(Level::Debug, "Render", "Failed to create swap chain: %d", static_cast<int>(result));
        return result;
    }
    swapChain = created;
    swapChainRecreated = true;
    // Remembers whether the surface allowed the transfer usage; without it nothing may be copied
    // into these images.
    swapChainTransferTarget = (info.imageUsage & VK_IMAGE_USAGE_TRANSFER_DST_BIT) != 0;
    // Must come before CreateDefaultRenderPass, which reads the format back through
    // GetSurfaceFormat.
    SetSurfaceFormat(chosen);
    renderFormatChanged = false;

    // What failed first, for the caller; every failure is logged by the result check as it happens.
    VkResult firstFailure = VK_SUCCESS;
    // Hands the result back unchanged, so a call can be noted and tested in one expression. If a
    // view fails and then a fence, the view's error is the one returned.
    const auto note = [&firstFailure](VkResult checked) {
        if (firstFailure == VK_SUCCESS)
            firstFailure = checked;
        return checked;
    };
    // The first call gives the number of images, the second fills the list. The driver may make
    // more images than were asked for, so this count sizes everything below.
    uint32_t count = 0;
    note(CV_VK_CHECK(device->vkGetSwapchainImagesKHR(vkDevice, swapChain, &count, nullptr)));
    std::vector<VkImage> swapChainImages(count);
    if (count)
        note(CV_VK_CHECK(device->vkGetSwapchainImagesKHR(vkDevice, swapChain, &count, swapChainImages.data())));
    imageCount = count;
    // Starts the flag afresh; from here on it is only ever raised, so one missing object marks the
    // whole swap chain.
    swapChainIncomplete = imageCount == 0;
    damage.Reset(imageCount, extent);

    CreateDefaultRenderPass();
    swapChainIncomplete = swapChainIncomplete || !renderPass;

    // Starts every entry with null handles. The old ones were destroyed by ReleaseSwapChain, so
    // nothing is lost here.
    images.assign(imageCount, SwapChainImage{});
    for (uint32_t i = 0; i < imageCount; ++i) {
        SwapChainImage &image = images[i];
        image.image = swapChainImages[i];
        VkImageViewCreateInfo viewInfo{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        viewInfo.image = image.image;
        viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
        viewInfo.format = chosen.format;
        viewInfo.components = {VK_COMPONENT_SWIZZLE_R, VK_COMPONENT_SWIZZLE_G, VK_COMPONENT_SWIZZLE_B,
                               VK_COMPONENT_SWIZZLE_A};
        viewInfo.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        // After a failed creation the handle's value cannot be relied on, so it is set to null.
        // The tests below and ReleaseSwapChain depend on that.
        if (note(CV_VK_CHECK(
                CV_DEVICE_FUNCTION(vkDevice, vkCreateImageView)(vkDevice, &viewInfo, nullptr, &image.view)))
            != VK_SUCCESS)
            image.view = VK_NULL_HANDLE;
        VkFenceCreateInfo fenceInfo{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
        // Signalled from the start, so that a wait before the first submission returns at once
        // instead of hanging.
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
        // The framebuffer is also null when its view or the render pass is missing, so this covers
        // both.
        swapChainIncomplete = swapChainIncomplete || !image.view || !image.fence || !image.framebuffer;
    }

    imageIndex = 0;
    // One slot of sync objects per image. ReleaseSwapChain counts on this when it bounds its loops
    // by `imageCount`.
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
        for (VkSemaphore *semaphore : {&frame.imageAvailable, &frame.renderFinished, &frame.transferFinished}) {
            if (note(CV_VK_CHECK(CV_DEVICE_FUNCTION(vkDevice, vkCreateSemaphore)(vkDevice, &semaphoreInfo, nullptr,
                                                                                 semaphore)))
                != VK_SUCCESS)
                *semaphore = VK_NULL_HANDLE;
        }
        // A frame needs all five objects, so one null among them is enough to mark the swap chain
        // incomplete.
        swapChainIncomplete = swapChainIncomplete || !frame.fence || !frame.transferFence || !frame.imageAvailable
            || !frame.renderFinished || !frame.transferFinished;
    }

    frameSlot = 0;
    {
        // Both lists change under one lock, so a thread that holds imageListsMutex sees them with
        // matching sizes. The mutexes sit behind pointers because a std::mutex cannot be moved
        // when the vector grows.
        std::lock_guard listsLock(imageListsMutex);
        imageMutexes.clear();
        for (uint32_t i = 0; i < imageCount; ++i)
            imageMutexes.push_back(std::make_unique<std::mutex>());
        extraCommandBuffers.assign(imageCount, {});
    }
    // ReleaseSwapChain dropped the former timestamps; the new ones are sized by the new image
    // count.
    frameTimer->CreateTimestamps(device, imageCount);
    RequestCommandBufferRebuild(-1);
    // A render pass that could not be made leaves no result of its own here.
    if (swapChainIncomplete && firstFailure == VK_SUCCESS)
        firstFailure = VK_ERROR_INITIALIZATION_FAILED;
    return firstFailure;
}

// If the first pass fails, the second is not tried. If only the second fails, sceneCopyRenderPass
// is null but the swap chain still counts as complete, so test it before use.
void VulkanWindow::CreateDefaultRenderPass()
{
    renderPass = CreateRenderPass(false);
    // Its framebuffers are the default pass's: the two passes differ in their load only.
    sceneCopyRenderPass = renderPass ? CreateRenderPass(true) : VK_NULL_HANDLE;
}

// The frame's pass: over a cleared image, or over the scene a transfer copied in (then the image
// comes in the transfer layout, and the pass waits for the copy).
VkRenderPass VulkanWindow::CreateRenderPass(bool overCopiedScene)
{
    VkAttachmentDescription color{};
    color.format = GetSurfaceFormat().format;
    color.samples = VK_SAMPLE_COUNT_1_BIT;
    color.loadOp = overCopiedScene ? VK_ATTACHMENT_LOAD_OP_LOAD : VK_ATTACHMENT_LOAD_OP_CLEAR;
    color.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    color.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    color.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // An undefined initial layout lets the driver discard the old pixels, which suits a clear.
    // Loading needs the real layout, or the copied scene could be lost.
    color.initialLayout = overCopiedScene ? VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL : VK_IMAGE_LAYOUT_UNDEFINED;
    // The pass itself moves the image to the layout presenting needs, so no barrier is needed
    // after it.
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
    // The read covers loading the copied scene and blending over it; the write covers the clear
    // and the draws.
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

// Destroys everything RecreateSwapChain built, the swap chain last. Handles are nulled as they go,
// so a second call finds nothing to destroy. Without a device it only clears the incomplete flag.
void VulkanWindow::ReleaseSwapChain()
{
    CheckThread("VulkanWindow::ReleaseSwapChain");
    LOG(Level::Debug, "Render", "Releasing swap chain");
    swapChainIncomplete = false;
    if (!device)
        return;
    const VkDevice vkDevice = device->logicalDevice;
    {
        // None of the objects below may be destroyed while the GPU still uses them, so the device
        // is drained first.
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
    // Waits only for a fence that was submitted: one that is unsignalled with no work behind it
    // would block forever, as the timeout is unlimited.
    const auto releaseFence = [vkDevice](VkFence &fence, bool &submitted) {
        if (!fence)
            return;
        if (submitted)
            CV_DEVICE_FUNCTION(vkDevice, vkWaitForFences)(vkDevice, 1, &fence, VK_TRUE, UINT64_MAX);
        CV_DEVICE_FUNCTION(vkDevice, vkDestroyFence)(vkDevice, fence, nullptr);
        fence = VK_NULL_HANDLE;
        submitted = false;
    };
    // Bounded by the list as well as by `imageCount`, as the two can differ, for instance before
    // the lists are first filled.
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
        SwapChainImage &image = images[i];
        releaseFence(image.fence, image.fenceSubmitted);
        // The framebuffer goes before the view it was made from.
        if (image.framebuffer)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyFramebuffer)(vkDevice, image.framebuffer, nullptr);
        if (image.view)
            CV_DEVICE_FUNCTION(vkDevice, vkDestroyImageView)(vkDevice, image.view, nullptr);
        // Command buffers must return to the pool they came from: these two to the graphics pool,
        // the transfer one to the transfer pool.
        for (VkCommandBuffer *buffer : {&image.renderCommandBuffer, &image.sceneCopyCommandBuffer})
            if (*buffer)
                CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->graphicsCommandPool, 1, buffer);
        if (image.transferCommandBuffer)
            CV_DEVICE_FUNCTION(vkDevice, vkFreeCommandBuffers)(vkDevice, device->transferCommandPool, 1,
                                                               &image.transferCommandBuffer);
        image = SwapChainImage{};
    }
    frameTimer->DestroyTimestamps();
    // Comes after the views, since the swap chain owns the images they look at; the images are
    // never destroyed one by one.
    if (swapChain) {
        device->vkDestroySwapchainKHR(vkDevice, swapChain, nullptr);
        swapChain = VK_NULL_HANDLE;
    }
}
