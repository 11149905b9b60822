/*
 * Feeds known colours through the window's compositing shaders on a real device and compares what
 * comes out with values worked out on the CPU. One bench is built for the whole run, and each data
 * row changes only the contents of its settings and staging buffers before drawing again. A colour
 * goes from staging buffer to input texture, through the shader into a float target, and back into
 * the same staging buffer. The bench has to be gone before the Vulkan contexts are destroyed, and
 * validation errors are looked at last, so that those raised by the teardown count too.
 */
#include "VulkanTestSupport.h"

#include <Corvanta/Render/Buffer.h>
#include <Corvanta/Render/QuadPipeline.h>
#include <Corvanta/Render/RenderSettingsGui.h>
#include <Corvanta/Render/RenderUtils.h>
#include <Corvanta/Render/Texture.h>
#include <Corvanta/Render/VulkanTools.h>

#include <QVector4D>

#include <cmath>
#include <cstring>
#include <memory>

using namespace Corvanta::Render;

namespace {

// Reference curves, straight from their standards, to state expectations with.
double SrgbDecode(double v)
{
    // Linear segment near black, power curve above it: 0.5 decodes to about 0.214.
    return v < 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// Takes values above 1 as well, which the unclamped rows need: 10.0 encodes to about 2.70.
double SrgbEncode(double v)
{
    return v < 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}
// The two branches meet near 0.081, as 4.5 * 0.018 = 0.081; the rows on the inverse curve test
// either side of that point.
double Bt709Encode(double v)
{
    return v < 0.018 ? 4.5 * v : 1.099 * std::pow(v, 0.45) - 0.099;
}
// The argument is a fraction of 10000 nits, not of SDR white: 100 nits goes in as 0.01 and comes
// out at about 0.508.
double PqEncode(double nitsOver10000)
{
    const double m1 = 0.1593017578125, m2 = 78.84375, c1 = 0.8359375, c2 = 18.8515625, c3 = 18.6875;
    const double e = std::pow(nitsOver10000, m1);
    return std::pow((c1 + c2 * e) / (1 + c3 * e), m2);
}

QVector4D Grey(double value, float alpha = 1)
{
    const auto v = float(value);
    return QVector4D(v, v, v, alpha);
}

// Four 32-bit floats a texel, the layout of a QVector4D, so that rows are copied to and from the
// staging buffer with a plain memcpy. Both images use it, and the render pass and the target's
// view must name the same format.
constexpr VkFormat SampleFormat = VK_FORMAT_R32G32B32A32_SFLOAT;

// Draws the compositing shaders over a row of input texels into a float target of the same width and
// reads the result back, so that the colour maths is seen unclamped and unrounded.
class ShaderBench {
public:
    // vk is read from the member, as owner is already moved from by then; this relies on device
    // being declared before vk.
    explicit ShaderBench(std::shared_ptr<Device> owner) : device(std::move(owner)), vk(device->logicalDevice) {}
    // Destroying a null handle does nothing in Vulkan, so a bench whose Build stopped halfway can
    // be destroyed as well. The body runs before the members go, so the framebuffer and the view
    // are destroyed ahead of the target texture they refer to.
    ~ShaderBench()
    {
        for (VkShaderModule module : modules)
            CV_DEVICE_FUNCTION(vk, vkDestroyShaderModule)(vk, module, nullptr);
        CV_DEVICE_FUNCTION(vk, vkDestroyPipeline)(vk, pipeline, nullptr);
        CV_DEVICE_FUNCTION(vk, vkDestroyPipelineLayout)(vk, pipelineLayout, nullptr);
        for (VkDescriptorSetLayout layout : setLayouts)
            CV_DEVICE_FUNCTION(vk, vkDestroyDescriptorSetLayout)(vk, layout, nullptr);
        // The descriptor sets go with their pool and are not freed one by one.
        CV_DEVICE_FUNCTION(vk, vkDestroyDescriptorPool)(vk, pool, nullptr);
        CV_DEVICE_FUNCTION(vk, vkDestroyFramebuffer)(vk, framebuffer, nullptr);
        CV_DEVICE_FUNCTION(vk, vkDestroyImageView)(vk, targetView, nullptr);
        CV_DEVICE_FUNCTION(vk, vkDestroyRenderPass)(vk, renderPass, nullptr);
    }

    // Makes everything that stays the same between runs, for rows of this many texels. Call it
    // once and before Run: a second call would overwrite the handles without destroying the first
    // objects.
    bool Build(uint32_t texels)
    {
        width = texels;
        bool recreated = false;
        // The usages follow the path of the data: the input is copied into and then sampled, the
        // target is drawn to and then copied from.
        if (input.CreateOrUpdateEmpty(width, 1, device, SampleFormat,
                                      VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT, recreated)
                != VK_SUCCESS
            || target.CreateOrUpdateEmpty(width, 1, device, SampleFormat,
                                          VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT, recreated)
                != VK_SUCCESS)
            return false;
        // The corners of clip space as x, y pairs, in the zigzag order of a triangle strip, so
        // that the quad covers the whole target.
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        // Coherent memory lets the host write and read through a mapping without flushing or
        // invalidating ranges.
        const VkMemoryPropertyFlags hostMemory = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
        // The staging buffer serves both directions, hence both transfer usages. It holds one row
        // of 16-byte texels, so a bench one texel wide has 16 bytes.
        if (vertices.Create(device, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, hostMemory, sizeof quad, quad) != VK_SUCCESS
            || RenderUtils::CreateSettingsBuffer(device, settings, RenderSettingsType::Gui) != VK_SUCCESS
            || staging.Create(device, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, hostMemory,
                              width * sizeof(QVector4D))
                != VK_SUCCESS)
            return false;

        // Whatever the target held is dropped and cleared, so no run sees the result of the one
        // before. The pass leaves the image in the layout that the copy at the end of Run names.
        VkAttachmentDescription attachment{0, SampleFormat, VK_SAMPLE_COUNT_1_BIT, VK_ATTACHMENT_LOAD_OP_CLEAR,
                                           VK_ATTACHMENT_STORE_OP_STORE, VK_ATTACHMENT_LOAD_OP_DONT_CARE,
                                           VK_ATTACHMENT_STORE_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED,
                                           VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL};
        const VkAttachmentReference reference{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
        VkSubpassDescription subpass{};
        subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
        subpass.colorAttachmentCount = 1;
        subpass.pColorAttachments = &reference;
        VkRenderPassCreateInfo passInfo{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
        passInfo.attachmentCount = 1;
        passInfo.pAttachments = &attachment;
        passInfo.subpassCount = 1;
        passInfo.pSubpasses = &subpass;
        CV_DEVICE_FUNCTION(vk, vkCreateRenderPass)(vk, &passInfo, nullptr, &renderPass);
        targetView = target.descriptor.imageView;
        VkImageViewCreateInfo viewInfo{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        viewInfo.image = target.GetImage();
        viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
        viewInfo.format = SampleFormat;
        viewInfo.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        CV_DEVICE_FUNCTION(vk, vkCreateImageView)(vk, &viewInfo, nullptr, &targetView);
        VkFramebufferCreateInfo framebufferInfo{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
        framebufferInfo.renderPass = renderPass;
        framebufferInfo.attachmentCount = 1;
        framebufferInfo.pAttachments = &targetView;
        framebufferInfo.width = width;
        framebufferInfo.height = 1;
        framebufferInfo.layers = 1;
        CV_DEVICE_FUNCTION(vk, vkCreateFramebuffer)(vk, &framebufferInfo, nullptr, &framebuffer);

        // The same layout as the window's compositing pipeline: settings in set 0, the scene in set 1.
        const VkDescriptorType types[] = {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC,
                                          VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER};
        // The index is the set number, and the binding is 0 in both sets. The order of types
        // therefore decides the layouts here, the pool sizes and the descriptor writes below; they
        // must change together.
        for (int i = 0; i < 2; ++i) {
            VkDescriptorSetLayoutBinding binding{0, types[i], 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
            VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
            info.bindingCount = 1;
            info.pBindings = &binding;
            CV_DEVICE_FUNCTION(vk, vkCreateDescriptorSetLayout)(vk, &info, nullptr, &setLayouts[i]);
        }
        VkPipelineLayoutCreateInfo layoutInfo{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
        layoutInfo.setLayoutCount = 2;
        layoutInfo.pSetLayouts = setLayouts;
        CV_DEVICE_FUNCTION(vk, vkCreatePipelineLayout)(vk, &layoutInfo, nullptr, &pipelineLayout);
        const VkDescriptorPoolSize sizes[] = {{types[0], 1}, {types[1], 1}};
        VkDescriptorPoolCreateInfo poolInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
        poolInfo.maxSets = 2;
        poolInfo.poolSizeCount = 2;
        poolInfo.pPoolSizes = sizes;
        CV_DEVICE_FUNCTION(vk, vkCreateDescriptorPool)(vk, &poolInfo, nullptr, &pool);
        VkDescriptorSetAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
        allocateInfo.descriptorPool = pool;
        allocateInfo.descriptorSetCount = 2;
        allocateInfo.pSetLayouts = setLayouts;
        CV_DEVICE_FUNCTION(vk, vkAllocateDescriptorSets)(vk, &allocateInfo, sets);
        VkWriteDescriptorSet writes[2] = {{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}, {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}};
        for (int i = 0; i < 2; ++i) {
            writes[i].dstSet = sets[i];
            writes[i].descriptorCount = 1;
            writes[i].descriptorType = types[i];
        }
        // A dynamic uniform buffer: this gives the base, and Run adds its offset when it binds the
        // sets.
        writes[0].pBufferInfo = &settings.descriptor;
        writes[1].pImageInfo = &input.descriptor;
        // Written once: Run changes what the buffer and the texture hold, not which ones the sets
        // point to.
        CV_DEVICE_FUNCTION(vk, vkUpdateDescriptorSets)(vk, 2, writes, 0, nullptr);
        // Comes last because the pipeline needs both the render pass and the pipeline layout.
        return BuildPipeline();
    }

    // The shader's output for each input texel, with these source and target codes.
    std::vector<QVector4D> Run(const std::vector<QVector4D> &texels, uint32_t source, uint32_t targetCode)
    {
        // texels must have exactly width entries: more would run past the staging buffer, fewer
        // would leave old bytes in the rest of the row. Fields of the block other than the two
        // codes keep their defaults.
        RenderSettingsGui block;
        block.colorSpaceTransform.sourceColorSpace = source;
        block.colorSpaceTransform.targetColorSpace = targetCode;
        settings.Map();
        std::memcpy(settings.mapped, &block, sizeof block);
        settings.UnMap();
        staging.Map();
        std::memcpy(staging.mapped, texels.data(), texels.size() * sizeof(QVector4D));
        staging.UnMap();

        VkCommandBuffer commands = device->CreateCommandBuffer(VK_COMMAND_BUFFER_LEVEL_PRIMARY, true);
        // Undefined as the old layout discards the contents, so this works for a new texture and
        // for one the last run left in the shader-read layout.
        input.RecordSetLayout(commands, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
        // Row length and image height of 0 mean tightly packed. The same region describes the
        // upload and the read-back, as both images are width by 1.
        const VkBufferImageCopy region{0, 0, 0, {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1}, {0, 0, 0}, {width, 1, 1}};
        CV_DEVICE_FUNCTION(vk, vkCmdCopyBufferToImage)(commands, staging.buffer, input.GetImage(), VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                                     &region);
        input.RecordSetLayout(commands, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

        // All zeros, alpha included: a texel the quad missed would fail, since every row expects
        // an alpha above 0.
        VkClearValue clear{};
        VkRenderPassBeginInfo begin{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
        begin.renderPass = renderPass;
        begin.framebuffer = framebuffer;
        begin.renderArea.extent = {width, 1};
        begin.clearValueCount = 1;
        begin.pClearValues = &clear;
        CV_DEVICE_FUNCTION(vk, vkCmdBeginRenderPass)(commands, &begin, VK_SUBPASS_CONTENTS_INLINE);
        CV_DEVICE_FUNCTION(vk, vkCmdBindPipeline)(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
        // One offset has to be passed for the one dynamic descriptor in the two sets; 0 is the
        // start of the settings buffer.
        const uint32_t dynamicOffset = 0;
        CV_DEVICE_FUNCTION(vk, vkCmdBindDescriptorSets)(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipelineLayout, 0, 2, sets, 1,
                                      &dynamicOffset);
        const VkDeviceSize offset = 0;
        CV_DEVICE_FUNCTION(vk, vkCmdBindVertexBuffers)(commands, 0, 1, &vertices.buffer, &offset);
        // As wide as the input row, which gives one fragment for each texel.
        const VkViewport viewport{0, 0, float(width), 1, 0, 1};
        const VkRect2D scissor{{0, 0}, {width, 1}};
        CV_DEVICE_FUNCTION(vk, vkCmdSetViewport)(commands, 0, 1, &viewport);
        CV_DEVICE_FUNCTION(vk, vkCmdSetScissor)(commands, 0, 1, &scissor);
        CV_DEVICE_FUNCTION(vk, vkCmdDraw)(commands, 4, 1, 0, 0);
        CV_DEVICE_FUNCTION(vk, vkCmdEndRenderPass)(commands);
        CV_DEVICE_FUNCTION(vk, vkCmdCopyImageToBuffer)(commands, target.GetImage(), VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, staging.buffer, 1,
                                     &region);
        // The read below relies on the commands having finished when this returns: the copy
        // overwrites the uploaded texels in the staging buffer with the result.
        device->FlushCommandBuffer(commands, device->GetGraphicsQueue());

        std::vector<QVector4D> result(width);
        staging.Map();
        std::memcpy(result.data(), staging.mapped, width * sizeof(QVector4D));
        staging.UnMap();
        return result;
    }

private:
    // Loads both shaders from the Qt resources, so these must be built into the test. Returns
    // false if either is missing or the pipeline cannot be made.
    bool BuildPipeline()
    {
        QuadPipelineDescription description;
        description.device = vk;
        description.renderPass = renderPass;
        description.layout = pipelineLayout;
        const char *paths[] = {":/corvanta/gui/resources/shaders/GuiRender.vert.spv",
                               ":/corvanta/gui/resources/shaders/GuiRender.frag.spv"};
        VkPipelineShaderStageCreateInfo *stages[] = {&description.vertexStage, &description.fragmentStage};
        const VkShaderStageFlagBits flags[] = {VK_SHADER_STAGE_VERTEX_BIT, VK_SHADER_STAGE_FRAGMENT_BIT};
        for (int i = 0; i < 2; ++i) {
            *stages[i] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
            stages[i]->stage = flags[i];
            stages[i]->module = VulkanTools::LoadShaderModule(vk, paths[i]);
            stages[i]->pName = "main";
            if (!stages[i]->module)
                return false;
            // Kept as soon as it is loaded, so that the destructor frees the vertex module even
            // when the fragment one fails to load.
            modules.push_back(stages[i]->module);
        }
        // Not specialised: the codes come from the settings block, so every conversion is reachable.
        return CreateQuadPipeline(description, pipeline) == VK_SUCCESS;
    }

    // First of the members, so it is initialised before vk, which reads it, and released after the
    // textures and buffers.
    std::shared_ptr<Device> device;
    VkDevice vk;
    uint32_t width = 0;
    Texture input;
    Texture target;
    Buffer vertices;
    Buffer settings;
    Buffer staging;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    VkImageView targetView = VK_NULL_HANDLE;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    VkDescriptorSetLayout setLayouts[2] = {};
    VkPipelineLayout pipelineLayout = VK_NULL_HANDLE;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    VkDescriptorSet sets[2] = {};
    VkPipeline pipeline = VK_NULL_HANDLE;
    std::vector<VkShaderModule> modules;
};

} // namespace

class TestGuiRenderShader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void transformsColour_data();
    void transformsColour();

private:
    std::unique_ptr<VulkanTestSupport::ValidationErrors> validation;
    std::unique_ptr<ShaderBench> bench;
};

// Validation is switched on before a context is asked for, and the error collector exists before
// the test can be skipped, as cleanupTestCase uses it either way.
void TestGuiRenderShader::initTestCase()
{
    VulkanTestSupport::EnableValidation();
    validation = std::make_unique<VulkanTestSupport::ValidationErrors>();
    CV_SKIP_WITHOUT_VULKAN();
    bench = std::make_unique<ShaderBench>(VulkanContext::GetContext(0)->GetDevice());
    // One texel is enough, as each data row carries a single colour.
    QVERIFY(bench->Build(1));
}

void TestGuiRenderShader::cleanupTestCase()
{
    // The bench's destructor still calls functions of the device, so it runs before the contexts
    // are destroyed.
    bench.reset();
    VulkanContext::DestroyAllContexts();
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

// Source and target codes are numbered separately: PQ is 8 as a source but 6 as a target, HLG 7
// and 5. The columns are uint, so the codes need their u suffix to match the column type.
void TestGuiRenderShader::transformsColour_data()
{
    QTest::addColumn<uint>("source");
    QTest::addColumn<uint>("target");
    QTest::addColumn<QVector4D>("input");
    QTest::addColumn<QVector4D>("expected");
    // Three different channels, so that a swapped or shifted one shows.
    const QVector4D sample(0.2f, 0.4f, 0.6f, 1.0f);
    const QVector4D white(1, 1, 1, 1);
    const float pq100 = float(PqEncode(0.01));
    QTest::newRow("sRGB to sRGB: as sampled") << 0u << 0u << sample << sample;
    // Not the mirror of the sRGB to BT.709 row further down, which does expect a re-encoded value.
    QTest::newRow("BT.709 to sRGB: as sampled") << 1u << 0u << sample << sample;
    QTest::newRow("BT.709 to BT.709: as sampled") << 1u << 1u << sample << sample;
    QTest::newRow("source code 9: as sampled") << 9u << 0u << sample << sample;
    QTest::newRow("target code 7: as sampled") << 0u << 7u << sample << sample;
    QTest::newRow("sRGB white is 100 nits of PQ") << 0u << 6u << white << QVector4D(pq100, pq100, pq100, 1);
    // Linear 1.0 divided by 12 lies on the square-root part of the HLG curve: sqrt(3 / 12) = 0.5.
    QTest::newRow("sRGB white is a twelfth of HLG") << 0u << 5u << white << QVector4D(0.5f, 0.5f, 0.5f, 1);
    QTest::newRow("PQ 100 nits is SDR white") << 8u << 0u << QVector4D(pq100, pq100, pq100, 1) << white;
    // With SDR white at 100 nits, 1000 nits is linear 10.0. The float target can hold the encoded
    // 2.70, so a clamp in the shader would show as 1.
    const float over = float(SrgbEncode(10.0));
    QTest::newRow("PQ 1000 nits is not clamped") << 8u << 0u << Grey(PqEncode(0.1))
                                                 << QVector4D(over, over, over, 1);
    QTest::newRow("HLG 0.5 is linear 1.0") << 7u << 4u << QVector4D(0.5f, 0.5f, 0.5f, 1) << white;
    // Grey, so that the change of primaries leaves the level as it is.
    QTest::newRow("inverse BT.709 at 0.081") << 1u << 4u << Grey(0.081) << Grey(0.018);
    // Below 0.081 the inverse is a plain division: 0.0809 / 4.5 is about 0.01798.
    QTest::newRow("inverse BT.709 just below") << 1u << 4u << Grey(0.0809) << Grey(0.0809 / 4.5);
    QTest::newRow("inverse BT.709 of white") << 1u << 4u << white << white;
    // Decoded with one curve and encoded with the other: 0.5 becomes linear 0.214, then about
    // 0.450.
    const float grey = float(Bt709Encode(SrgbDecode(0.5)));
    QTest::newRow("sRGB to BT.709 re-encodes") << 0u << 1u << QVector4D(0.5f, 0.5f, 0.5f, 1)
                                               << QVector4D(grey, grey, grey, 1);
    // Pure red picks out the first column of the primaries matrix, whose three entries are then
    // sRGB-encoded, as Display P3 uses that curve.
    QTest::newRow("sRGB red to Display P3")
        << 0u << 2u << QVector4D(1, 0, 0, 1)
        << QVector4D(float(SrgbEncode(0.822462)), float(SrgbEncode(0.0331942)), float(SrgbEncode(0.0170826)), 1);
    // For white each output channel is the sum of its matrix row, encoded with gamma 2.6. The red
    // row sums to 1.093 and gives about 1.035, so this row too expects values above 1.
    const auto dci = [](double rowSum) { return float(std::pow(rowSum, 1 / 2.6)); };
    QTest::newRow("sRGB white to DCI-P3")
        << 0u << 3u << white
        << QVector4D(dci(0.898952 + 0.194049), dci(0.0318208 + 0.926803), dci(0.0196542 + 0.0832958 + 1.04759), 1);
    // Premultiplied: the colour is converted as sampled and alpha passes through.
    QTest::newRow("alpha passes, colour not divided")
        << 0u << 6u << QVector4D(0.5f, 0.5f, 0.5f, 0.5f)
        << Grey(PqEncode(SrgbDecode(0.5) * 0.01), 0.5f);
}

void TestGuiRenderShader::transformsColour()
{
    QFETCH(uint, source);
    QFETCH(uint, target);
    QFETCH(QVector4D, input);
    QFETCH(QVector4D, expected);
    const QVector4D actual = bench->Run({input}, source, target).front();
    for (int channel = 0; channel < 4; ++channel) {
        // The tolerance is 0.002 up to an expected value of 1 and grows with it beyond: 2.70 may
        // be off by about 0.0054. A NaN from the shader fails, as it compares false.
        QVERIFY2(std::abs(actual[channel] - expected[channel]) <= 2e-3f * std::max(1.0f, std::abs(expected[channel])),
                 qPrintable(QStringLiteral("channel %1: %2, expected %3")
                                .arg(channel).arg(actual[channel]).arg(expected[channel])));
    }
}

QTEST_MAIN(TestGuiRenderShader)
#include "tst_guirendershader.moc"
