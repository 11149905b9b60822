#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "modules/Renderer/PlaneCopier.h"
#include "modules/Renderer/QmlVulkanRenderControl.h"
#include "modules/Renderer/VulkanQmlOffscreenRenderer.h"
#include "modules/Renderer/VulkanWindow/FrameAnimationDriver.h"
#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/SurfaceFormatChoice.h"
#include "modules/Renderer/VulkanWindow/VideoFramePacing.h"
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/RenderUtils.h"
#include "Corvanta/Render/VulkanContext.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QMouseEvent>
#include <QPlatformSurfaceEvent>
#include <QThread>
#include <QVulkanInstance>

using Corvanta::Logger::Level;
namespace Render = Corvanta::Render;

namespace {

// The pool's tasks that copy planes beside the window's thread, which copies too while it waits for
// them: a few, for the rasteriser shares the cores and the pool serves the core as well.
constexpr int CopyHelpers = 3;

} // namespace

VulkanWindow::VulkanWindow(const QUrl &url, QWindow *parent)
    : VideoFrameMetadataProvidingWindow(parent), qmlUrl(url), context(Render::VulkanContext::GetContext(0)),
      outputFormat(std::make_unique<WindowOutputFormat>()),
      windowBorder(*this, [this]() -> QQuickItem * { return qmlRenderer ? qmlRenderer->contentItem() : nullptr; }),
      frameFailures(*this, {[this] { frameAreas.DamageAll(); },
                            [this] { RequestUpdateFrom("VulkanWindow::FrameFailed", __LINE__); }}),
      animationDriver(FrameAnimationDriver::Acquire()),
      // A frame the scene alone asked for may be spared: it shows no picture that waits for its pace.
      videoPacing(std::make_unique<VideoFramePacing>([this] { RequestFrame(); },
                                                     [this] { return frameRequested && !sceneFrameOnly; })),
      planeCopier(std::make_unique<PlaneCopier>(CopyHelpers)), frameTimer(std::make_unique<FrameTimer>()),
      swapChain(*context, *frameTimer)
{
    connect(context.get(), &Render::VulkanContext::DeviceReset, this, &VulkanWindow::OnDeviceReset,
            Qt::DirectConnection);
    setVulkanInstance(context->GetInstance());
    setSurfaceType(QSurface::VulkanSurface);
    QSurfaceFormat windowFormat = format();
    windowFormat.setSwapInterval(0);
    setFormat(windowFormat);
    alphaBufferEnabled = windowFormat.alphaBufferSize() > 0;
}

VulkanWindow::~VulkanWindow()
{
    disconnect(context.get(), nullptr, this, nullptr);
    VulkanWindow::InvalidateQml();
    ReleaseSwapChain();
    // The surface goes with the platform window and needs the Vulkan instance, which may end with the
    // last reference this window holds; so the platform window goes first.
    destroy();
    swapChain.SetDevice(nullptr);
    device.reset();
    context.reset();
}

void VulkanWindow::CheckThread(const char *function) const
{
    if (QThread::currentThread() != thread())
        LOG(Level::Error, "Render", "%s called on the wrong thread", function);
}

void VulkanWindow::InitializeDevice()
{
    device = context->GetDevice();
    swapChain.SetDevice(device);
    // A new device may come back under the old one's handle.
    frameFunctions = {};
    if (!device)
        return;
    const VkDevice vkDevice = device->logicalDevice;
    CV_DEVICE_FUNCTION(vkDevice, vkGetDeviceQueue)(vkDevice, device->queueFamilyIndices.graphics, 0, &graphicsQueue);
    CV_DEVICE_FUNCTION(vkDevice, vkGetDeviceQueue)(vkDevice, device->queueFamilyIndices.transfer, 0, &transferQueue);
    deviceInitialized = vulkanInstance() && vulkanInstance()->isValid();
    // For its log lines only.
    SurfaceFormatChoice(*context, device.get(), QVulkanInstance::surfaceForWindow(this), alphaBufferEnabled);
    outputFormat->LoadSDRLuminanceNits();
}

std::shared_ptr<Render::Device> VulkanWindow::GetDevice() const
{
    return context ? context->GetDevice() : nullptr;
}

void VulkanWindow::RequestCommandBufferRebuild(int index)
{
    // One mark per swap chain image (RecreateSwapChain sizes them).
    if (index < 0) {
        rebuildMarks.assign(rebuildMarks.size(), true);
        frameAreas.DamageAll();
    } else if (static_cast<size_t>(index) < rebuildMarks.size())
        rebuildMarks[static_cast<size_t>(index)] = true;
}

void VulkanWindow::SetAlphaBufferEnabled(bool enabled)
{
    // What setFormat set; format() of a window that already exists reports the platform's.
    QSurfaceFormat windowFormat = requestedFormat();
    const int before = std::max(windowFormat.alphaBufferSize(), 0);
    windowFormat.setAlphaBufferSize(enabled ? 8 : 0);
    setFormat(windowFormat);
    alphaBufferEnabled = enabled;
    // A failure here shows in the next frame, which makes the swap chain again; a new one is drawn at once.
    if (before != windowFormat.alphaBufferSize()) {
        RecreateSwapChain();
        RequestFrame();
    }
}

void VulkanWindow::AddCommandBufferForFrame(VkCommandBuffer commandBuffer, uint32_t index)
{
    swapChain.AddCommandBuffer(commandBuffer, index);
}

PlaneCopier &VulkanWindow::GetPlaneCopier()
{
    return *planeCopier;
}

VideoFramePacing &VulkanWindow::GetVideoPacing()
{
    return *videoPacing;
}

FrameTimer &VulkanWindow::GetFrameTimer() const
{
    return *frameTimer;
}

std::weak_ptr<QQmlEngine> VulkanWindow::GetQmlEngine() const
{
    return qmlRenderer ? qmlRenderer->GetQmlEngine() : std::weak_ptr<QQmlEngine>();
}

std::weak_ptr<QQuickItem> VulkanWindow::GetRootItem() const
{
    return qmlRenderer ? qmlRenderer->GetRootItem() : std::weak_ptr<QQuickItem>();
}

QQuickItem *VulkanWindow::GetActiveFocusItem() const
{
    return qmlRenderer ? qmlRenderer->activeFocusItem() : nullptr;
}

Render::VideoFrameFormat VulkanWindow::GetVideoFrameFormat() const
{
    return Render::RenderUtils::GetVideoFrameFormat(GetSurfaceFormat(), alphaBufferEnabled);
}

Corvanta::VideoColorCharacteristics VulkanWindow::GetColorCharacteristics() const
{
    auto characteristics = Render::RenderUtils::GetColorCharacteristicsForFormat(GetSurfaceFormat());
    if (auto applied = outputFormat->GetToneMapping().GetAppliedMetadata())
        characteristics.hdrMetadata = *applied;
    return characteristics;
}

bool VulkanWindow::event(QEvent *event)
{
    const auto forward = [this](QEvent *forwarded) {
        if (qmlRenderer)
            QCoreApplication::sendEvent(qmlRenderer.get(), forwarded);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (const auto *mouse = dynamic_cast<QMouseEvent *>(event); mouse && qmlRenderer) {
            QMouseEvent copy(mouse->type(), mouse->position(), mouse->globalPosition(), mouse->button(),
                             mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
            forward(&copy);
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        forward(event);
        break;
    case QEvent::Enter:
        if (const auto *enter = dynamic_cast<QEnterEvent *>(event); enter && qmlRenderer) {
            QEnterEvent copy(enter->position(), enter->scenePosition(), enter->globalPosition(),
                             enter->pointingDevice());
            forward(&copy);
        }
        break;
    case QEvent::Leave:
        if (qmlRenderer) {
            QEvent copy(QEvent::Leave);
            forward(&copy);
        }
        break;
    case QEvent::Wheel:
        if (const auto *wheel = dynamic_cast<QWheelEvent *>(event); wheel && qmlRenderer) {
            QWheelEvent copy(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                             wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                             wheel->source(), wheel->pointingDevice());
            forward(&copy);
        }
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        if (const auto *hover = dynamic_cast<QHoverEvent *>(event); hover && qmlRenderer) {
            QHoverEvent copy(hover->type(), hover->scenePosition(), hover->globalPosition(),
                             QPointF(hover->oldPos()), hover->modifiers(), hover->pointingDevice());
            forward(&copy);
        }
        break;
    case QEvent::Resize:
        // The scene lays out for the new size now, also where no frame follows yet.
        if (qmlRenderer)
            qmlRenderer->SyncGeometry();
        Render();
        break;
    case QEvent::UpdateRequest:
        Render();
        break;
    case QEvent::PlatformSurface:
        if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            LOG(Level::Debug, "Render", "SurfaceAboutToBeDestroyed event received");
            ReleaseSwapChain();
        }
        break;
    default:
        break;
    }
    return VideoFrameMetadataProvidingWindow::event(event);
}

void VulkanWindow::exposeEvent(QExposeEvent *event)
{
    VideoFrameMetadataProvidingWindow::exposeEvent(event);
    if (!isExposed()) {
        // A window destroyed by another client is unmapped first, and Qt tells nothing more; frames
        // may even go on "succeeding" into it.
        frameFailures.CloseIfNativeWindowGone("unmapped");
        return;
    }
    if (!deviceInitialized)
        InitializeDevice();
    if (!qmlReady)
        InitializeQml();
    // What the window system showed before may be gone, and the images with it.
    frameAreas.DamageAll();
    RequestFrame();
}

void VulkanWindow::InitializeQml()
{
    if (!qmlRenderControl) {
        qmlRenderControl = std::make_shared<QmlVulkanRenderControl>(this);
        QJSEngine::setObjectOwnership(qmlRenderControl.get(), QJSEngine::CppOwnership);
    }
    if (!qmlRenderer) {
        qmlRenderer = std::make_shared<VulkanQmlOffscreenRenderer>(qmlUrl, qmlRenderControl);
        QJSEngine::setObjectOwnership(qmlRenderer.get(), QJSEngine::CppOwnership);
        // Through the virtual table, so that a subclass's override runs.
        connect(qmlRenderer.get(), &VulkanQmlOffscreenRenderer::QmlReady, this, [this] { OnQmlReady(); },
                Qt::DirectConnection);
        connect(qmlRenderer.get(), &VulkanQmlOffscreenRenderer::QmlFailed, this, [this] { OnQmlFailed(); },
                Qt::DirectConnection);
        qmlRenderer->Initialize();
    }
}

void VulkanWindow::InvalidateQml()
{
    // Qt Quick waits for the queue while it lets go of the scene's GPU objects.
    std::unique_lock<std::recursive_mutex> queueLock;
    if (device)
        queueLock = device->LockQueues();
    // The Qt Quick window goes before its render control: it lets go of its render target through the
    // control's graphics objects, which the control takes with it.
    qmlRenderer.reset();
    qmlRenderControl.reset();
    qmlReady = false;
    qmlFailed = false;
}

void VulkanWindow::OnQmlReady()
{
    qmlReady = true;
    qmlFailed = false;
    windowBorder.Update();
    RequestCommandBufferRebuild(-1);
    RequestUpdateFrom("VulkanWindow::OnQmlReady", __LINE__);
    emit QmlReady();
}

void VulkanWindow::OnQmlFailed()
{
    LOG(Level::Error, "Render", "QML failed to load");
    qmlFailed = true;
    // Nothing else would start the frame loop, and the video layers still want drawing.
    RequestUpdateFrom("VulkanWindow::OnQmlFailed", __LINE__);
    emit QmlFailed();
}
