/*
 * Checks how a Vulkan surface's format and colour space become a colour description, and how that
 * description becomes the numeric codes in the drawing settings, all without creating a device.
 * Further tests fix the ranking of gamuts and transfer curves, the bit depths read from formats,
 * and the log line for a failed result. The tests share no state, and each builds its own settings
 * block. Several expectations lean on one convention: code 0 means sRGB, so a zeroed block is
 * already a valid one.
 */
#include <Corvanta/Render/RenderSettingsGui.h>
#include <Corvanta/Render/RenderUtils.h>
#include <Corvanta/Render/VulkanTools.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <LogCapture.h>

#include <QTest>

using namespace Corvanta;
using namespace Corvanta::Render;

Q_DECLARE_METATYPE(VkColorSpaceKHR)
Q_DECLARE_METATYPE(VkFormat)
Q_DECLARE_METATYPE(Corvanta::ColorSpacePrimaries)
Q_DECLARE_METATYPE(Corvanta::TransferCharacteristic)

class TestRenderUtils : public QObject {
    Q_OBJECT
private slots:
    void surfaceColorSpaces_data();
    void surfaceColorSpaces();
    void ranksPreferWiderGamutAndRange();
    void guiSettingsChangeOnlyWhenTheOutputDoes();
    void formatDepths_data();
    void formatDepths();
    void resultCheckNamesTheFailure();
};

void TestRenderUtils::surfaceColorSpaces_data()
{
    QTest::addColumn<VkColorSpaceKHR>("colorSpace");
    QTest::addColumn<ColorSpacePrimaries>("primaries");
    QTest::addColumn<TransferCharacteristic>("transfer");
    QTest::addColumn<uint>("targetCode");
    using P = ColorSpacePrimaries;
    using T = TransferCharacteristic;
    QTest::newRow("sRGB") << VK_COLOR_SPACE_SRGB_NONLINEAR_KHR << P::BT709 << T::SRGB << 0u;
    QTest::newRow("BT.709") << VK_COLOR_SPACE_BT709_NONLINEAR_EXT << P::BT709 << T::BT709 << 1u;
    QTest::newRow("Display P3") << VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT << P::SMPTE432 << T::SRGB << 2u;
    QTest::newRow("DCI-P3") << VK_COLOR_SPACE_DCI_P3_NONLINEAR_EXT << P::SMPTE431 << T::Gamma26 << 3u;
    QTest::newRow("BT.2020 linear") << VK_COLOR_SPACE_BT2020_LINEAR_EXT << P::BT2020 << T::Linear << 4u;
    QTest::newRow("HLG") << VK_COLOR_SPACE_HDR10_HLG_EXT << P::BT2020 << T::HLG << 5u;
    QTest::newRow("HDR10") << VK_COLOR_SPACE_HDR10_ST2084_EXT << P::BT2020 << T::PQ << 6u;
    // An unrecognised colour space is described as Unspecified but gets target code 0, the same as
    // sRGB, so it is drawn as sRGB.
    QTest::newRow("unknown") << VK_COLOR_SPACE_PASS_THROUGH_EXT << P::Unspecified << T::Unspecified << 0u;
}

void TestRenderUtils::surfaceColorSpaces()
{
    QFETCH(VkColorSpaceKHR, colorSpace);
    QFETCH(ColorSpacePrimaries, primaries);
    QFETCH(TransferCharacteristic, transfer);
    QFETCH(uint, targetCode);
    // The pixel format is the same in all rows, so the colour space alone accounts for the
    // differences, and the format itself must come through unchanged.
    const VkSurfaceFormatKHR surface{VK_FORMAT_A2B10G10R10_UNORM_PACK32, colorSpace};

    const VideoFrameFormat format = RenderUtils::GetVideoFrameFormat(surface, false);
    QCOMPARE(format.format, uint32_t(VK_FORMAT_A2B10G10R10_UNORM_PACK32));
    QCOMPARE(format.primaries, primaries);
    QCOMPARE(format.transfer, transfer);

    const VideoColorCharacteristics output = RenderUtils::GetColorCharacteristicsForFormat(surface);
    QCOMPARE(output.primaries, primaries);
    QCOMPARE(output.transfer, transfer);
    QCOMPARE(output.range, VideoRange::Full);

    RenderSettingsGui block;
    bool changed = false;
    // Forced, so the block is also written in rows with target code 0, where a zeroed block would
    // otherwise count as up to date.
    RenderUtils::UpdateRenderSettings(block, changed, true, output);
    QCOMPARE(block.colorSpaceTransform.sourceColorSpace, 0u);
    QCOMPARE(block.colorSpaceTransform.targetColorSpace, targetCode);
}

void TestRenderUtils::ranksPreferWiderGamutAndRange()
{
    using P = ColorSpacePrimaries;
    using T = TransferCharacteristic;
    // The argument's type picks the overload, so primaries are ranked among primaries and
    // transfers among transfers; the two scales are never compared.
    const auto rank = [](auto value) { return RenderUtils::GetRenderPriority(value); };
    QVERIFY(rank(P::Unspecified) < rank(P::BT709));
    QVERIFY(rank(P::BT709) < rank(P::SMPTE431));
    QVERIFY(rank(P::SMPTE431) < rank(P::SMPTE432));
    QVERIFY(rank(P::SMPTE432) < rank(P::BT2020));
    QVERIFY(rank(T::Unspecified) < rank(T::SRGB));
    QVERIFY(rank(T::SRGB) < rank(T::BT709));
    QVERIFY(rank(T::BT709) < rank(T::BT2020_10));
    // No check orders BT2020_10 against BT2020_12, so this test allows them to rank alike.
    QVERIFY(rank(T::BT2020_12) < rank(T::Gamma26));
    QVERIFY(rank(T::Gamma26) < rank(T::HLG));
    QVERIFY(rank(T::HLG) < rank(T::PQ));
}

void TestRenderUtils::guiSettingsChangeOnlyWhenTheOutputDoes()
{
    RenderSettingsGui block;
    bool changed = false;
    const auto sdr = RenderUtils::GetColorCharacteristicsForFormat({VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR});
    const auto hdr = RenderUtils::GetColorCharacteristicsForFormat({VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_HDR10_ST2084_EXT});

    RenderUtils::UpdateRenderSettings(block, changed, false, sdr);
    QVERIFY(!changed); // the zeroed block already says sRGB to sRGB
    // The same output again, but forced: the change is reported although the values stay the same.
    RenderUtils::UpdateRenderSettings(block, changed, true, sdr);
    QVERIFY(changed);
    // Cleared by hand before each further call, so a true left from the last one cannot pass for a
    // new change.
    changed = false;
    RenderUtils::UpdateRenderSettings(block, changed, false, hdr);
    QVERIFY(changed);
    QCOMPARE(block.colorSpaceTransform.targetColorSpace, 6u);
    changed = false;
    RenderUtils::UpdateRenderSettings(block, changed, false, hdr);
    // The target is already 6 from the previous call, so the same HDR output is no news.
    QVERIFY(!changed);
}

void TestRenderUtils::formatDepths_data()
{
    QTest::addColumn<VkFormat>("format");
    QTest::addColumn<bool>("normalized");
    QTest::addColumn<uint>("depth");
    QTest::addColumn<uint>("depthWithAlpha");
    QTest::newRow("BGRA8") << VK_FORMAT_B8G8R8A8_UNORM << true << 8u << 8u;
    QTest::newRow("BGRA8 sRGB") << VK_FORMAT_B8G8R8A8_SRGB << false << 8u << 8u;
    // The depth is that of the smallest channel looked at: 10 for the colours, 2 once alpha is
    // included.
    QTest::newRow("A2B10G10R10") << VK_FORMAT_A2B10G10R10_UNORM_PACK32 << true << 10u << 2u;
    QTest::newRow("RGBA16 float") << VK_FORMAT_R16G16B16A16_SFLOAT << false << 16u << 16u;
    // Green has 6 bits, but red and blue have 5, and the smallest wins. Having no alpha channel
    // must not pull the second depth down to 0.
    QTest::newRow("R5G6B5") << VK_FORMAT_R5G6B5_UNORM_PACK16 << true << 5u << 5u;
    QTest::newRow("undefined") << VK_FORMAT_UNDEFINED << false << 0u << 0u;
}

void TestRenderUtils::formatDepths()
{
    QFETCH(VkFormat, format);
    QFETCH(bool, normalized);
    QFETCH(uint, depth);
    QFETCH(uint, depthWithAlpha);
    QCOMPARE(VulkanTools::FormatIsNormalized(format), normalized);
    QCOMPARE(VulkanTools::GetFormatBitDepth(format, false), depth);
    QCOMPARE(VulkanTools::GetFormatBitDepth(format, true), depthWithAlpha);
}

void TestRenderUtils::resultCheckNamesTheFailure()
{
    LogCapture log;
    QCOMPARE(VulkanTools::CheckResult(VK_SUCCESS, "a.cpp", 1, "void Foo::Bar()"), VK_SUCCESS);
    // The result is handed back unchanged, so a call can be wrapped in the check. The log line
    // keeps only "Window::Present" from the full signature, without return type, arguments or
    // const.
    QCOMPARE(VulkanTools::CheckResult(VK_ERROR_DEVICE_LOST, "src/x/Window.cpp", 42, "bool Window::Present(int) const"),
             VK_ERROR_DEVICE_LOST);
    QVERIFY(log.Contains(1, "Fatal: VkResult is VK_ERROR_DEVICE_LOST in src/x/Window.cpp at line 42 in function "
                            "Window::Present"));
    QVERIFY(!log.Contains(1, "a.cpp"));
    QCOMPARE(VulkanTools::QualifiedFunctionName("Foo::Foo(int)"), std::string("Foo::Foo"));
    // For a lambda the enclosing function is named, and a return type of several words is dropped
    // as well.
    QCOMPARE(VulkanTools::QualifiedFunctionName("const char* Foo::Name()::<lambda()>"), std::string("Foo::Name"));
}

QTEST_GUILESS_MAIN(TestRenderUtils)
#include "tst_renderutils.moc"
