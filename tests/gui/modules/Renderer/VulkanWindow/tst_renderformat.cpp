/*
 * Checks how a window's output format is agreed between its streams and what follows from a change
 * of it. Each stream's request goes into a shared list, from which the preferred bit depth, colour
 * and tone mapping are worked out anew; the output then decides whether the swap chain is outdated
 * and which tone mapping applies to the surface. Several tests read the log, since a change is
 * meant to be logged once and a repeat not at all. No window is shown: the state is set directly,
 * or through probes that expose it.
 */
#include "ProbeWindow.h"

#include "SettingsKeys.h"
#include "modules/Renderer/Frames/RenderFrameSource.h"
#include "modules/Renderer/VulkanWindow/RenderFormat.h"
#include "modules/Renderer/VulkanWindow/ToneMapping.h"
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Render/RenderUtils.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <LogCapture.h>

#include <QTest>

#include <memory>

using namespace Corvanta;
using Corvanta::Render::VideoFrameFormat;
using P = ColorSpacePrimaries;
using T = TransferCharacteristic;

// Lets the test tables carry these types as columns. The macro specialises a template of Qt's, so
// it has to stand outside any namespace.
Q_DECLARE_METATYPE(Corvanta::ColorSpacePrimaries)
Q_DECLARE_METATYPE(Corvanta::TransferCharacteristic)
Q_DECLARE_METATYPE(VkColorSpaceKHR)
Q_DECLARE_METATYPE(ToneMappingMode)

namespace {

// Matrix and range are fixed, so requests built here differ only in primaries, transfer and
// metadata.
VideoColorCharacteristics Color(P primaries, T transfer, std::optional<HDRMetadata> metadata = std::nullopt)
{
    return {primaries, transfer, LumaChromaMatrix::BT709, VideoRange::Legal, metadata};
}

// Only the maximum luminance varies: two calls with the same value compare equal, and two with
// different values stand for streams that disagree.
HDRMetadata Mastering(float maxLuminance)
{
    return {0.708f, 0.292f, 0.17f, 0.797f, 0.131f, 0.046f, 0.3127f, 0.329f, 0.005f, maxLuminance, 400, 1000};
}

// A ToneMapping whose state a test may set.
class ProbeToneMapping : public ToneMapping {
public:
    using ToneMapping::appliedHdrMetadata;
    using ToneMapping::mode;
};

} // namespace

class TestRenderFormat : public QObject {
    Q_OBJECT
private slots:
    void selectRenderFormat_data();
    void selectRenderFormat();
    void priorityStreamSetsTheOutput();
    void hdrMetadataNeedsAgreement();
    void toneMappingOnlyWhenEveryStreamAllows();
    void orderChangesAreLoggedOnce();
    void onlySurfaceRelevantChangesRecreateTheSwapChain();
    void toneMapping_data();
    void toneMapping();
    void newMetadataIsAppliedOnce();
    void sdrLuminanceIsStoredTruncated();
    void rebuildMarks();
};

void TestRenderFormat::selectRenderFormat_data()
{
    QTest::addColumn<P>("primaries");
    QTest::addColumn<T>("transfer");
    QTest::addColumn<P>("expectedPrimaries");
    QTest::addColumn<T>("expectedTransfer");
    // Down to the PQ row, the pair asked for is in the supported list and must come back
    // unchanged.
    QTest::newRow("sRGB is entry 1") << P::BT709 << T::SRGB << P::BT709 << T::SRGB;
    QTest::newRow("BT.709") << P::BT709 << T::BT709 << P::BT709 << T::BT709;
    QTest::newRow("Display P3") << P::SMPTE432 << T::SRGB << P::SMPTE432 << T::SRGB;
    QTest::newRow("BT.2020 SDR") << P::BT2020 << T::BT709 << P::BT2020 << T::BT709;
    QTest::newRow("BT.2020 12-bit") << P::BT2020 << T::BT2020_12 << P::BT2020 << T::BT2020_12;
    QTest::newRow("DCI-P3") << P::SMPTE431 << T::Gamma26 << P::SMPTE431 << T::Gamma26;
    QTest::newRow("P3 gamma 2.6") << P::SMPTE432 << T::Gamma26 << P::SMPTE432 << T::Gamma26;
    QTest::newRow("HLG") << P::BT2020 << T::HLG << P::BT2020 << T::HLG;
    QTest::newRow("PQ") << P::BT2020 << T::PQ << P::BT2020 << T::PQ;
    // Not in the list: an earlier entry that ranks at least as high in both is taken.
    QTest::newRow("BT.709 PQ") << P::BT709 << T::PQ << P::SMPTE432 << T::PQ;
    // Here the transfer is kept and the primaries give way, from P3 up to BT.2020, because the
    // pair itself is not in the list.
    QTest::newRow("P3 12-bit") << P::SMPTE432 << T::BT2020_12 << P::BT2020 << T::BT2020_12;
    QTest::newRow("unspecified") << P::Unspecified << T::Unspecified << P::BT709 << T::SRGB;
    // No entry reaches a linear transfer, so the fallback replaces both halves: the BT.2020
    // primaries are not kept either.
    QTest::newRow("beyond every entry") << P::BT2020 << T::Linear << P::BT709 << T::SRGB;
}

void TestRenderFormat::selectRenderFormat()
{
    QFETCH(P, primaries);
    QFETCH(T, transfer);
    QFETCH(P, expectedPrimaries);
    QFETCH(T, expectedTransfer);
    const VideoFrameFormat selected = WindowOutputFormat::SelectRenderFormat(Color(primaries, transfer));
    // The selection settles colour only and leaves the pixel format at 0.
    QCOMPARE(selected.format, 0u);
    QCOMPARE(selected.primaries, expectedPrimaries);
    QCOMPARE(selected.transfer, expectedTransfer);
    // Adding or removing a supported format must be matched here, and the new entry can change
    // which one the rows outside the list get.
    QCOMPARE(WindowOutputFormat::GetSupportedRenderFormats().size(), size_t(11));
}

void TestRenderFormat::priorityStreamSetsTheOutput()
{
    RenderFrameSource sdr, pq;
    std::vector<RenderFormatRequest> requests;
    // The fields are bit depth, colour, whether tone mapping is allowed, and priority. The other
    // stream leaves priority out, which counts as not having it.
    NegotiateRenderFormat(requests, &sdr, {8, Color(P::BT709, T::BT709), true, true});
    const auto preferred = NegotiateRenderFormat(requests, &pq, {10, Color(P::BT2020, T::PQ, Mastering(1000)), true});
    // Priority outweighs quality: the 8-bit BT.709 stream wins over the 10-bit PQ one.
    QCOMPARE(preferred.bitDepth, 8u);
    QCOMPARE(preferred.colorCharacteristics.transfer, T::BT709);
    QVERIFY(preferred.priority);

    // The item's next request gives its priority up.
    const auto after = NegotiateRenderFormat(requests, &sdr, {8, Color(P::BT709, T::BT709), true, false});
    // The second request of the same source replaces its first, so no priority is left and PQ
    // ranks higher.
    QCOMPARE(after.colorCharacteristics.transfer, T::PQ);
    // The SDR stream has no metadata either, yet it does not veto the PQ stream's, unlike the HLG
    // stream in hdrMetadataNeedsAgreement().
    QCOMPARE(after.colorCharacteristics.hdrMetadata, std::optional(Mastering(1000)));
}

void TestRenderFormat::hdrMetadataNeedsAgreement()
{
    RenderFrameSource a, b;
    std::vector<RenderFormatRequest> requests;
    NegotiateRenderFormat(requests, &a, {10, Color(P::BT2020, T::PQ, Mastering(1000)), true});
    auto preferred = NegotiateRenderFormat(requests, &b, {10, Color(P::BT2020, T::PQ, Mastering(4000)), true});
    QCOMPARE(preferred.colorCharacteristics.transfer, T::PQ);
    // With 1000 against 4000 nits, neither stream's metadata is picked; the output goes without,
    // though both agree on PQ.
    QVERIFY(!preferred.colorCharacteristics.hdrMetadata);

    // Once the second stream asks with equal metadata, the metadata is back: the result follows
    // the current requests, not earlier disagreements.
    preferred = NegotiateRenderFormat(requests, &b, {10, Color(P::BT2020, T::PQ, Mastering(1000)), true});
    QCOMPARE(preferred.colorCharacteristics.hdrMetadata, std::optional(Mastering(1000)));

    // An HLG stream without metadata disagrees with a PQ one that has some.
    preferred = NegotiateRenderFormat(requests, &b, {10, Color(P::BT2020, T::HLG), true});
    QVERIFY(!preferred.colorCharacteristics.hdrMetadata);
}

void TestRenderFormat::toneMappingOnlyWhenEveryStreamAllows()
{
    RenderFrameSource a, b;
    std::vector<RenderFormatRequest> requests;
    QVERIFY(NegotiateRenderFormat(requests, &a, {8, Color(P::BT709, T::BT709), true}).toneMappingEnabled);
    // One refusal turns tone mapping off for the whole window, and the same stream's consent in
    // its next request brings it back.
    QVERIFY(!NegotiateRenderFormat(requests, &b, {8, Color(P::BT709, T::BT709), false}).toneMappingEnabled);
    QVERIFY(NegotiateRenderFormat(requests, &b, {8, Color(P::BT709, T::BT709), true}).toneMappingEnabled);
}

void TestRenderFormat::orderChangesAreLoggedOnce()
{
    const char *line = "Render settings controller priority:";
    // Held by pointer so that this source can be destroyed while the request list still has its
    // entry.
    auto sdr = std::make_unique<RenderFrameSource>();
    RenderFrameSource pq;
    std::vector<RenderFormatRequest> requests;
    NegotiateRenderFormat(requests, sdr.get(), {8, Color(P::BT709, T::BT709), true});
    {
        // Each capture lives in a block of its own, so a line logged by an earlier request cannot
        // satisfy a later check.
        LogCapture log;
        NegotiateRenderFormat(requests, &pq, {10, Color(P::BT2020, T::PQ), true});
        // The list runs from the highest rank down: PQ goes before BT.709 although its stream
        // asked later.
        QVERIFY(log.Contains(4, "Render settings controller priority: [10-bit BT.2020 PQ (not controller)] "
                                "[8-bit BT.709 BT.709 (not controller)] "));
    }
    {
        LogCapture log;
        NegotiateRenderFormat(requests, &pq, {10, Color(P::BT2020, T::PQ), true});
        QVERIFY(!log.Contains(4, line));
    }
    sdr.reset();
    {
        LogCapture log;
        NegotiateRenderFormat(requests, &pq, {10, Color(P::BT2020, T::PQ), true});
        // The request itself is unchanged; the order is logged again because the destroyed source
        // has dropped out, which the size of the list confirms.
        QVERIFY(log.Contains(4, line));
        QCOMPARE(requests.size(), size_t(1));
    }
}

void TestRenderFormat::onlySurfaceRelevantChangesRecreateTheSwapChain()
{
    WindowOutputFormat output;
    RenderFrameSource controller;
    // Marks the swap chain as current, so that IsSwapChainOutdated() answers only for the requests
    // that follow.
    output.SwapChainMade();

    LogCapture matrixOnly;
    auto color = VideoColorCharacteristics::BT709();
    // The matrix is no part of a surface's format or colour space, so this change is logged and
    // stored but needs no new swap chain.
    color.matrix = LumaChromaMatrix::BT2020NCL;
    output.UpdateRenderFormatRequest(&controller, {8, color, true});
    QVERIFY(matrixOnly.Contains(4, "Preferred format: 8-bit primaries BT.709, transfer BT.709, matrix BT.2020 NCL"));
    QVERIFY(!output.IsSwapChainOutdated());
    QCOMPARE(output.GetColor(), color);

    // A transfer change asks for a new swap chain; a later matrix-only change must not take that back.
    output.UpdateRenderFormatRequest(&controller, {8, Color(P::BT709, T::SRGB), true});
    QVERIFY(output.IsSwapChainOutdated());
    auto sameTransfer = Color(P::BT709, T::SRGB);
    sameTransfer.matrix = LumaChromaMatrix::Identity;
    output.UpdateRenderFormatRequest(&controller, {8, sameTransfer, true});
    // The mark stays until SwapChainMade() is called. Deriving it from the last request alone
    // would lose the transfer change, and the window would go on with the old surface.
    QVERIFY(output.IsSwapChainOutdated());

    LogCapture toneMapping;
    // Only the tone mapping field differs from the request before.
    output.UpdateRenderFormatRequest(&controller, {8, sameTransfer, false});
    QVERIFY(toneMapping.Contains(4, "Disabling tone mapping"));
    QVERIFY(!output.IsToneMappingEnabled());
}

void TestRenderFormat::toneMapping_data()
{
    QTest::addColumn<VkColorSpaceKHR>("surface");
    QTest::addColumn<T>("transfer");
    QTest::addColumn<bool>("withMetadata");
    QTest::addColumn<bool>("toneMappingEnabled");
    // The mode is set beforehand, because the log line depends on the step from one mode to the
    // next and not on the new mode alone.
    QTest::addColumn<ToneMappingMode>("before");
    QTest::addColumn<ToneMappingMode>("after");
    QTest::addColumn<QString>("logged");
    const auto sdr = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    const auto hdr10 = VK_COLOR_SPACE_HDR10_ST2084_EXT;
    const auto hlgSurface = VK_COLOR_SPACE_HDR10_HLG_EXT;
    using M = ToneMappingMode;
    QTest::newRow("PQ with metadata") << hdr10 << T::PQ << true << true << M::Off << M::HDR10
                                      << "Applying HDR10 tone mapping";
    // HLG on an HDR10 surface is mapped even with tone mapping disabled and without metadata;
    // neither condition of the HDR10 mode applies to it.
    QTest::newRow("HLG on HDR10") << hdr10 << T::HLG << false << false << M::Off << M::HLG
                                  << "Applying HLG tone mapping";
    QTest::newRow("tone mapping off") << hdr10 << T::PQ << true << false << M::HDR10 << M::Off
                                      << "Disabling tone mapping";
    // The reason in brackets tells this apart from the row above, where the request itself turned
    // tone mapping off.
    QTest::newRow("PQ without metadata") << hdr10 << T::PQ << false << true << M::HDR10 << M::Off
                                         << "Disabling tone mapping (no HDR10 metadata)";
    QTest::newRow("SDR content") << hdr10 << T::BT709 << false << true << M::HLG << M::Off
                                 << "Disabling tone mapping (no HDR10 metadata)";
    QTest::newRow("left HDR10") << sdr << T::PQ << true << true << M::HDR10 << M::Off
                                << "Disabling tone mapping (not supported by current surface format)";
    // The surface takes HLG as it is, so no mapping starts and, with the mode unchanged, nothing
    // is logged.
    QTest::newRow("HLG surface") << hlgSurface << T::HLG << false << true << M::Off << M::Off << "";
    QTest::newRow("stays off") << sdr << T::PQ << true << true << M::Off << M::Off << "";
}

void TestRenderFormat::toneMapping()
{
    QFETCH(VkColorSpaceKHR, surface);
    QFETCH(T, transfer);
    QFETCH(bool, withMetadata);
    QFETCH(bool, toneMappingEnabled);
    QFETCH(ToneMappingMode, before);
    QFETCH(ToneMappingMode, after);
    QFETCH(QString, logged);
    ProbeToneMapping toneMapping;
    toneMapping.mode = before;
    // The old metadata has 500 nits and the output's has 1000, so a leftover cannot pass for the
    // new one, and the modes without metadata must be seen to drop it.
    toneMapping.appliedHdrMetadata = std::make_unique<HDRMetadata>(Mastering(500));
    const auto output = Color(P::BT2020, transfer, withMetadata ? std::optional(Mastering(1000)) : std::nullopt);
    int displayGiven = 0;

    LogCapture log;
    toneMapping.Apply(surface, output, toneMappingEnabled, [&](const VkHdrMetadataEXT &) { ++displayGiven; });
    QCOMPARE(toneMapping.GetMode(), after);
    // An empty text means the mode stays as it was, and then no line about tone mapping may appear
    // at all.
    if (!logged.isEmpty())
        QVERIFY2(log.Contains(4, logged.toStdString()), qPrintable(logged));
    else
        QVERIFY(!log.Contains(4, "tone mapping"));
    // Only the HDR10 road keeps metadata, the new one, which the display was given.
    const bool hdr10 = after == ToneMappingMode::HDR10;
    QCOMPARE(toneMapping.GetAppliedMetadata(), hdr10 ? std::optional(Mastering(1000)) : std::nullopt);
    QCOMPARE(displayGiven, hdr10 ? 1 : 0);
}

void TestRenderFormat::newMetadataIsAppliedOnce()
{
    WindowOutputFormat output;
    RenderFrameSource controller;
    output.UpdateRenderFormatRequest(&controller, {10, Color(P::BT2020, T::PQ, Mastering(1000)), true});
    // Both calls go through the same output, which remembers the metadata applied last; that
    // memory is what is tested, so the callback does nothing.
    const auto apply = [&] { output.ApplyToneMapping(VK_COLOR_SPACE_HDR10_ST2084_EXT, [](const VkHdrMetadataEXT &) {}); };
    const char *updated = "Applying updated HDR10 tone mapping metadata";
    {
        LogCapture log;
        apply();
        // The first metadata counts as updated too, as there was none before it.
        QVERIFY(log.Contains(4, updated));
    }
    {
        LogCapture log;
        apply();
        QVERIFY(!log.Contains(4, updated));
    }
    // From 1000 to 4000 nits the mode stays HDR10, so the update is logged without the line for a
    // mode change.
    output.UpdateRenderFormatRequest(&controller, {10, Color(P::BT2020, T::PQ, Mastering(4000)), true});
    LogCapture log;
    apply();
    QVERIFY(log.Contains(4, updated));
    QVERIFY(!log.Contains(4, "Applying HDR10 tone mapping")); // the mode did not change
}

void TestRenderFormat::sdrLuminanceIsStoredTruncated()
{
    WindowOutputFormat output;
    QCOMPARE(output.GetSDRLuminanceNits(), 100.0f);
    QCOMPARE(output.GetLuminanceScale(), 1.0f);
    QVERIFY(!output.IsToneMappingDisabled());
    output.SetSDRLuminanceNits(203.9f);
    QCOMPARE(output.GetSDRLuminanceNits(), 203.9f);
    // The output keeps 203.9, but the setting is an integer and drops the fraction: 203, not 204.
    // The default of -1 would show a setting that was not stored.
    QCOMPARE(Configuration::GetPropertyInt(Settings::SDRLuminanceNits, -1, ""), 203);
}

void TestRenderFormat::rebuildMarks()
{
    // The window is not shown and the marks are filled in by hand, so the document need not exist.
    ProbeWindow window(QUrl(QStringLiteral("qrc:/none.qml")));
    window.rebuildMarks.assign(3, false); // a swap chain of three images
    window.RequestCommandBufferRebuild(1);
    QCOMPARE(window.rebuildMarks, std::vector<bool>({false, true, false}));
    window.RequestCommandBufferRebuild(7); // beyond the swap chain: nothing
    QCOMPARE(window.rebuildMarks, std::vector<bool>({false, true, false}));
    // An index of -1 stands for every image, so the marks not yet set are set and the one already
    // set stays.
    window.RequestCommandBufferRebuild(-1);
    QCOMPARE(window.rebuildMarks, std::vector<bool>({true, true, true}));
}

// Unlike the tests of plain values, this one makes a window, which needs the application object
// that QTEST_MAIN creates.
QTEST_MAIN(TestRenderFormat)
#include "tst_renderformat.moc"
