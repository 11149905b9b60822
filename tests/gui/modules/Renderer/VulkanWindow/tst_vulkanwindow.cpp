#include "ProbeWindow.h"
#include "VulkanTestSupport.h"

#include "SettingsKeys.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/VulkanQmlOffscreenRenderer.h"
#include "modules/Renderer/VulkanWindow/FrameAnimationDriver.h"
#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/SurfaceFormatChoice.h"
#include "modules/Renderer/VulkanWindow/WindowBorderItem.h"
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Render/VulkanContext.h>
#include <Corvanta/Render/VulkanTools.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <DestroyNativeWindow.h>
#include <LogCapture.h>

#include <QFile>
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QVulkanInstance>
#include <QtCore/private/qabstractanimation_p.h>
#include <QtCore/private/qhooks_p.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <set>

using namespace Corvanta;
using namespace Corvanta::Render;
using VulkanTestSupport::WaitForPixels;

namespace {

const QColor Video(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor HalfBlueOverVideo(0, 127, 128);
const QColor Yellow(255, 255, 0);
const QColor Cyan(0, 255, 255);

QUrl Document(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(CORVANTA_TEST_DATA_DIR "/") + QLatin1String(name));
}

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Makes the next call of one device function fail once; every other call goes through.
std::atomic<const char *> failingFunction{nullptr};

template <typename F> struct Failing;
template <typename R, typename... A> struct Failing<R(VKAPI_PTR *)(A...)> {
    static R VKAPI_CALL Call(A...) { return VK_ERROR_OUT_OF_DEVICE_MEMORY; }
};

const std::map<std::string, PFN_vkVoidFunction> &FailingStubs()
{
    static const std::map<std::string, PFN_vkVoidFunction> stubs = {
#define CV_STUB(name) {#name, reinterpret_cast<PFN_vkVoidFunction>(&Failing<PFN_##name>::Call)}
        CV_STUB(vkCreateGraphicsPipelines), CV_STUB(vkCreateFramebuffer), CV_STUB(vkAllocateCommandBuffers),
        CV_STUB(vkCreateImageView),         CV_STUB(vkCreateSemaphore),   CV_STUB(vkCreateDescriptorPool),
        CV_STUB(vkBeginCommandBuffer),      CV_STUB(vkEndCommandBuffer),  CV_STUB(vkCreateRenderPass),
#undef CV_STUB
    };
    return stubs;
}

PFN_vkVoidFunction FailOnce(VkDevice device, const char *name)
{
    const char *armed = failingFunction.load();
    if (armed && std::strcmp(armed, name) == 0 && failingFunction.compare_exchange_strong(armed, nullptr))
        return FailingStubs().at(name);
    return vkGetDeviceProcAddr(device, name);
}

// Every submission of ours to this device fails as a lost device would, until the device is replaced.
std::atomic<VkDevice> lostDevice{VK_NULL_HANDLE};

VkResult VKAPI_CALL LostSubmit(VkQueue, uint32_t, const VkSubmitInfo *, VkFence)
{
    return VK_ERROR_DEVICE_LOST;
}

PFN_vkVoidFunction LoseDevice(VkDevice device, const char *name)
{
    if (device == lostDevice.load() && std::strcmp(name, "vkQueueSubmit") == 0)
        return reinterpret_cast<PFN_vkVoidFunction>(&LostSubmit);
    return vkGetDeviceProcAddr(device, name);
}

// Counts the copies our code records of one image into another (the scene's into a frame).
std::atomic<int> imageCopies{0};
PFN_vkCmdCopyImage realCopyImage = nullptr;

void VKAPI_CALL CountCopyImage(VkCommandBuffer buffer, VkImage source, VkImageLayout sourceLayout, VkImage target,
                               VkImageLayout targetLayout, uint32_t count, const VkImageCopy *regions)
{
    ++imageCopies;
    realCopyImage(buffer, source, sourceLayout, target, targetLayout, count, regions);
}

PFN_vkVoidFunction CountImageCopies(VkDevice device, const char *name)
{
    if (std::strcmp(name, "vkCmdCopyImage") == 0) {
        realCopyImage = reinterpret_cast<PFN_vkCmdCopyImage>(vkGetDeviceProcAddr(device, name));
        return reinterpret_cast<PFN_vkVoidFunction>(&CountCopyImage);
    }
    return vkGetDeviceProcAddr(device, name);
}

// A surface this machine cannot have: SDR, wide-gamut and HDR formats, some of which no window may use.
VkResult VKAPI_CALL RichSurfaceFormats(VkPhysicalDevice, VkSurfaceKHR, uint32_t *count, VkSurfaceFormatKHR *formats)
{
    static const VkSurfaceFormatKHR list[] = {
        {VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT},
        {VK_FORMAT_R16G16B16A16_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
        {VK_FORMAT_B8G8R8A8_SRGB, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
        {VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_HLG_EXT},
        {VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT},
        {VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT},
        {VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
        {VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
        {VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_BT2020_LINEAR_EXT},
    };
    const uint32_t total = std::size(list);
    if (!formats) {
        *count = total;
        return VK_SUCCESS;
    }
    *count = std::min(*count, total);
    std::copy_n(list, *count, formats);
    return VK_SUCCESS;
}

// The surface of a window minimised where the window system reports it empty, as some do.
PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR realCapabilities = nullptr;
std::atomic<int> emptyExtentQueries{0};

VkResult VKAPI_CALL EmptySurfaceCapabilities(VkPhysicalDevice device, VkSurfaceKHR surface,
                                             VkSurfaceCapabilitiesKHR *capabilities)
{
    const VkResult result = realCapabilities(device, surface, capabilities);
    ++emptyExtentQueries;
    capabilities->currentExtent = {0, 0};
    return result;
}

// Every QObject of the process, counted through Qt's hooks for tools.
std::atomic<long> liveObjects{0};
void CountAddedObject(QObject *)
{
    ++liveObjects;
}
void CountRemovedObject(QObject *)
{
    --liveObjects;
}

std::atomic<int> hdrMetadataCalls{0};
void VKAPI_CALL CountHdrMetadata(VkDevice, uint32_t, const VkSwapchainKHR *, const VkHdrMetadataEXT *)
{
    ++hdrMetadataCalls;
}

// One stage of the frame loop fails with a chosen result while armed; each failed call is counted,
// with the retry delay the window had set before it.
enum class FailingStage { None, Acquire, Submit, Present };
std::atomic<FailingStage> failingStage{FailingStage::None};
VkResult injectedResult = VK_SUCCESS;
std::atomic<int> failedCalls{0};
QList<int> retryDelaysSeen;
const QTimer *retryTimer = nullptr;
PFN_vkAcquireNextImageKHR realAcquire = nullptr;
PFN_vkQueuePresentKHR realPresent = nullptr;
PFN_vkQueueSubmit realSubmit = nullptr;

VkResult InjectedFailure()
{
    ++failedCalls;
    retryDelaysSeen << (retryTimer ? retryTimer->interval() : -1);
    return injectedResult;
}

VkResult VKAPI_CALL AcquireOrFail(VkDevice device, VkSwapchainKHR swapChain, uint64_t timeout, VkSemaphore semaphore,
                                  VkFence fence, uint32_t *index)
{
    if (failingStage == FailingStage::Acquire)
        return InjectedFailure();
    return realAcquire(device, swapChain, timeout, semaphore, fence, index);
}

VkResult VKAPI_CALL PresentOrFail(VkQueue queue, const VkPresentInfoKHR *info)
{
    if (failingStage == FailingStage::Present)
        return InjectedFailure();
    return realPresent(queue, info);
}

VkResult VKAPI_CALL SubmitOrFail(VkQueue queue, uint32_t count, const VkSubmitInfo *submits, VkFence fence)
{
    // Only the frame's own stages wait for a semaphore; one-time uploads go through.
    if (failingStage == FailingStage::Submit && count > 0 && submits[0].waitSemaphoreCount > 0)
        return InjectedFailure();
    return realSubmit(queue, count, submits, fence);
}

PFN_vkVoidFunction FailFrameSubmit(VkDevice device, const char *name)
{
    if (std::strcmp(name, "vkQueueSubmit") == 0) {
        realSubmit = reinterpret_cast<PFN_vkQueueSubmit>(vkGetDeviceProcAddr(device, name));
        return reinterpret_cast<PFN_vkVoidFunction>(&SubmitOrFail);
    }
    return vkGetDeviceProcAddr(device, name);
}

} // namespace

Q_DECLARE_METATYPE(FailingStage)
Q_DECLARE_METATYPE(VkResult)
Q_DECLARE_METATYPE(Corvanta::ColorSpacePrimaries)
Q_DECLARE_METATYPE(Corvanta::TransferCharacteristic)
Q_DECLARE_METATYPE(VkFormat)
Q_DECLARE_METATYPE(VkColorSpaceKHR)

class TestVulkanWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void startsOnFirstExpose();
    void sceneIsCompositedOverTheVideoLayers();
    void sceneAloneIsDrawnStraightUntilALayerComes();
    void sceneAloneLooksAsInAQtQuickView_data();
    void sceneAloneLooksAsInAQtQuickView();
    void frameShowsTheCurrentSceneWhicheverWayItIsMade();
    void sceneIsCompositedOnceOverOverlappingLayers();
    void sceneIsCopiedWhereNoLayerCovers();
    void sceneIsCompositedOnlyWhereItDraws();
    void ownBorderFramesTheSceneAndOutlivesIt();
    void resizeRecreatesTheSwapChainAndTheSceneFollows_data();
    void resizeRecreatesTheSwapChainAndTheSceneFollows();
    void minimisingDoesNotStallTheLoop();
    void windowWithNothingToShowWaitsToBeShown();
    void stillWindowPresentsNothing();
    void animationsStepWithTheFrames();
    void drawsAreTimedOnTheDeviceOnlyWhenAsked();
    void threadStagesCarryTheirOwnCpu();
    void failedDocumentLeavesTheVideoLayers();
    void surfaceLossKeepsTheScene();
    void alphaBufferRecreatesOnlyOnChange();
    void deviceResetRebuildsTheWindow();
    void lostDeviceIsReplaced();
    void deviceUnderTheHandleOfAViewsGoneDeviceDrawsTheScene();
    void failedCreationDegradesOneFrame_data();
    void failedCreationDegradesOneFrame();
    void surfaceFormatFollowsThePreferredOutput_data();
    void surfaceFormatFollowsThePreferredOutput();
    void hdrMetadataReachesVulkanOnce();
    void persistentFrameFailureBacksOff_data();
    void persistentFrameFailureBacksOff();
    void vanishedNativeWindowClosesTheWindow();

private:
    std::unique_ptr<ProbeWindow> Show(const char *document, QSize size = {640, 480});

    std::unique_ptr<VulkanTestSupport::ValidationErrors> validation;
};

void TestVulkanWindow::initTestCase()
{
    VulkanTestSupport::EnableValidation();
    validation = std::make_unique<VulkanTestSupport::ValidationErrors>();
    qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&CountAddedObject);
    qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&CountRemovedObject);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
    CV_SKIP_WITHOUT_VULKAN();
}

void TestVulkanWindow::cleanup()
{
    SetDeviceFunctionResolverForTesting(nullptr);
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

void TestVulkanWindow::cleanupTestCase()
{
    VulkanContext::DestroyAllContexts();
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

std::unique_ptr<ProbeWindow> TestVulkanWindow::Show(const char *document, QSize size)
{
    auto window = std::make_unique<ProbeWindow>(Document(document));
    VulkanTestSupport::ConnectVideoLayer(*window, Video);
    window->resize(size);
    window->show();
    return window;
}

void TestVulkanWindow::startsOnFirstExpose()
{
    auto window = std::make_unique<ProbeWindow>(Document("Layers.qml"));
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    QSignalSpy ready(window.get(), &VulkanWindow::QmlReady);
    bool guiBeforeReady = false;
    std::set<uint32_t> imagesRecorded;
    std::set<uint32_t> imagesWithGui;
    connect(window.get(), &VulkanWindow::OnTransferRecording, this,
            [&](uint32_t index, VkCommandBuffer *) { imagesRecorded.insert(index); });
    connect(window.get(), &VulkanWindow::OnRenderPassRecordingGui, this, [&](uint32_t index, VkCommandBuffer *) {
        guiBeforeReady = guiBeforeReady || !window->IsQmlReady();
        imagesWithGui.insert(index);
    });
    QTest::qWait(200);
    QCOMPARE(frames.count(), 0);
    QVERIFY(window->GetQmlEngine().expired());

    VulkanTestSupport::ConnectVideoLayer(*window, Video);
    window->show();
    QTRY_COMPARE(ready.count(), 1);
    QVERIFY(!window->GetQmlEngine().expired());
    QTRY_VERIFY(!frames.isEmpty() && !window->IsFrameRequested());
    QVERIFY(!guiBeforeReady);
    // Every image recorded since the scene is ready draws it.
    QVERIFY(!imagesRecorded.empty());
    QCOMPARE(imagesWithGui, imagesRecorded);
    QCOMPARE(window->GetSurfaceFormat().colorSpace, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR);
    QVERIFY(VulkanTools::FormatIsNormalized(window->GetSurfaceFormat().format));
}

void TestVulkanWindow::sceneIsCompositedOverTheVideoLayers()
{
    auto window = Show("Layers.qml");
    QString seen;
    // Texel (0, 0) at the top left, premultiplied blending, video wherever the scene is transparent.
    QVERIFY2(WaitForPixels(*window, {{{50, 50}, Red}, {{0, 0}, Red}, {{250, 50}, HalfBlueOverVideo},
                                     {{150, 50}, Video}, {{320, 240}, Video}, {{630, 240}, Yellow},
                                     {{320, 470}, Cyan}},
                           &seen),
             qPrintable(seen));
}

void TestVulkanWindow::sceneAloneIsDrawnStraightUntilALayerComes()
{
    auto window = std::make_unique<ProbeWindow>(Document("Layers.qml"));
    QSignalSpy composited(window.get(), &VulkanWindow::OnRenderPassRecordingGui);
    window->resize(640, 480);
    window->show();
    const QColor halfBlue(0, 0, 128);
    const QColor black(0, 0, 0);
    QString seen;
    // What blending over the cleared frame would show, without a compositing draw.
    QVERIFY2(WaitForPixels(*window, {{{50, 50}, Red}, {{0, 0}, Red}, {{250, 50}, halfBlue}, {{150, 50}, black},
                                     {{630, 240}, Yellow}, {{320, 470}, Cyan}},
                           &seen),
             qPrintable(seen));
    QCOMPARE(composited.count(), 0);

    // A layer that comes later is drawn under the scene from then on.
    VulkanTestSupport::ConnectVideoLayer(*window, Video);
    QVERIFY2(WaitForPixels(*window, {{{50, 50}, Red}, {{250, 50}, HalfBlueOverVideo}, {{150, 50}, Video},
                                     {{630, 240}, Yellow}},
                           &seen),
             qPrintable(seen));
    QVERIFY(composited.count() > 0);
}

void TestVulkanWindow::sceneAloneLooksAsInAQtQuickView_data()
{
    QTest::addColumn<QString>("document");
    // A pixel that shows once the document is drawn.
    QTest::addColumn<QPoint>("drawn");
    // The clip is first drawn straight and then turned, so that the stencil comes into a scene that had
    // no use for it.
    QTest::addColumn<bool>("turnLater");
    QTest::newRow("text") << "Label.qml" << QPoint(62, 428) << false;
    // The window's scene goes without the depth buffer that Qt Quick's own views draw with, and without
    // the depth-stencil buffer where nothing clips with the stencil.
    QTest::newRow("overlaps and a stencil clip") << "Overlaps.qml" << QPoint(210, 170) << false;
    QTest::newRow("a stencil clip that comes later") << "Overlaps.qml" << QPoint(210, 170) << true;
}

// Without layers, the scene is drawn by Qt Quick straight into the frame's image: pixel for pixel what
// Qt Quick's own view of the document shows over black, text edges, the order of opaque and translucent
// items and clips included.
void TestVulkanWindow::sceneAloneLooksAsInAQtQuickView()
{
    QFETCH(QString, document);
    QFETCH(QPoint, drawn);
    QFETCH(bool, turnLater);
    const QUrl url = Document(qPrintable(document));
    QQuickView view;
    view.setColor(Qt::black);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(url);
    view.setGeometry(700, 0, 640, 480);
    view.show();
    auto window = std::make_unique<ProbeWindow>(url);
    window->setGeometry(0, 0, 640, 480);
    window->show();
    QVERIFY(WaitForPixels(*window, {{drawn, Red}}));
    QVERIFY(WaitForPixels(view, {{drawn, Red}}));
    if (turnLater) {
        // A corner of the clip that shows only while it is not turned.
        const QPoint corner(425, 245);
        for (QObject *root : {static_cast<QObject *>(window->GetRootItem().lock().get()),
                              static_cast<QObject *>(view.rootObject())})
            root->setProperty("turn", 0);
        QVERIFY(WaitForPixels(*window, {{corner, Yellow}}));
        QVERIFY(WaitForPixels(view, {{corner, Yellow}}));
        for (QObject *root : {static_cast<QObject *>(window->GetRootItem().lock().get()),
                              static_cast<QObject *>(view.rootObject())})
            root->setProperty("turn", 30);
        QVERIFY(WaitForPixels(*window, {{corner, QColor(0, 0, 0)}}));
        QVERIFY(WaitForPixels(view, {{corner, QColor(0, 0, 0)}}));
    }

    const QImage ours = VulkanTestSupport::Grab(*window);
    const QImage theirs = VulkanTestSupport::Grab(view);
    QCOMPARE(ours.size(), theirs.size());
    int differing = 0;
    QString first;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (VulkanTestSupport::Near(ours.pixelColor(x, y), theirs.pixelColor(x, y), 1))
                continue;
            if (differing++ == 0)
                first = QStringLiteral("(%1, %2): %3 against %4")
                            .arg(x)
                            .arg(y)
                            .arg(ours.pixelColor(x, y).name(), theirs.pixelColor(x, y).name());
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, first at %2").arg(differing).arg(first)));
}

// Each frame shows the scene as it is now, whether Qt Quick drew it straight into the frame's image
// (no layer) or the window composited the scene's own image (a layer): after frames the scene did not
// ask for, each of which may get an image that an older frame left; after the scene changed while the
// other way was in use; and without a copy of the scene while no layer is there.
void TestVulkanWindow::frameShowsTheCurrentSceneWhicheverWayItIsMade()
{
    imageCopies = 0;
    SetDeviceFunctionResolverForTesting(&CountImageCopies);
    auto window = std::make_unique<ProbeWindow>(Document("Label.qml"));
    window->resize(640, 480);
    window->show();
    const QColor black(0, 0, 0);
    QString seen;
    QVERIFY2(WaitForPixels(*window, {{{62, 428}, Red}, {{320, 240}, black}}, &seen), qPrintable(seen));
    QObject *root = window->GetRootItem().lock().get();

    root->setProperty("labelX", 300);
    QVERIFY2(WaitForPixels(*window, {{{302, 428}, Red}, {{62, 428}, black}}, &seen), qPrintable(seen));
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    for (uint32_t i = 0; i <= window->GetSwapChainImageCount(); ++i) {
        const int before = frames.count();
        window->RequestFrame();
        QTRY_VERIFY(frames.count() > before && !window->IsFrameRequested());
        QVERIFY2(WaitForPixels(*window, {{{302, 428}, Red}, {{62, 428}, black}}, &seen, 2000), qPrintable(seen));
    }
    QCOMPARE(imageCopies.load(), 0);

    // The scene changed since its own image was last drawn.
    VulkanTestSupport::ConnectVideoLayer(*window, Video);
    QVERIFY2(WaitForPixels(*window, {{{302, 428}, Red}, {{62, 428}, Video}, {{320, 240}, Video}}, &seen),
             qPrintable(seen));
    root->setProperty("labelX", 100);
    QVERIFY2(WaitForPixels(*window, {{{102, 428}, Red}, {{302, 428}, Video}}, &seen), qPrintable(seen));

    // The layer goes: the frames are the scene alone again, as it is now.
    disconnect(window.get(), &VulkanWindow::OnRenderPassRecording, nullptr, nullptr);
    QVERIFY2(WaitForPixels(*window, {{{102, 428}, Red}, {{302, 428}, black}, {{320, 240}, black}}, &seen),
             qPrintable(seen));
    const int copiesWithLayer = imageCopies;
    root->setProperty("labelX", 200);
    QVERIFY2(WaitForPixels(*window, {{{202, 428}, Red}, {{102, 428}, black}}, &seen), qPrintable(seen));
    QCOMPARE(imageCopies.load(), copiesWithLayer);
}

// The scene is copied into the frame and blended only over what the layers drew: two layers over the
// same pixels still have the translucent scene blended over them once.
void TestVulkanWindow::sceneIsCompositedOnceOverOverlappingLayers()
{
    auto window = Show("Layers.qml");
    VulkanTestSupport::ConnectVideoLayer(*window, Video);
    QString seen;
    QVERIFY2(WaitForPixels(*window, {{{50, 50}, Red}, {{250, 50}, HalfBlueOverVideo}, {{150, 50}, Video},
                                     {{630, 240}, Yellow}, {{320, 470}, Cyan}},
                           &seen),
             qPrintable(seen));
}

// The scene is copied into the frame only where no layer draws; there it shows as it is, transparent
// parts as black, while over the layer it is still blended.
void TestVulkanWindow::sceneIsCopiedWhereNoLayerCovers()
{
    auto window = std::make_unique<ProbeWindow>(Document("Layers.qml"));
    VulkanTestSupport::ConnectVideoLayer(*window, Video, QRect(0, 0, 320, 480));
    window->resize(640, 480);
    window->show();
    const QColor black(0, 0, 0);
    QString seen;
    QVERIFY2(WaitForPixels(*window, {{{50, 50}, Red}, {{250, 50}, HalfBlueOverVideo}, {{150, 240}, Video},
                                     {{319, 240}, Video}, {{320, 240}, black}, {{500, 240}, black},
                                     {{630, 240}, Yellow}, {{500, 470}, Cyan}, {{100, 470}, Cyan}},
                           &seen),
             qPrintable(seen));
}

// A label and a border over the video are composited where they are, and the video shows untouched
// everywhere else; a label that moves is composited at its new place and leaves the video at the old.
void TestVulkanWindow::sceneIsCompositedOnlyWhereItDraws()
{
    auto window = Show("Label.qml");
    const QColor blue(0, 0, 255);
    QString seen;
    QVERIFY2(WaitForPixels(*window, {{{62, 428}, Red}, {{178, 402}, Red}, {{41, 240}, blue}, {{320, 438}, blue},
                                     {{320, 240}, Video}, {{20, 20}, Video}, {{300, 415}, Video}},
                           &seen),
             qPrintable(seen));
    QVERIFY(!window->qmlRenderer->GetDrawnAreas().IsEverywhere());

    window->GetRootItem().lock()->setProperty("labelX", 300);
    QVERIFY2(WaitForPixels(*window, {{{302, 428}, Red}, {{418, 402}, Red}, {{62, 428}, Video}, {{178, 402}, Video},
                                     {{41, 240}, blue}, {{320, 240}, Video}},
                           &seen),
             qPrintable(seen));
}

// X11 draws no border for a frameless window, so the window draws a line along its four edges over
// the scene and the video; a new scene (after a device reset) gets it again, a resize moves it.
void TestVulkanWindow::ownBorderFramesTheSceneAndOutlivesIt()
{
    auto window = Show("Layers.qml");
    window->GetWindowBorder().Add();
    const QColor border = WindowBorderItem::Color;
    const auto framed = [&](QSize size) -> std::vector<std::pair<QPoint, QColor>> {
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        return {{{0, 0}, border},           {{50, 0}, border},          {{150, 0}, border},
                {{right, 240}, border},     {{320, bottom}, border},    {{0, 240}, border},
                {{1, 1}, Red},              {{150, 1}, Video},          {{right - 1, 240}, Yellow},
                {{320, bottom - 1}, Cyan},  {{1, 240}, Video}};
    };
    QString seen;
    QVERIFY2(WaitForPixels(*window, framed(window->size()), &seen), qPrintable(seen));

    VulkanContext::GetContext(0)->ResetDevice();
    QVERIFY2(WaitForPixels(*window, framed(window->size()), &seen), qPrintable(seen));
    window->resize(520, 400);
    QVERIFY2(WaitForPixels(*window, framed({520, 400}), &seen), qPrintable(seen));

    window->GetWindowBorder().Remove();
    QVERIFY2(WaitForPixels(*window, {{{0, 0}, Red}, {{150, 0}, Video}, {{519, 240}, Yellow}, {{320, 399}, Cyan}},
                           &seen),
             qPrintable(seen));
}

void TestVulkanWindow::resizeRecreatesTheSwapChainAndTheSceneFollows_data()
{
    QTest::addColumn<bool>("layer");
    QTest::addColumn<QColor>("underScene");
    QTest::newRow("composited over a layer") << true << Video;
    // Drawn straight into the swap chain's images, which go with it.
    QTest::newRow("the scene alone") << false << QColor(0, 0, 0);
}

void TestVulkanWindow::resizeRecreatesTheSwapChainAndTheSceneFollows()
{
    QFETCH(bool, layer);
    QFETCH(QColor, underScene);
    auto window = std::make_unique<ProbeWindow>(Document("Layers.qml"));
    if (layer)
        VulkanTestSupport::ConnectVideoLayer(*window, Video);
    window->resize(640, 480);
    window->show();
    QVERIFY(WaitForPixels(*window, {{{630, 240}, Yellow}}));

    // The frame that makes the new swap chain renders the scene at the new size, so no stale picture
    // is ever presented.
    bool sceneFollowed = false;
    int recreations = 0;
    connect(window.get(), &VulkanWindow::WillRender, this, [&](uint32_t, bool recreated) {
        if (!recreated)
            return;
        ++recreations;
        sceneFollowed = window->qmlRenderer->size() == window->size()
            && window->GetRootItem().lock()->parentItem()->width() == window->width();
    });
    window->resize(800, 600);
    QTRY_COMPARE(window->GetSwapChainSize(), QSize(800, 600) * window->devicePixelRatio());
    QCOMPARE(recreations, 1);
    QVERIFY(sceneFollowed);
    QString seen;
    QVERIFY2(WaitForPixels(*window, {{{790, 300}, Yellow}, {{630, 300}, underScene}, {{400, 590}, Cyan}}, &seen),
             qPrintable(seen));
}

void TestVulkanWindow::minimisingDoesNotStallTheLoop()
{
    auto window = Show("Layers.qml");
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    QTRY_VERIFY(!frames.isEmpty());
    window->showMinimized();
    QTest::qWait(300);
    window->showNormal();
    // Shown again, frames asked for are drawn (an expose, where the window system sends one, asks too).
    const int before = frames.count();
    window->RequestFrame();
    QTRY_VERIFY(frames.count() > before);
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
}

// Until it is resized or exposed, a window whose surface has an empty extent asks for no frame: asking
// at once again would only spin the event loop, each turn waiting for the device to be idle.
void TestVulkanWindow::windowWithNothingToShowWaitsToBeShown()
{
    auto window = std::make_unique<ProbeWindow>(Document("Layers.qml"));
    VulkanTestSupport::ConnectVideoLayer(*window, Video);
    window->resize(640, 480);
    window->create();
    const auto context = window->GetVulkanContext();
    realCapabilities = context->vkGetPhysicalDeviceSurfaceCapabilitiesKHR;
    context->vkGetPhysicalDeviceSurfaceCapabilitiesKHR = EmptySurfaceCapabilities;
    const auto restore = qScopeGuard([&] { context->vkGetPhysicalDeviceSurfaceCapabilitiesKHR = realCapabilities; });
    emptyExtentQueries = 0;
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    window->show();
    QTRY_VERIFY(window->IsQmlReady() && emptyExtentQueries > 0);
    QVERIFY(!window->IsFrameRequested());
    const int queried = emptyExtentQueries;
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(emptyExtentQueries.load(), queried);
    QVERIFY(!window->IsFrameRequested());
    QCOMPARE(frames.count(), 0);

    // Shown again, the window makes its swap chain and draws.
    context->vkGetPhysicalDeviceSurfaceCapabilitiesKHR = realCapabilities;
    window->resize(640, 481);
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
}

void TestVulkanWindow::stillWindowPresentsNothing()
{
    auto window = Show("Layers.qml");
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
    QTRY_VERIFY(!window->IsFrameRequested());
    const auto presents = [&] { return window->GetFrameTimer().Get().frames; };
    const auto settle = [] {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    };
    settle();
    const uint64_t still = presents();
    settle();
    QCOMPARE(presents(), still);
    QVERIFY(!window->IsFrameRequested());

    // Requests made before a frame starts are that one frame.
    window->RequestFrame();
    window->RequestFrame();
    window->RequestFrame();
    QTRY_COMPARE(presents(), still + 1);
    settle();
    QCOMPARE(presents(), still + 1);

    // A change of the scene is drawn, and then the window is still again.
    auto *red = window->GetRootItem().lock()->childItems().at(0);
    red->setProperty("color", QColor(Qt::green));
    QVERIFY(WaitForPixels(*window, {{{50, 50}, QColor(Qt::green)}}));
    QTRY_VERIFY(!window->IsFrameRequested());
    settle();
    const uint64_t changed = presents();
    QVERIFY2(changed > still + 1 && changed <= still + 3, qPrintable(QString::number(changed - still)));
    settle();
    QCOMPARE(presents(), changed);
}

// The scene's animations step in the window's frames, on the one driver of the thread, which a Qt Quick
// view's render loop made before the window does not keep.
void TestVulkanWindow::animationsStepWithTheFrames()
{
    QQuickView view;
    auto window = Show("Label.qml");
    QTRY_VERIFY(window->GetFrameTimer().Get().frames > 0 && !window->IsFrameRequested());
    const auto driver = FrameAnimationDriver::Acquire();
    QVERIFY(QUnifiedTimer::instance()->canUninstallAnimationDriver(driver.get()));
    QVERIFY(!driver->isRunning());

    // A moving label asks for the frames that step it.
    QObject *root = window->GetRootItem().lock().get();
    QPropertyAnimation move(root, "labelX");
    move.setStartValue(0);
    move.setEndValue(400);
    move.setDuration(60000);
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    move.start();
    QTRY_VERIFY(driver->isRunning());
    QTRY_VERIFY(frames.count() >= 10);
    QVERIFY(root->property("labelX").toReal() > 0);
    move.stop();
    QTRY_VERIFY(!driver->isRunning());
}

// Timestamps cost a software device a finish of its work each, so a window writes them only when asked.
void TestVulkanWindow::drawsAreTimedOnTheDeviceOnlyWhenAsked()
{
    const auto deviceSamples = [](const VulkanWindow &window) {
        const auto times = window.GetFrameTimer().Get();
        return times.samples[size_t(FrameStage::Clear)] + times.samples[size_t(FrameStage::VideoLayers)]
            + times.samples[size_t(FrameStage::Composite)];
    };
    auto untimed = Show("Layers.qml");
    QVERIFY(WaitForPixels(*untimed, {{{50, 50}, Red}, {{320, 240}, Video}}));
    const uint64_t presented = untimed->GetFrameTimer().Get().frames;
    untimed->RequestFrame();
    QTRY_VERIFY(untimed->GetFrameTimer().Get().frames > presented);
    QCOMPARE(deviceSamples(*untimed), uint64_t(0));
    untimed.reset();

    auto timed = std::make_unique<ProbeWindow>(Document("Layers.qml"));
    timed->GetFrameTimer().SetDeviceTiming(true);
    VulkanTestSupport::ConnectVideoLayer(*timed, Video);
    timed->resize(640, 480);
    timed->show();
    QVERIFY(WaitForPixels(*timed, {{{50, 50}, Red}, {{320, 240}, Video}}));
    // An image's times are read when it comes round again.
    for (int frame = 0; frame < 3; ++frame) {
        const uint64_t before = timed->GetFrameTimer().Get().frames;
        timed->RequestFrame();
        QTRY_VERIFY(timed->GetFrameTimer().Get().frames > before);
    }
    QVERIFY(deviceSamples(*timed) > 0);
}

// A stage's CPU is what the window's thread ran in that stage alone: never more than the stage's wall
// time, and none for the device's stages.
void TestVulkanWindow::threadStagesCarryTheirOwnCpu()
{
    auto window = Show("Layers.qml");
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
    for (int frame = 0; frame < 5; ++frame) {
        const uint64_t before = window->GetFrameTimer().Get().frames;
        window->RequestFrame();
        QTRY_VERIFY(window->GetFrameTimer().Get().frames > before);
    }
    const auto times = window->GetFrameTimer().Get();
    // The two clocks tick apart: a thread clock's granularity per stage timed.
    constexpr int64_t ClockSlackNs = 100'000;
    const FrameStage threadStages[] = {FrameStage::SceneRender, FrameStage::Wait, FrameStage::Submit, FrameStage::Present};
    for (const FrameStage stage : threadStages) {
        const auto index = size_t(stage);
        QVERIFY2(times.threadCpuNanoseconds[index] >= 0, qPrintable(QString::number(index)));
        QVERIFY2(times.threadCpuNanoseconds[index]
                     <= times.nanoseconds[index] + ClockSlackNs * int64_t(times.samples[index]),
                 qPrintable(QString::number(index)));
    }
    // Presenting is work on the window's thread: handing the image to the display's queue at least.
    QVERIFY(times.threadCpuNanoseconds[size_t(FrameStage::Present)] > 0);
    for (const FrameStage stage : {FrameStage::Clear, FrameStage::VideoLayers, FrameStage::Composite})
        QCOMPARE(times.threadCpuNanoseconds[size_t(stage)], int64_t(0));
}

void TestVulkanWindow::failedDocumentLeavesTheVideoLayers()
{
    LogCapture log;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Broken\\.qml")));
    auto window = std::make_unique<ProbeWindow>(Document("Broken.qml"));
    QSignalSpy failed(window.get(), &VulkanWindow::QmlFailed);
    QSignalSpy ready(window.get(), &VulkanWindow::QmlReady);
    VulkanTestSupport::ConnectVideoLayer(*window, Video);
    window->resize(320, 240);
    window->show();
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(log.Contains(1, "Failed to load QML: "));
    QVERIFY(log.Contains(1, "QML failed to load"));
    QVERIFY(WaitForPixels(*window, {{{10, 10}, Video}, {{160, 120}, Video}}));
    QCOMPARE(ready.count(), 0);
    QVERIFY(!window->IsQmlReady());
    QVERIFY(window->GetRootItem().expired());
}

void TestVulkanWindow::surfaceLossKeepsTheScene()
{
    auto window = Show("Layers.qml");
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}}));
    const auto engine = window->GetQmlEngine().lock();
    LogCapture log;
    window->destroy();
    QVERIFY(log.Contains(4, "SurfaceAboutToBeDestroyed event received"));
    QVERIFY(!window->swapChain.GetHandle());
    QCOMPARE(window->GetQmlEngine().lock(), engine);
    window->show();
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
}

void TestVulkanWindow::alphaBufferRecreatesOnlyOnChange()
{
    auto window = Show("Layers.qml");
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}}));
    {
        LogCapture log;
        window->SetAlphaBufferEnabled(false);
        QVERIFY(!log.Contains(4, "Recreating swap chain"));
    }
    LogCapture log;
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    window->SetAlphaBufferEnabled(true);
    QVERIFY(log.Contains(4, "Recreating swap chain"));
    QCOMPARE(window->requestedFormat().alphaBufferSize(), 8);
    // Made outside the frame's own check, the new render pass is still announced to the renderers.
    QTRY_VERIFY(!frames.isEmpty());
    QCOMPARE(frames.first().at(1).toBool(), true);
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
}

void TestVulkanWindow::deviceResetRebuildsTheWindow()
{
    Configuration::SetPropertyInt(Settings::SDRLuminanceNits, 203, "");
    auto window = Show("Layers.qml");
    auto second = Show("Layers.qml", {200, 150});
    QSignalSpy ready(window.get(), &VulkanWindow::QmlReady);
    QSignalSpy secondReady(second.get(), &VulkanWindow::QmlReady);
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    QTRY_COMPARE(ready.count(), 1);
    QTRY_COMPARE(secondReady.count(), 1);
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}}));
    QCOMPARE(window->GetOutputFormat().GetSDRLuminanceNits(), 203.0f);

    const auto context = VulkanContext::GetContext(0);
    constexpr int Resets = 50;
    constexpr int WarmUp = 10;
    long objectsAfterWarmUp = 0;
    long residentAfterWarmUp = 0;
    for (int reset = 1; reset <= Resets; ++reset) {
        std::weak_ptr<QQmlEngine> oldEngine = window->GetQmlEngine();
        std::weak_ptr<Device> oldDevice = window->device;
        context->ResetDevice();
        // The old scene is gone with everything in it; the old device has ended, and the validation
        // layer reports any Vulkan object still alive on a device that ends.
        QVERIFY(oldEngine.expired());
        QVERIFY(oldDevice.expired());
        QCOMPARE(ready.count(), reset + 1);
        QCOMPARE(secondReady.count(), reset + 1);
        const int framesBefore = frames.count();
        QTRY_VERIFY(frames.count() > framesBefore);
        window->RequestFrame();
        QTRY_VERIFY(frames.count() > framesBefore + 1);
        if (reset == WarmUp) {
            objectsAfterWarmUp = liveObjects;
            residentAfterWarmUp = ResidentKiB();
        }
    }
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
    QVERIFY(WaitForPixels(*second, {{{50, 50}, Red}, {{150, 60}, Video}}));
    QCOMPARE(liveObjects.load(), objectsAfterWarmUp);
    // Mesa 22.3's lavapipe keeps a little of every pipeline it compiles, whatever device it was on, so
    // resident memory grows by some 100 KiB per reset; a lost scene image alone would be 1200 KiB.
    const long growth = (ResidentKiB() - residentAfterWarmUp) / (Resets - WarmUp);
    qInfo("Resident memory per reset after warm-up: %+ld KiB", growth);
    QVERIFY2(growth < 1024, qPrintable(QStringLiteral("grew by %1 KiB per reset").arg(growth)));
}

void TestVulkanWindow::lostDeviceIsReplaced()
{
    auto window = Show("Layers.qml");
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}}));
    QSignalSpy ready(window.get(), &VulkanWindow::QmlReady);
    LogCapture log;
    lostDevice = window->device->logicalDevice;
    SetDeviceFunctionResolverForTesting(LoseDevice);
    // A still window submits nothing: the next frame finds the loss.
    window->RequestFrame();
    QTRY_COMPARE(ready.count(), 1);
    QVERIFY(log.Contains(2, "Device lost"));
    QVERIFY(log.Contains(1, "Fatal: VkResult is VK_ERROR_DEVICE_LOST"));
    QVERIFY(window->device->logicalDevice != lostDevice.load());
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
    lostDevice = VK_NULL_HANDLE;
}

// Qt keeps the device functions it resolved through an instance by device handle, and its memory
// allocator resolves a Qt Quick view's own device through the instance of the QRhi made last, which
// may be ours. A device of ours that comes back under the handle of such a device, gone since, has the
// scene drawn through functions of its own: the view's went past our instance's layers, so the layers
// would not know the command pools made through them.
void TestVulkanWindow::deviceUnderTheHandleOfAViewsGoneDeviceDrawsTheScene()
{
    const auto context = VulkanContext::GetContext(0);
    VkDevice viewDevice = VK_NULL_HANDLE;
    {
        QQuickView view;
        view.setSource(Document("Label.qml"));
        view.resize(640, 480);
        view.show();
        QVERIFY(WaitForPixels(view, {{{62, 428}, Red}}));
        QVERIFY(view.vulkanInstance() && view.vulkanInstance() != context->GetInstance());
        const auto *resource = static_cast<const VkDevice *>(
            view.rendererInterface()->getResource(&view, QSGRendererInterface::DeviceResource));
        QVERIFY(resource && *resource);
        viewDevice = *resource;
        // As Qt's allocator does when a QRhi of ours was made after the view's.
        QVERIFY(context->GetInstance()->deviceFunctions(viewDevice));
    }
    // Devices come and go until one comes back under the view's handle.
    for (int reset = 0; reset < 32 && context->GetDevice()->logicalDevice != viewDevice; ++reset)
        context->ResetDevice();
    if (context->GetDevice()->logicalDevice != viewDevice)
        QSKIP("No device of ours came back under the handle of the view's");

    auto window = Show("Label.qml");
    QVERIFY(WaitForPixels(*window, {{{62, 428}, Red}}));
}

void TestVulkanWindow::failedCreationDegradesOneFrame_data()
{
    QTest::addColumn<QString>("function");
    for (const auto &[name, stub] : FailingStubs())
        QTest::newRow(name.c_str()) << QString::fromStdString(name);
}

void TestVulkanWindow::failedCreationDegradesOneFrame()
{
    QFETCH(QString, function);
    auto window = Show("Layers.qml");
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}}));

    LogCapture log;
    static QByteArray name;
    name = function.toLatin1();
    failingFunction = name.constData();
    SetDeviceFunctionResolverForTesting(FailOnce);
    window->resize(600, 400); // a new swap chain and new compositing objects
    QTRY_VERIFY(failingFunction.load() == nullptr);
    QVERIFY(log.Contains(1, "Fatal: VkResult is VK_ERROR_OUT_OF_DEVICE_MEMORY"));
    QString seen;
    QVERIFY2(WaitForPixels(*window, {{{50, 50}, Red}, {{590, 200}, Yellow}, {{300, 200}, Video}}, &seen),
             qPrintable(seen));
}

void TestVulkanWindow::surfaceFormatFollowsThePreferredOutput_data()
{
    QTest::addColumn<uint>("bitDepth");
    QTest::addColumn<ColorSpacePrimaries>("primaries");
    QTest::addColumn<TransferCharacteristic>("transfer");
    QTest::addColumn<VkFormat>("format");
    QTest::addColumn<VkColorSpaceKHR>("colorSpace");
    using P = ColorSpacePrimaries;
    using T = TransferCharacteristic;
    const auto sdr = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    QTest::newRow("8-bit SDR") << 8u << P::BT709 << T::BT709 << VK_FORMAT_B8G8R8A8_UNORM << sdr;
    QTest::newRow("10-bit SDR") << 10u << P::BT709 << T::BT709 << VK_FORMAT_R16G16B16A16_UNORM << sdr;
    QTest::newRow("PQ") << 10u << P::BT2020 << T::PQ << VK_FORMAT_A2B10G10R10_UNORM_PACK32
                        << VK_COLOR_SPACE_HDR10_ST2084_EXT;
    QTest::newRow("HLG") << 10u << P::BT2020 << T::HLG << VK_FORMAT_A2B10G10R10_UNORM_PACK32
                         << VK_COLOR_SPACE_HDR10_HLG_EXT;
    QTest::newRow("Display P3") << 8u << P::SMPTE432 << T::SRGB << VK_FORMAT_A2B10G10R10_UNORM_PACK32
                                << VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT;
    QTest::newRow("BT.2020 SDR") << 8u << P::BT2020 << T::BT709 << VK_FORMAT_A2B10G10R10_UNORM_PACK32
                                 << VK_COLOR_SPACE_BT2020_LINEAR_EXT;
}

void TestVulkanWindow::surfaceFormatFollowsThePreferredOutput()
{
    QFETCH(uint, bitDepth);
    QFETCH(ColorSpacePrimaries, primaries);
    QFETCH(TransferCharacteristic, transfer);
    QFETCH(VkFormat, format);
    QFETCH(VkColorSpaceKHR, colorSpace);
    // Never shown: the stand-in list only feeds the choice, no swap chain is made from it.
    ProbeWindow window(Document("Layers.qml"));
    window.create();
    window.InitializeDevice();
    const auto context = window.GetVulkanContext();
    const auto realFormats = context->vkGetPhysicalDeviceSurfaceFormatsKHR;
    context->vkGetPhysicalDeviceSurfaceFormatsKHR = RichSurfaceFormats;
    const SurfaceFormatChoice choice(*context, window.device.get(), QVulkanInstance::surfaceForWindow(&window), false);
    context->vkGetPhysicalDeviceSurfaceFormatsKHR = realFormats;
    const auto &supported = choice.GetSupportedSurfaceFormats();
    const VkSurfaceFormatKHR chosen =
        choice.ChooseSurfaceFormat(bitDepth, {primaries, transfer, LumaChromaMatrix::BT709, VideoRange::Legal, {}});

    // Float and _SRGB formats are dropped; the list runs from the least to the most preferred encoding.
    QCOMPARE(supported.size(), size_t(7));
    QCOMPARE(supported.front().colorSpace, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR);
    QCOMPARE(supported.front().format, VK_FORMAT_B8G8R8A8_UNORM);
    QCOMPARE(supported.back().colorSpace, VK_COLOR_SPACE_BT2020_LINEAR_EXT);
    QCOMPARE(supported[supported.size() - 2].colorSpace, VK_COLOR_SPACE_HDR10_ST2084_EXT);
    QCOMPARE(chosen.format, format);
    QCOMPARE(chosen.colorSpace, colorSpace);
}

void TestVulkanWindow::hdrMetadataReachesVulkanOnce()
{
    // Never shown: a swap chain of the platform window is all the metadata needs.
    ProbeWindow window(Document("Layers.qml"));
    window.resize(64, 64);
    window.create();
    window.InitializeDevice();
    QVERIFY(window.device);
    QCOMPARE(window.RecreateSwapChain(), VK_SUCCESS);
    QVERIFY(window.swapChain.GetHandle());
    // Stand-ins for what lavapipe lacks: an HDR10 surface format and the metadata entry point.
    const auto realSetHdrMetadata = window.device->vkSetHdrMetadataEXT;
    window.device->vkSetHdrMetadataEXT = CountHdrMetadata;
    window.SetSurfaceFormat({VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT});
    HDRMetadata mastering{0.708f, 0.292f, 0.17f, 0.797f, 0.131f, 0.046f, 0.3127f, 0.329f, 0.005f, 1000, 400, 1000};
    VideoColorCharacteristics pq{ColorSpacePrimaries::BT2020, TransferCharacteristic::PQ, LumaChromaMatrix::BT2020NCL,
                                 VideoRange::Legal, mastering};
    VideoFrameController stream;
    WindowOutputFormat &output = window.GetOutputFormat();
    const auto apply = [&] {
        output.ApplyToneMapping(window.GetSurfaceFormat().colorSpace,
                                [&](const VkHdrMetadataEXT &metadata) { window.swapChain.SetHdrMetadata(metadata); });
    };
    output.UpdateRenderFormatRequest(&stream, {10, pq, true});
    hdrMetadataCalls = 0;
    apply();
    apply();
    const int afterSameMetadata = hdrMetadataCalls;
    mastering.maxLuminance = 4000;
    pq.hdrMetadata = mastering;
    output.UpdateRenderFormatRequest(&stream, {10, pq, true});
    apply();
    const int afterNewMetadata = hdrMetadataCalls;
    window.device->vkSetHdrMetadataEXT = realSetHdrMetadata;
    QCOMPARE(afterSameMetadata, 1);
    QCOMPARE(afterNewMetadata, 2);
    QCOMPARE(window.GetColorCharacteristics().hdrMetadata, std::optional(mastering));
}

void TestVulkanWindow::persistentFrameFailureBacksOff_data()
{
    QTest::addColumn<FailingStage>("stage");
    QTest::addColumn<VkResult>("result");
    QTest::addColumn<bool>("surfaceRecreated");
    QTest::newRow("acquire") << FailingStage::Acquire << VK_ERROR_OUT_OF_HOST_MEMORY << false;
    QTest::newRow("acquire not ready") << FailingStage::Acquire << VK_NOT_READY << true;
    QTest::newRow("acquire out of date") << FailingStage::Acquire << VK_ERROR_OUT_OF_DATE_KHR << false;
    QTest::newRow("submit") << FailingStage::Submit << VK_ERROR_OUT_OF_DEVICE_MEMORY << false;
    QTest::newRow("present") << FailingStage::Present << VK_ERROR_OUT_OF_HOST_MEMORY << false;
    QTest::newRow("present surface lost") << FailingStage::Present << VK_ERROR_SURFACE_LOST_KHR << true;
}

void TestVulkanWindow::persistentFrameFailureBacksOff()
{
    QFETCH(FailingStage, stage);
    QFETCH(VkResult, result);
    QFETCH(bool, surfaceRecreated);
    auto window = Show("Layers.qml");
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}}));
    // Short delays keep the test quick; the doubling and the ceiling are what is checked.
    using Delay = FrameFailureBackOff::Delay;
    window->frameFailures.GetBackOff() = FrameFailureBackOff(Delay(1), Delay(8));
    retryTimer = window->frameFailures.GetRetryTimer();
    retryDelaysSeen.clear();
    failedCalls = 0;
    injectedResult = result;
    realAcquire = window->device->vkAcquireNextImageKHR;
    realPresent = window->device->vkQueuePresentKHR;
    window->device->vkAcquireNextImageKHR = AcquireOrFail;
    window->device->vkQueuePresentKHR = PresentOrFail;
    SetDeviceFunctionResolverForTesting(FailFrameSubmit);

    LogCapture log;
    failingStage = stage;
    window->RequestFrame();
    QTRY_VERIFY(failedCalls >= 8);
    failingStage = FailingStage::None;
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    QTRY_VERIFY(frames.count() >= 1 && !window->frameFailures.GetRetryTimer()->isActive());
    window->RequestFrame();
    window->RequestFrame();
    QTRY_VERIFY(frames.count() >= 2);
    window->device->vkAcquireNextImageKHR = realAcquire;
    window->device->vkQueuePresentKHR = realPresent;
    retryTimer = nullptr;

    QCOMPARE(log.Count(1, "Frames fail to"), 1);
    QVERIFY(log.Contains(1, Render::VulkanTools::ErrorToString(result)));
    QCOMPARE(log.Count(3, "Frames recovered"), 1);
    QCOMPARE(log.Contains(4, "Recreating the window surface"), surfaceRecreated);
    // Every attempt after the first waited twice as long as the one before, up to the ceiling. A
    // routine out-of-date swap chain is retried once at once, before the waits begin.
    QList<int> waits = retryDelaysSeen.mid(result == VK_ERROR_OUT_OF_DATE_KHR ? 2 : 1, 5);
    QCOMPARE(waits, (QList<int>{1, 2, 4, 8, 8}));
    QVERIFY(!log.Contains(1, "Fatal"));
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}, {{320, 240}, Video}}));
}

void TestVulkanWindow::vanishedNativeWindowClosesTheWindow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X11 display");
    auto window = Show("Layers.qml");
    QVERIFY(WaitForPixels(*window, {{{50, 50}, Red}}));
    bool closeEventSeen = false;
    class CloseWatcher : public QObject {
    public:
        explicit CloseWatcher(bool &seen) : seen(seen) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen = seen || event->type() == QEvent::Close;
            return false;
        }
        bool &seen;
    } watcher(closeEventSeen);
    window->installEventFilter(&watcher);
    LogCapture log;
    DestroyNativeWindowFromOutside(window->winId());
    // Closed the way a user closes it: the close event, then no platform window.
    QTRY_VERIFY(!window->handle());
    QVERIFY(closeEventSeen);
    QVERIFY(!window->isVisible());
    QCOMPARE(log.Count(2, "Native window is gone"), 1);
    QCOMPARE(log.Count(1, "Frames fail to"), 0);
    QVERIFY(!log.Contains(1, "Fatal"));
    // The loop has stopped: neither its back-off timer nor an update request brings a frame back.
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    QTRY_VERIFY(!window->frameFailures.GetRetryTimer()->isActive());
    window->requestUpdate();
    QCoreApplication::processEvents();
    QCOMPARE(frames.count(), 0);
}

QTEST_MAIN(TestVulkanWindow)
#include "tst_vulkanwindow.moc"
