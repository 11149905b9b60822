/*
 * Wraps swap chain images as Qt Quick render targets and caches the wrappers. A call to For first
 * drops the cache if the device, format or size has changed, then finds or makes the texture for
 * the image and the target of the requested kind, and returns a description that borrows that
 * target. Release empties the cache in dependency order and also serves as the destructor.
 */
#include "modules/Renderer/VulkanQmlOffscreenRendererTargets.h"

#include <QtGui/private/qrhi_p.h>
#include <QtQuick/private/qquickrendertarget_p.h>

#include <algorithm>

// Members are destroyed in reverse order, so both targets go before the texture they draw into;
// keep `texture` declared ahead of them.
struct SceneSwapChainTargets::Target {
    VkImage image = VK_NULL_HANDLE;
    std::unique_ptr<QRhiTexture> texture;
    std::unique_ptr<QRhiTextureRenderTarget> withStencil;
    std::unique_ptr<QRhiTextureRenderTarget> colourOnly;
};

SceneSwapChainTargets::SceneSwapChainTargets() = default;

SceneSwapChainTargets::~SceneSwapChainTargets()
{
    Release();
}

void SceneSwapChainTargets::Release()
{
    // The targets before what they draw into and with.
    targets.clear();
    renderPass.reset();
    colourOnlyPass.reset();
    depthStencil.reset();
    // A null device matches no usable one, so the next call to For records its device, format and
    // size anew.
    madeWith = nullptr;
}

QQuickRenderTarget SceneSwapChainTargets::For(QRhi *rhi, VkImage image, VkFormat format, QSize size, bool stencil)
{
    QRhiTexture::Format rhiFormat;
    // Only these two formats are mapped; for any other, sRGB variants included, the caller gets a
    // null target.
    if (format == VK_FORMAT_B8G8R8A8_UNORM)
        rhiFormat = QRhiTexture::BGRA8;
    else if (format == VK_FORMAT_R8G8B8A8_UNORM)
        rhiFormat = QRhiTexture::RGBA8;
    else
        return {};
    if (!rhi || !image || size.isEmpty())
        return {};
    if (rhi != madeWith || format != madeFormat || size != madeSize) {
        Release();
        madeWith = rhi;
        madeFormat = format;
        madeSize = size;
    }
    if (stencil && !depthStencil) {
        depthStencil.reset(rhi->newRenderBuffer(QRhiRenderBuffer::DepthStencil, size, 1));
        // A failed buffer is dropped rather than kept, so the next call tries again.
        if (!depthStencil->create()) {
            depthStencil.reset();
            return {};
        }
    }

    auto found = std::find_if(targets.begin(), targets.end(), [image](const Target &t) { return t.image == image; });
    if (found == targets.end()) {
        Target made;
        made.image = image;
        made.texture.reset(rhi->newTexture(rhiFormat, size, 1, QRhiTexture::RenderTarget));
        // The texture wraps the existing image without owning it, so releasing it leaves the swap
        // chain's image alone.
        if (!made.texture->createFrom({quint64(image), VK_IMAGE_LAYOUT_UNDEFINED}))
            return {};
        targets.push_back(std::move(made));
        // push_back may have moved the elements, so the iterator is taken again.
        found = targets.end() - 1;
    }
    std::unique_ptr<QRhiTextureRenderTarget> &renderTarget = stencil ? found->withStencil : found->colourOnly;
    if (!renderTarget) {
        QRhiTextureRenderTargetDescription description{QRhiColorAttachment(found->texture.get())};
        if (stencil)
            description.setDepthStencilBuffer(depthStencil.get());
        std::unique_ptr<QRhiTextureRenderTarget> made(rhi->newTextureRenderTarget(description));
        // The images share a format (and the depth-stencil buffer): one render pass of each kind serves
        // them all.
        std::unique_ptr<QRhiRenderPassDescriptor> &pass = stencil ? renderPass : colourOnlyPass;
        if (!pass)
            pass.reset(made->newCompatibleRenderPassDescriptor());
        made->setRenderPassDescriptor(pass.get());
        if (!made->create())
            return {};
        renderTarget = std::move(made);
    }
    // The presentation had the image last; what it holds is cleared away, so it may be taken as undefined.
    found->texture->setNativeLayout(VK_IMAGE_LAYOUT_UNDEFINED);

    QQuickRenderTarget target;
    QQuickRenderTargetPrivate *described = QQuickRenderTargetPrivate::get(&target);
    described->type = QQuickRenderTargetPrivate::Type::RhiRenderTarget;
    described->pixelSize = size;
    described->sampleCount = 1;
    // The result holds a plain pointer into the cache and is valid only until Release or a call to
    // For that empties the cache.
    described->u.rhiRt = renderTarget.get();
    return target;
}
