/*
 * Creates buffers and textures on a real Vulkan device while the validation layer listens, and
 * skips everything where Vulkan is not available. The tests share the device of context 0, which
 * each one fetches afresh because the last test replaces it. Validation errors gather over the
 * whole run. They are read only in cleanupTestCase, after the contexts are destroyed, so an object
 * leaked by any test fails the run there and not in the test that leaked it.
 */
#include "VulkanTestSupport.h"

#include <Corvanta/Render/Buffer.h>
#include <Corvanta/Render/Texture.h>

#include <QSignalSpy>

#include <cstring>
#include <memory>

using namespace Corvanta::Render;

class TestVulkanResources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceOffersQueuesAndPools();
    void buffersHoldTheirData_data();
    void buffersHoldTheirData();
    void textureIsRemadeOnlyWhenItsShapeChanges();
    void failedCreationLeavesNothingBehind();
    void resetReplacesTheDeviceAndSignals();

private:
    std::unique_ptr<VulkanTestSupport::ValidationErrors> validation;
};

void TestVulkanResources::initTestCase()
{
    // Validation layers are chosen when the Vulkan instance is created, so this has to come before
    // anything asks for a context.
    VulkanTestSupport::EnableValidation();
    // Made before the possible skip, because QTest still runs cleanupTestCase after a skipped
    // initTestCase, and that reads through this pointer.
    validation = std::make_unique<VulkanTestSupport::ValidationErrors>();
    CV_SKIP_WITHOUT_VULKAN();
}

void TestVulkanResources::cleanupTestCase()
{
    // Devices end here; the layer reports anything still alive on them.
    VulkanContext::DestroyAllContexts();
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

void TestVulkanResources::deviceOffersQueuesAndPools()
{
    const auto device = VulkanContext::GetContext(0)->GetDevice();
    QVERIFY(device->IsValid());
    QVERIFY(!device->name.empty());
    QVERIFY(device->GetGraphicsQueue());
    QVERIFY(device->graphicsCommandPool);
    QVERIFY(device->transferCommandPool);
    QVERIFY(device->vkCreateSwapchainKHR && device->vkQueuePresentKHR && device->vkAcquireNextImageKHR);
    QCOMPARE(VulkanContext::GetContext(0), VulkanContext::GetContext(0));
}

void TestVulkanResources::buffersHoldTheirData_data()
{
    QTest::addColumn<uint>("memory");
    QTest::newRow("host visible") << uint(VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    // Device-local memory often cannot be mapped, so here the data has to arrive through a staging
    // copy.
    QTest::newRow("device local, staged") << uint(VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
}

void TestVulkanResources::buffersHoldTheirData()
{
    QFETCH(uint, memory);
    const auto device = VulkanContext::GetContext(0)->GetDevice();
    const float data[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

    Buffer buffer;
    // The transfer source usage is there only for the read-back below; a copy from a buffer
    // without it is a validation error.
    QCOMPARE(buffer.Create(device, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT, memory,
                           sizeof data, data),
             VK_SUCCESS);
    QVERIFY(buffer.buffer);
    QCOMPARE(buffer.descriptor.range, VkDeviceSize(sizeof data));

    // Read it back through a host-visible copy, whatever memory it lives in.
    Buffer readBack;
    QCOMPARE(readBack.Create(device, VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                             VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, sizeof data),
             VK_SUCCESS);
    // The copy is recorded right away, so the command buffer must come back already begun.
    VkCommandBuffer copy = device->CreateCommandBuffer(VK_COMMAND_BUFFER_LEVEL_PRIMARY, true);
    const VkBufferCopy region{0, 0, sizeof data};
    CV_DEVICE_FUNCTION(device->logicalDevice, vkCmdCopyBuffer)(copy, buffer.buffer, readBack.buffer, 1, &region);
    // The bytes are compared straight after this, so the flush has to wait until the queue has
    // finished the copy. The memory is host coherent, so no invalidation is needed after mapping.
    QCOMPARE(device->FlushCommandBuffer(copy, device->GetGraphicsQueue()), VK_SUCCESS);
    QCOMPARE(readBack.Map(), VK_SUCCESS);
    QCOMPARE(std::memcmp(readBack.mapped, data, sizeof data), 0);
    readBack.UnMap();
    buffer.Destroy();
    QVERIFY(!buffer.buffer && !buffer.device);
}

void TestVulkanResources::textureIsRemadeOnlyWhenItsShapeChanges()
{
    const auto device = VulkanContext::GetContext(0)->GetDevice();
    const VkImageUsageFlags usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    Texture texture;
    bool recreated = false;
    QCOMPARE(texture.CreateOrUpdateEmpty(64, 32, device, VK_FORMAT_R8G8B8A8_UNORM, usage, recreated), VK_SUCCESS);
    QVERIFY(recreated);
    QCOMPARE(texture.GetLayout(), VK_IMAGE_LAYOUT_UNDEFINED);
    QVERIFY(texture.descriptor.imageView && texture.descriptor.sampler);
    const VkImage first = texture.GetImage();

    QCOMPARE(texture.SetLayout(device->GetGraphicsQueue(), VK_IMAGE_LAYOUT_UNDEFINED,
                               VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL),
             VK_SUCCESS);
    QCOMPARE(texture.GetLayout(), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // Cleared first, so that false afterwards means the second call made nothing. The unchanged
    // image handle and layout confirm it.
    recreated = false;
    QCOMPARE(texture.CreateOrUpdateEmpty(64, 32, device, VK_FORMAT_R8G8B8A8_UNORM, usage, recreated), VK_SUCCESS);
    QVERIFY(!recreated);
    QCOMPARE(texture.GetImage(), first);
    QCOMPARE(texture.GetLayout(), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // One pixel more in width is enough for a new image. It starts undefined again, so a layout
    // set earlier has to be set anew.
    QCOMPARE(texture.CreateOrUpdateEmpty(65, 32, device, VK_FORMAT_R8G8B8A8_UNORM, usage, recreated), VK_SUCCESS);
    QVERIFY(recreated);
    QCOMPARE(texture.GetLayout(), VK_IMAGE_LAYOUT_UNDEFINED);
}

namespace {

PFN_vkVoidFunction FailImageCreation(VkDevice device, const char *name)
{
    // Only creation of the view fails; everything else gets the real function. The image and its
    // memory therefore exist when the error comes and have to be released. The unary plus turns
    // the lambda into a plain function pointer, which the cast needs.
    if (std::strcmp(name, "vkCreateImageView") == 0)
        return reinterpret_cast<PFN_vkVoidFunction>(+[](VkDevice, const VkImageViewCreateInfo *,
                                                        const VkAllocationCallbacks *, VkImageView *) {
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;
        });
    return vkGetDeviceProcAddr(device, name);
}

} // namespace

void TestVulkanResources::failedCreationLeavesNothingBehind()
{
    const auto device = VulkanContext::GetContext(0)->GetDevice();
    Texture texture;
    bool recreated = false;
    SetDeviceFunctionResolverForTesting(FailImageCreation);
    const VkResult result = texture.CreateOrUpdateEmpty(16, 16, device, VK_FORMAT_R8G8B8A8_UNORM,
                                                        VK_IMAGE_USAGE_SAMPLED_BIT, recreated);
    // The resolver is set for the whole process, so it is put back before the first check: a
    // failing QCOMPARE leaves the function at once.
    SetDeviceFunctionResolverForTesting(nullptr);
    QCOMPARE(result, VK_ERROR_OUT_OF_DEVICE_MEMORY);
    QVERIFY(!recreated);
    QVERIFY(!texture.GetImage());
    QVERIFY(!texture.descriptor.imageView);
    // The image and memory made before the failure are gone: the device's end would report them.
}

void TestVulkanResources::resetReplacesTheDeviceAndSignals()
{
    const auto context = VulkanContext::GetContext(0);
    const auto before = context->GetDevice();
    // The spy has to be connected before the reset, or it would miss the signal.
    QSignalSpy reset(context.get(), &VulkanContext::DeviceReset);
    context->ResetDevice();
    QCOMPARE(reset.count(), 1);
    const auto after = context->GetDevice();
    QVERIFY(after && after->IsValid());
    // The context stays the same object and only its device is exchanged, so code that caches the
    // device must fetch it again after the signal.
    QVERIFY(after != before);
    QVERIFY(before->IsValid()); // kept alive by whoever still holds it
}

QTEST_MAIN(TestVulkanResources)
#include "tst_vulkanresources.moc"
