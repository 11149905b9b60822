#pragma once

#include <vulkan/vulkan.h>

#include <QQuickRenderTarget>
#include <QSize>

#include <memory>
#include <vector>

class QRhi;
class QRhiRenderBuffer;
class QRhiRenderPassDescriptor;
class QRhiTexture;
class QRhiTextureRenderTarget;

// Qt Quick's render targets over a swap chain's images, for a scene drawn straight into them: made once
// for each image, with one depth-stencil buffer for all, instead of a target, a depth-stencil buffer and
// a render pass made and released again at every frame, as a target given by its native image is.
class SceneSwapChainTargets {
public:
    SceneSwapChainTargets();
    ~SceneSwapChainTargets();
    SceneSwapChainTargets(const SceneSwapChainTargets &) = delete;
    SceneSwapChainTargets &operator=(const SceneSwapChainTargets &) = delete;

    // The target over `image` (its old contents discarded: the scene clears it), made at the first call
    // for that image; a null target where its objects cannot be made or the format has no counterpart.
    // Targets of another size or format, or of another Qt Quick device, go first.
    QQuickRenderTarget For(QRhi *rhi, VkImage image, VkFormat format, QSize size);
    // Lets go of every target: the swap chain's images go, or Qt Quick's device does. Qt Quick no
    // longer renders into them (its window's target was set to another since).
    void Release();

private:
    struct Target;
    QRhi *madeWith = nullptr;
    VkFormat madeFormat = VK_FORMAT_UNDEFINED;
    QSize madeSize;
    std::unique_ptr<QRhiRenderBuffer> depthStencil;
    std::unique_ptr<QRhiRenderPassDescriptor> renderPass;
    std::vector<Target> targets;
};
