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
// a render pass made and released again at every frame, as a target given by its native image is. A
// scene that clips nothing with the stencil draws through a target without the depth-stencil buffer,
// which Qt Quick's pass would otherwise clear at every frame.
class SceneSwapChainTargets {
public:
    SceneSwapChainTargets();
    ~SceneSwapChainTargets();
    SceneSwapChainTargets(const SceneSwapChainTargets &) = delete;
    SceneSwapChainTargets &operator=(const SceneSwapChainTargets &) = delete;

    // The target over `image` (its old contents discarded: the scene clears it), with the depth-stencil
    // buffer or without, made at the first call for that image and kind; a null target where its objects
    // cannot be made or the format has no counterpart. Targets of another size or format, or of another
    // Qt Quick device, go first.
    QQuickRenderTarget For(QRhi *rhi, VkImage image, VkFormat format, QSize size, bool stencil);
    // Lets go of every target: the swap chain's images go, or Qt Quick's device does. Qt Quick no
    // longer renders into them (its window's target was set to another since).
    void Release();

private:
    struct Target;
    QRhi *madeWith = nullptr;
    VkFormat madeFormat = VK_FORMAT_UNDEFINED;
    QSize madeSize;
    std::unique_ptr<QRhiRenderBuffer> depthStencil;
    // One render pass for all the images' targets of a kind: with the depth-stencil buffer, without.
    std::unique_ptr<QRhiRenderPassDescriptor> renderPass;
    std::unique_ptr<QRhiRenderPassDescriptor> colourOnlyPass;
    std::vector<Target> targets;
};
