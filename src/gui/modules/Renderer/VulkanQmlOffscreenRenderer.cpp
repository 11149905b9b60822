#include "modules/Renderer/VulkanQmlOffscreenRenderer.h"

#include "modules/Renderer/QmlVulkanRenderControl.h"
#include "modules/Renderer/SceneStencilUse.h"
#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "utils/ClientPalette.h"
#include "utils/GuardedQmlNetworkAccess.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/RenderUtils.h"
#include "Corvanta/Render/Texture.h"
#include "Corvanta/Render/VulkanContext.h"
#include "Corvanta/Render/VulkanTools.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <QElapsedTimer>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickGraphicsConfiguration>
#include <QQuickGraphicsDevice>
#include <QQuickItem>
#include <QQuickRenderTarget>
#include <QSGRendererInterface>
#include <QScopeGuard>
#include <QScreen>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickwindow_p.h>

#include <algorithm>
#include <cstring>

using Corvanta::Logger::Level;
namespace Render = Corvanta::Render;

namespace {

// A render draws the scene as it stands, so any number of changes before it are one render; a change
// that comes while the scene renders (a polish, a binding) asks for the next one.
constexpr int32_t MaxPendingSceneRenders = 1;
// Transfer source, sampled, colour attachment.
constexpr VkImageUsageFlags SceneImageUsage =
    VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;

// Whether an item's change can reach the scene's pixels: an item hidden by itself or by an
// ancestor draws nothing, unless a layer or an effect source draws it anyway or it has just been
// hidden (its old pixels go).
bool ItemChangeShows(QQuickItem *item)
{
    constexpr quint32 ShowingChanges = QQuickItemPrivate::Visible | QQuickItemPrivate::HideReference
        | QQuickItemPrivate::EffectReference;
    const QQuickItemPrivate *changed = QQuickItemPrivate::get(item);
    if (changed->effectiveVisible || (changed->dirtyAttributes & ShowingChanges))
        return true;
    return changed->extra.isAllocated() && changed->extra->recursiveEffectRefCount > 0;
}

// Whether the changes waiting for the scene's next synchronisation can change what it draws. Only
// items hidden from view changed (a closed panel that lays itself out again, a list behind it that
// took a row), or a polish changed nothing: the scene still draws as before.
bool SceneChangesShow(QQuickWindow &scene)
{
    QQuickWindowPrivate *waiting = QQuickWindowPrivate::get(&scene);
    if (!waiting->cleanupNodeList.isEmpty() || !waiting->parentlessItems.isEmpty())
        return true;
    for (QQuickItem *item = waiting->dirtyItemList; item; item = QQuickItemPrivate::get(item)->nextDirtyItem)
        if (ItemChangeShows(item))
            return true;
    return false;
}

} // namespace

VulkanQmlOffscreenRenderer::VulkanQmlOffscreenRenderer(const QUrl &documentUrl,
                                                       const std::shared_ptr<QmlVulkanRenderControl> &control)
    : QQuickWindow(control.get()), url(documentUrl), renderControl(control)
{
    setVisible(false);
    ApplyClientPalette(*this);
    window = renderControl->GetWindow();
    connect(renderControl.get(), &QQuickRenderControl::sceneChanged, this, &VulkanQmlOffscreenRenderer::OnSceneChanged,
            Qt::DirectConnection);
    // A scene whose items did not change may still need drawing again (a texture of its own changed).
    connect(
        renderControl.get(), &QQuickRenderControl::renderRequested, this,
        [this] {
            renderRequested = true;
            OnSceneChanged();
        },
        Qt::DirectConnection);
    setVulkanInstance(window->GetVulkanContext()->GetInstance());
    setColor(Qt::transparent);
    QSurfaceFormat surface = format();
    surface.setSwapInterval(0);
    surface.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    // The client's scenes are 2D: drawn in their own order, without the depth test and write that every
    // fragment of every item pays for under a software rasteriser. The depth-stencil buffer is left for
    // the clips that only a stencil can make.
    QQuickGraphicsConfiguration configuration = graphicsConfiguration();
    configuration.setDepthBufferFor2D(false);
    setGraphicsConfiguration(configuration);
    connect(window, &VulkanWindow::WillRecreateSwapChainIfNeeded, this,
            &VulkanQmlOffscreenRenderer::WillRecreateSwapChainIfNeeded, Qt::DirectConnection);
    connect(window, &VulkanWindow::WillRender, this, &VulkanQmlOffscreenRenderer::WillRender, Qt::DirectConnection);
    connect(window, &VulkanWindow::OnRenderPassRecordingGui, this, &VulkanQmlOffscreenRenderer::OnRenderPassRecording,
            Qt::DirectConnection);
}

VulkanQmlOffscreenRenderer::~VulkanQmlOffscreenRenderer()
{
    disconnect(renderControl.get(), nullptr, this, nullptr);
    disconnect(window, nullptr, this, nullptr);
    qmlReady = false;
    // Qt Quick's device goes with the render control; the targets made on it go first.
    ReleaseSwapChainTarget();
    releaseResources();
    ReleaseVulkanResources();
    texture.reset();
    vertexBuffer.Destroy();
    settings.reset();
    shaderModules.clear();
    device.reset();
    renderControl.reset();
    rootItem.reset();
    component.reset();
    engine.reset();
}

void VulkanQmlOffscreenRenderer::Initialize()
{
    device = window->GetDevice();
    if (device) {
        setGraphicsDevice(QQuickGraphicsDevice::fromDeviceObjects(device->physicalDevice, device->logicalDevice,
                                                                  static_cast<int>(device->queueFamilyIndices.graphics),
                                                                  0));
    }
    setSurfaceType(QSurface::VulkanSurface);
    engine = std::make_shared<QQmlEngine>();
    QJSEngine::setObjectOwnership(engine.get(), QJSEngine::CppOwnership);
    UseGuardedNetworkAccess(*engine);
    // Documents of the client's module import it by name ("import gui").
    engine->addImportPath(QStringLiteral("qrc:/corvanta"));
    if (!engine->incubationController())
        engine->setIncubationController(incubationController());
    component = std::make_shared<QQmlComponent>(engine.get());
    QJSEngine::setObjectOwnership(component.get(), QJSEngine::CppOwnership);
    connect(component.get(), &QQmlComponent::statusChanged, this, &VulkanQmlOffscreenRenderer::OnComponentStatusChanged);
    component->loadUrl(url);
}

void VulkanQmlOffscreenRenderer::OnComponentStatusChanged(QQmlComponent::Status status)
{
    if (status == QQmlComponent::Error) {
        for (const QQmlError &error : component->errors()) {
            LOG(Level::Error, "QML", "Failed to load QML: %s", qPrintable(error.toString()));
            qWarning().nospace() << error.url() << ":" << error.line() << ": " << error;
        }
        emit QmlFailed();
        return;
    }
    if (status != QQmlComponent::Ready)
        return;

    // The document is laid out once, for the window's size: the scene has it already, and the root is
    // in the scene before its bindings complete, not laid out for no parent first.
    SyncGeometry();
    QObject *created = component->beginCreate(engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(created);
    if (item)
        item->setParentItem(contentItem());
    component->completeCreate();
    if (!item) {
        LOG(Level::Error, "QML", "Failed to create QML component: root is not a QQuickItem");
        delete created;
        emit QmlFailed();
        return;
    }
    QJSEngine::setObjectOwnership(item, QJSEngine::CppOwnership);
    rootItem = std::shared_ptr<QQuickItem>(item);
    item->forceActiveFocus();
    {
        std::unique_lock<std::recursive_mutex> queueLock;
        if (device)
            queueLock = device->LockQueues();
        // The scene renders with the window's Vulkan device into its Vulkan images, whatever the
        // process-wide choice is now: Qt WebEngine's QML plugin, which the client's module brings in with
        // the document's imports, makes OpenGL the graphics API of every Qt Quick window set up after it,
        // and Qt would then draw this scene through an OpenGL context of its own (Mesa's software
        // rasteriser here). Windows of other kinds keep that choice.
        const QSGRendererInterface::GraphicsApi chosen = QQuickWindow::graphicsApi();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
        renderControl->initialize();
        QQuickWindow::setGraphicsApi(chosen);
    }
    setRenderTarget(QQuickRenderTarget());
    qmlReady = true;
    emit QmlReady();
}

void VulkanQmlOffscreenRenderer::OnSceneChanged()
{
    pendingSceneRenders = std::min(pendingSceneRenders + 1, MaxPendingSceneRenders);
    if (window)
        window->RequestSceneFrame();
}

bool VulkanQmlOffscreenRenderer::SettleUnseenChanges()
{
    if (pendingSceneRenders == 0)
        return true;
    // Without an image of the window's size in place, or where Qt Quick asked itself, the frame renders.
    if (!qmlReady || !device || !resourcesCreated || resourcesIncomplete || !texture || renderTarget().isNull()
        || !window || window->size() != size() || renderRequested
        || QSize(int(texture->width), int(texture->height)) != window->GetSwapChainSize())
        return false;
    // A change that comes while the scene polishes or synchronises owes a render of its own.
    pendingSceneRenders = std::max(pendingSceneRenders - 1, 0);
    return StepScene(
        [this] {
            if (!SceneChangesShow(*this))
                return true;
            pendingSceneRenders = MaxPendingSceneRenders;
            return false;
        },
        {});
}

bool VulkanQmlOffscreenRenderer::StepScene(const std::function<bool()> &synchronise,
                                           const std::function<void(bool changed)> &draw)
{
    QElapsedTimer timer;
    timer.start();
    const int64_t cpuAtStart = FrameTimer::ThreadCpuNow();
    // Qt Quick submits to our queue inside endFrame.
    auto queueLock = device->LockQueues();
    renderControl->polishItems();
    const bool synchronised = synchronise();
    if (synchronised) {
        renderControl->beginFrame();
        const bool changed = renderControl->sync();
        if (draw)
            draw(changed);
        renderControl->endFrame();
    }
    window->GetFrameTimer().Add(FrameStage::SceneRender, timer.nsecsElapsed(), FrameTimer::ThreadCpuNow() - cpuAtStart);
    return synchronised;
}

void VulkanQmlOffscreenRenderer::WillRecreateSwapChainIfNeeded()
{
    if (window && screen() != window->screen())
        setScreen(window->screen());
    SyncGeometry();
}

void VulkanQmlOffscreenRenderer::SyncGeometry()
{
    if (!window)
        return;
    const QSize logicalSize = window->size();
    const QWindow *placed = window->parent(QWindow::ExcludeTransients);
    const QPoint position = placed ? placed->framePosition() : window->framePosition();
    // A hidden window gets no resize event, so its content item is given the size here.
    const QSizeF contentSize(logicalSize);
    if (size() == logicalSize && this->position() == position && contentItem()->size() == contentSize)
        return;
    setGeometry(position.x(), position.y(), logicalSize.width(), logicalSize.height());
    contentItem()->setSize(contentSize);
}

Corvanta::VideoColorCharacteristics VulkanQmlOffscreenRenderer::GetTargetColorCharacteristics() const
{
    return window ? window->GetColorCharacteristics() : Corvanta::VideoColorCharacteristics::BT709();
}

void VulkanQmlOffscreenRenderer::WillRender(uint32_t fbIndex, bool isRenderPassUpdated)
{
    frameImage = fbIndex;
    sceneInImage = -1;
    const auto frameEnds = qScopeGuard([this] { frameImage = -1; });
    device = window->GetDevice();
    if (!device || !qmlReady)
        return;
    const bool remade = resourcesCreated;
    // A new swap chain has new images, which may come back under the old ones' handles.
    if (isRenderPassUpdated)
        ReleaseSwapChainTarget();
    if (resourcesCreated) {
        if (!isRenderPassUpdated && !resourcesIncomplete) {
            UpdateRenderResources(false);
            return;
        }
        DestroyRenderResources();
    }
    resourcesCreated = true;
    resourcesIncomplete = false;
    // Sized now rather than at the next frame's start, so the frame that makes the image renders the
    // scene into it instead of showing an empty one.
    SyncGeometry();
    if (!vertexBuffer.buffer)
        CreateVertexBuffer();
    if (!settings) {
        settings = std::make_unique<GuiSettingsBuffer>();
        if (Render::RenderUtils::CreateSettingsBuffer(device, settings->buffer, Render::RenderSettingsType::Gui)
            != VK_SUCCESS)
            resourcesIncomplete = true;
        UpdateRenderResources(true);
    }
    CreatePipelineCache();
    CreateDescriptorSetLayout();
    CreateRasterPipeline();
    CreateDescriptorPool();
    CreateDescriptorSets();
    window->RequestCommandBufferRebuild(-1);
    // The first frame of a new swap chain draws the scene at its size, not the image an older one left.
    if (remade)
        UpdateRenderResources(false);
}

void VulkanQmlOffscreenRenderer::UpdateRenderResources(bool force)
{
    if (!device || !resourcesCreated)
        return;
    if (!texture)
        texture = std::make_unique<Render::Texture>();

    if (settings) {
        Render::RenderUtils::UpdateRenderSettings(settings->block, settings->changed, force,
                                                  GetTargetColorCharacteristics());
        if (settings->changed) {
            if (CV_VK_CHECK(settings->buffer.Map(settings->buffer.size, 0)) == VK_SUCCESS) {
                std::memcpy(settings->buffer.mapped, &settings->block,
                            std::min<size_t>(sizeof settings->block, settings->buffer.size));
                settings->buffer.UnMap();
            }
            settings->changed = false;
            // The pipeline carries the codes it was made for.
            if (pipeline && !(specializedTransform == settings->block.colorSpaceTransform)) {
                resourcesIncomplete = true;
                window->RequestCommandBufferRebuild(-1);
            }
        }
    }

    const QSize extent = window->GetSwapChainSize();
    if (extent.isEmpty())
        return;
    bool recreated = false;
    // In the swap chain's own 8-bit format where it has one, so that a scene over nothing can be copied.
    const VkFormat surfaceFormat = window->GetSurfaceFormat().format;
    const VkFormat sceneFormat = surfaceFormat == VK_FORMAT_B8G8R8A8_UNORM ? surfaceFormat : VK_FORMAT_R8G8B8A8_UNORM;
    if (texture->CreateOrUpdateEmpty(static_cast<uint32_t>(extent.width()), static_cast<uint32_t>(extent.height()),
                                     device, sceneFormat, SceneImageUsage, recreated)
        != VK_SUCCESS) {
        resourcesIncomplete = true;
        return;
    }
    const VkQueue queue = window->GetQueue();
    if (texture->GetLayout() != VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL)
        texture->SetLayout(queue, texture->GetLayout(), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    const bool sized = window->size() == size();
    // Where the frame would be a copy of the scene, the scene is drawn straight into the frame's image:
    // Qt Quick's own views draw so, without a second image and a copy a frame.
    const bool straight = sized && frameImage >= 0 && window->DrawsNothingUnderTheScene() && CanCopyScene()
        && RenderSceneInto(static_cast<uint32_t>(frameImage));
    // A target back from the swap chain images draws the scene image again: it missed the renders that
    // went there.
    const bool needTarget = !straight && (force || recreated || !targetIsSceneImage);
    if (needTarget) {
        setRenderTarget(QQuickRenderTarget::fromVulkanImage(texture->GetImage(), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                                                            sceneFormat, extent, 1));
        targetIsSceneImage = true;
        sceneImageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    }
    // A scene that owes no render is not rendered: the recorded frame composites the image it left.
    if (!straight && sized && (pendingSceneRenders > 0 || needTarget)) {
        pendingSceneRenders = std::max(pendingSceneRenders - 1, 0);
        RenderScene(needTarget);
    }
    if (recreated)
        UpdateTextureDescriptor();
    if (texture->GetLayout() != VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL) {
        // A transition failed: this frame's buffers must not sample the image, and the next frame
        // makes everything anew.
        resourcesIncomplete = true;
        window->RequestCommandBufferRebuild(-1);
    }
}

void VulkanQmlOffscreenRenderer::RenderScene(bool force)
{
    const VkQueue queue = window->GetQueue();
    // Held past the scene's frame for a move of the image that follows Qt Quick's submission.
    auto queueLock = device->LockQueues();
    // A scene whose image shows it as it stands is synchronised (its items' state reaches the nodes
    // and whoever waits for the synchronisation) but not drawn again.
    bool draw = false;
    bool movedBack = true;
    StepScene(
        [&] {
            draw = force || renderRequested || SceneChangesShow(*this);
            renderRequested = false;
            return true;
        },
        [&](bool changed) {
            // A forced render fills an image that does not show the scene yet, changed or not.
            if (!draw || !(changed || force))
                return;
            // The scene gives no account of where it changed: every image draws it whole again.
            window->GetFrameAreas().DamageAll();
            // Qt Quick is not told when we move the image; it must find it where it believes it is. Both
            // moves go into Qt Quick's own command buffer: no submission and no wait of their own.
            if (!RecordSceneImageLayout(texture->GetLayout(), sceneImageLayout)
                && texture->SetLayout(queue, texture->GetLayout(), sceneImageLayout) != VK_SUCCESS) {
                // The next try draws what this one could not, whatever changes come before it.
                renderRequested = true;
                pendingSceneRenders = std::min(pendingSceneRenders + 1, MaxPendingSceneRenders);
                return;
            }
            renderControl->render();
            // The recorded frames composite the scene over the layers only where it draws; without
            // layers nothing is composited, and the scene is not read (it counts as everywhere).
            SceneDrawnAreas drawn = window->DrawsNothingUnderTheScene()
                ? SceneDrawnAreas()
                : SceneDrawnAreas::Collect(contentItem(), qreal(texture->width) / std::max(width(), 1));
            if (!(drawn == drawnAreas)) {
                drawnAreas = std::move(drawn);
                window->RequestCommandBufferRebuild(-1);
            }
            sceneImageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
            movedBack = RecordSceneImageLayout(VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                                               VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        });
    // Without Qt Quick's buffer the way back is a submission after Qt Quick's.
    if (!movedBack)
        texture->SetLayout(queue, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
}

bool VulkanQmlOffscreenRenderer::RenderSceneInto(uint32_t imageIndex)
{
    const VkImage image = window->TakeImageForScene(imageIndex);
    if (!image)
        return false;
    // What the image held is cleared away, so Qt Quick may take it in any layout: the image's own target,
    // made once, is told so each time.
    auto *rhi = static_cast<QRhi *>(rendererInterface()->getResource(this, QSGRendererInterface::RhiResource));
    const QSize extent = window->GetSwapChainSize();
    QQuickRenderTarget target = swapChainTargets.For(rhi, image, texture->format, extent, stencilInImages);
    const bool ownTarget = !target.isNull();
    if (!ownTarget) {
        // A target made for this frame alone, new even for the image drawn last: Qt Quick would take that
        // one to be where it left it, not where the presentation left it.
        setRenderTarget(QQuickRenderTarget());
        target = QQuickRenderTarget::fromVulkanImage(image, VK_IMAGE_LAYOUT_UNDEFINED, texture->format, extent, 1);
    }
    setRenderTarget(target);
    targetIsSceneImage = false;
    pendingSceneRenders = std::max(pendingSceneRenders - 1, 0);
    // The image shows an older frame, or none: the scene is drawn whether or not it changed.
    StepScene([] { return true; },
              [&](bool) {
                  // The scene as the synchronisation left it says whether its pass needs the depth-stencil
                  // buffer; Qt Quick takes up the target as it starts to draw.
                  const bool stencil = SceneMayUseStencil(contentItem());
                  if (ownTarget && stencil != stencilInImages) {
                      const QQuickRenderTarget other =
                          swapChainTargets.For(rhi, image, texture->format, extent, stencil);
                      // Without the target that has the buffer, the frame draws through one Qt Quick makes
                      // with a buffer of its own.
                      if (!other.isNull() || stencil) {
                          setRenderTarget(QQuickRenderTarget());
                          setRenderTarget(other.isNull()
                                              ? QQuickRenderTarget::fromVulkanImage(image, VK_IMAGE_LAYOUT_UNDEFINED,
                                                                                    texture->format, extent, 1)
                                              : other);
                          stencilInImages = stencil;
                      }
                  }
                  window->GetFrameAreas().DamageAll();
                  renderControl->render();
              });
    renderRequested = false;
    // Nothing is composited: the scene counts as drawn everywhere.
    if (!(drawnAreas == SceneDrawnAreas())) {
        drawnAreas = SceneDrawnAreas();
        window->RequestCommandBufferRebuild(-1);
    }
    sceneInImage = imageIndex;
    return true;
}

void VulkanQmlOffscreenRenderer::ReleaseSwapChainTarget()
{
    if (!targetIsSceneImage) {
        setRenderTarget(QQuickRenderTarget());
        sceneInImage = -1;
    }
    swapChainTargets.Release();
}

bool VulkanQmlOffscreenRenderer::RecordSceneImageLayout(VkImageLayout from, VkImageLayout to)
{
    if (from == to)
        return true;
    beginExternalCommands();
    const auto *commandBuffer = static_cast<VkCommandBuffer *>(
        rendererInterface()->getResource(this, QSGRendererInterface::CommandListResource));
    const bool recorded = commandBuffer && *commandBuffer;
    if (recorded)
        texture->RecordSetLayout(*commandBuffer, from, to);
    endExternalCommands();
    return recorded;
}
