/*
 * Runs a real swap chain on a hidden window and counts the Vulkan objects it creates and destroys.
 * Track stands in for the device's function lookup and hands out wrappers that record handles in
 * the shared map of live objects, or fail one armed creation, before passing the call on. init
 * starts a test with empty counts and Track installed, and cleanup releases the swap chain while
 * Track is still in place. The tests build through Make, then compare LiveCounts with what a swap
 * chain of that many images should own.
 */
#include "VulkanTestSupport.h"

#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/WindowSwapChain.h"

#include <Corvanta/Render/VulkanContext.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QScopeGuard>
#include <QTest>
#include <QVulkanInstance>
#include <QWindow>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace Corvanta;
using namespace Corvanta::Render;

namespace {

// The objects of each kind made through the device's lookup and not destroyed yet, and destructions
// of objects it never made.
std::map<std::string, std::set<uint64_t>> live;
int unknownDestroyed = 0;
// The next creation of this kind fails once.
std::atomic<const char *> failingCreation{nullptr};

// Answers true once for an armed name and disarms it in the same step, so a retry of the same
// creation goes through to the driver.
bool FailsNow(const char *name)
{
    const char *armed = failingCreation.load();
    // Names are compared by content because the wrappers pass their own literals. The exchange
    // lets just one of several simultaneous callers take the failure.
    return armed && std::strcmp(armed, name) == 0 && failingCreation.compare_exchange_strong(armed, nullptr);
}

// Turns a handle into a plain number so that one set type serves for handles of different types.
template <typename Handle> uint64_t Key(Handle handle)
{
    return reinterpret_cast<uint64_t>(handle);
}

// Defines a create and destroy pair for one kind. An armed failure returns before the driver is
// called, so nothing is recorded and the output handle stays untouched. Destroying a null handle
// is legal in Vulkan and is passed on uncounted; a non-null handle that is not in the set raises
// unknownDestroyed, which also catches a double destroy.
#define CV_TRACKED(Kind, Info)                                                                                    \
    PFN_vkCreate##Kind realCreate##Kind = nullptr;                                                                \
    PFN_vkDestroy##Kind realDestroy##Kind = nullptr;                                                              \
    VkResult VKAPI_CALL Create##Kind(VkDevice device, const Info *info, const VkAllocationCallbacks *allocator,    \
                                     Vk##Kind *made)                                                              \
    {                                                                                                             \
        if (FailsNow("vkCreate" #Kind))                                                                           \
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;                                                                 \
        const VkResult result = realCreate##Kind(device, info, allocator, made);                                  \
        if (result == VK_SUCCESS)                                                                                 \
            live[#Kind].insert(Key(*made));                                                                       \
        return result;                                                                                            \
    }                                                                                                             \
    void VKAPI_CALL Destroy##Kind(VkDevice device, Vk##Kind handle, const VkAllocationCallbacks *allocator)       \
    {                                                                                                             \
        if (handle && live[#Kind].erase(Key(handle)) == 0)                                                        \
            ++unknownDestroyed;                                                                                   \
        realDestroy##Kind(device, handle, allocator);                                                             \
    }

// The name given here is both the key in the live map and the suffix of the Vulkan function names,
// so it must match Vulkan's spelling.
CV_TRACKED(ImageView, VkImageViewCreateInfo)
CV_TRACKED(Framebuffer, VkFramebufferCreateInfo)
CV_TRACKED(Fence, VkFenceCreateInfo)
CV_TRACKED(Semaphore, VkSemaphoreCreateInfo)
CV_TRACKED(RenderPass, VkRenderPassCreateInfo)
#undef CV_TRACKED

PFN_vkVoidFunction Track(VkDevice device, const char *name)
{
    const auto real = [device, name] { return vkGetDeviceProcAddr(device, name); };
// Stores the driver's function before returning the wrapper, since the wrapper calls through that
// pointer and it is null until the name has been looked up.
#define CV_ROUTE(Kind)                                                                                            \
    if (std::strcmp(name, "vkCreate" #Kind) == 0) {                                                               \
        realCreate##Kind = reinterpret_cast<PFN_vkCreate##Kind>(real());                                          \
        return reinterpret_cast<PFN_vkVoidFunction>(&Create##Kind);                                               \
    }                                                                                                             \
    if (std::strcmp(name, "vkDestroy" #Kind) == 0) {                                                              \
        realDestroy##Kind = reinterpret_cast<PFN_vkDestroy##Kind>(real());                                        \
        return reinterpret_cast<PFN_vkVoidFunction>(&Destroy##Kind);                                              \
    }
    // A name that matches none of these kinds falls through to the driver's own function,
    // uncounted.
    CV_ROUTE(ImageView)
    CV_ROUTE(Framebuffer)
    CV_ROUTE(Fence)
    CV_ROUTE(Semaphore)
    CV_ROUTE(RenderPass)
#undef CV_ROUTE
    return real();
}

// A kind stays listed with a count of 0 after its last handle is destroyed, but a kind never
// created has no entry. Comparing whole maps therefore also checks which kinds were seen.
std::map<std::string, size_t> LiveCounts()
{
    std::map<std::string, size_t> counts;
    for (const auto &[kind, handles] : live)
        counts[kind] = handles.size();
    return counts;
}

} // namespace

// QTest needs the type registered before it can be a data column, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(VkResult)

// A swap chain made on a platform window that is never shown, with no window of ours around it.
class TestWindowSwapChain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void remadeSwapChainKeepsItsImagesAndFreesTheOld();
    void failedPieceLeavesItIncompleteAndAllFreed_data();
    void failedPieceLeavesItIncompleteAndAllFreed();

private:
    WindowSwapChain::Made Make();

    std::unique_ptr<VulkanTestSupport::ValidationErrors> validation;
    // Members are destroyed from the bottom up, so the swap chain goes before the timer, window
    // and context it was set up with.
    std::shared_ptr<VulkanContext> context;
    std::unique_ptr<QWindow> window;
    std::unique_ptr<FrameTimer> timer;
    std::unique_ptr<WindowSwapChain> swapChain;
    // A member because Make puts its address in the request, and the pointer must stay valid after
    // Make returns.
    const VideoColorCharacteristics color = VideoColorCharacteristics::BT709();
};

void TestWindowSwapChain::initTestCase()
{
    VulkanTestSupport::EnableValidation();
    validation = std::make_unique<VulkanTestSupport::ValidationErrors>();
    CV_SKIP_WITHOUT_VULKAN();
    context = VulkanContext::GetContext(0);
}

void TestWindowSwapChain::init()
{
    window = std::make_unique<QWindow>();
    window->setSurfaceType(QSurface::VulkanSurface);
    // Set before create(), as Qt needs the instance to make a Vulkan surface for the window.
    window->setVulkanInstance(context->GetInstance());
    window->resize(96, 64);
    window->create();
    timer = std::make_unique<FrameTimer>();
    swapChain = std::make_unique<WindowSwapChain>(*context, *timer);
    swapChain->SetDevice(context->GetDevice());
    // Handles left from an earlier test would otherwise distort this one's counts.
    live.clear();
    unknownDestroyed = 0;
    SetDeviceFunctionResolverForTesting(Track);
}

void TestWindowSwapChain::cleanup()
{
    // Before the surface goes with the platform window.
    swapChain->Release();
    // Follows Release, so that the destructions there happen with Track still installed.
    SetDeviceFunctionResolverForTesting(nullptr);
    // A test that stopped early may have left a failure armed, which would hit the next one.
    failingCreation = nullptr;
    swapChain.reset();
    window.reset();
    // Read last, so that errors raised while the swap chain and window are torn down also fail the
    // test.
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

// Calls within one test use the same window and so the same surface, which makes the second call a
// replacement of the first swap chain.
WindowSwapChain::Made TestWindowSwapChain::Make()
{
    WindowSwapChain::Request request;
    request.surface = QVulkanInstance::surfaceForWindow(window.get());
    // Qt gives this size in device-independent pixels, hence the ratio beside it: at a ratio of 2,
    // 96x64 stands for 192x128 physical pixels.
    request.windowSize = window->size();
    request.devicePixelRatio = window->devicePixelRatio();
    request.color = &color;
    return swapChain->Recreate(request);
}

// As after an out-of-date image: the new swap chain has as many images as the old, and every view,
// framebuffer and sync object of the old one is gone.
void TestWindowSwapChain::remadeSwapChainKeepsItsImagesAndFreesTheOld()
{
    const WindowSwapChain::Made first = Make();
    QCOMPARE(first.result, VK_SUCCESS);
    QVERIFY(first.swapChain);
    QVERIFY(!swapChain->IsIncomplete());
    const uint32_t images = swapChain->GetImageCount();
    QVERIFY(images >= 2);
    // Per image: a view, a framebuffer, its fence and the frame slot's two, the slot's three semaphores.
    const std::map<std::string, size_t> perSwapChain = {
        {"Fence", 3 * images}, {"Framebuffer", images}, {"ImageView", images}, {"RenderPass", 2},
        {"Semaphore", 3 * images}};
    // With 3 images this means 9 fences, 3 framebuffers, 3 views, 2 render passes and 9
    // semaphores.
    QCOMPARE(LiveCounts(), perSwapChain);

    const WindowSwapChain::Made second = Make();
    QCOMPARE(second.result, VK_SUCCESS);
    QVERIFY(second.swapChain);
    QCOMPARE(swapChain->GetImageCount(), images);
    // Had the old objects survived, 3 images would now show 18 fences instead of 9.
    QCOMPARE(LiveCounts(), perSwapChain);

    swapChain->Release();
    QVERIFY(!swapChain->GetHandle());
    for (const auto &[kind, count] : LiveCounts())
        QVERIFY2(count == 0, kind.c_str());
    QCOMPARE(unknownDestroyed, 0);
}

void TestWindowSwapChain::failedPieceLeavesItIncompleteAndAllFreed_data()
{
    // Must name a creation function that Track wraps, or the failure stays armed and the test
    // fails.
    QTest::addColumn<QString>("function");
    QTest::addColumn<VkResult>("result");
    QTest::newRow("view") << QStringLiteral("vkCreateImageView") << VK_ERROR_OUT_OF_DEVICE_MEMORY;
    QTest::newRow("framebuffer") << QStringLiteral("vkCreateFramebuffer") << VK_ERROR_OUT_OF_DEVICE_MEMORY;
    QTest::newRow("fence") << QStringLiteral("vkCreateFence") << VK_ERROR_OUT_OF_DEVICE_MEMORY;
    QTest::newRow("semaphore") << QStringLiteral("vkCreateSemaphore") << VK_ERROR_OUT_OF_DEVICE_MEMORY;
    // Checked where it is made; the swap chain still reports it failed.
    QTest::newRow("render pass") << QStringLiteral("vkCreateRenderPass") << VK_ERROR_INITIALIZATION_FAILED;
}

void TestWindowSwapChain::failedPieceLeavesItIncompleteAndAllFreed()
{
    QFETCH(QString, function);
    QFETCH(VkResult, result);
    // Static because failingCreation keeps a bare pointer into these bytes, and after an early
    // return cleanup still runs with it armed.
    static QByteArray name;
    name = function.toLatin1();
    failingCreation = name.constData();
    const WindowSwapChain::Made made = Make();
    // Disarmed means the creation really was attempted and refused; without this, a piece never
    // created could go unnoticed.
    QVERIFY(!failingCreation.load());
    QCOMPARE(made.result, result);
    // The handle comes back even though the result is an error: the swap chain exists and just
    // lacks a piece.
    QVERIFY(made.swapChain);
    QVERIFY(swapChain->IsIncomplete());

    // Releasing has to cope with a half-built set: pieces made before the failure are freed, and
    // the missing one must not be destroyed as an unknown handle.
    swapChain->Release();
    QVERIFY(!swapChain->IsIncomplete());
    for (const auto &[kind, count] : LiveCounts())
        QVERIFY2(count == 0, kind.c_str());
    QCOMPARE(unknownDestroyed, 0);
}

// Creates the GUI application object that QWindow depends on.
QTEST_MAIN(TestWindowSwapChain)
#include "tst_windowswapchain.moc"
