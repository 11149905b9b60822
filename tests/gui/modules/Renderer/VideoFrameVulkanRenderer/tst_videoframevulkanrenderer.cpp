// What the renderer draws where: fitting, filling, stretching, disabled video, and its rates.
#include "VideoSurfaceWindow.h"

#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"

#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/Render/VulkanContext.h>
#include <Corvanta/TestPatternSource.h>

#include <Corvanta/Render/DeviceFunction.h>
#include <LogCapture.h>

#include <QQuickWindow>
#include <QSignalSpy>

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace Corvanta;

namespace {

std::shared_ptr<VideoFrameBuffer> White(int width, int height)
{
    auto frame = RGBFrameBuffer::Create(width, height);
    std::fill_n(frame->GetData(), size_t(width) * height * 4, 255);
    frame->SetColorCharacteristics({ColorSpacePrimaries::BT709, TransferCharacteristic::SRGB,
                                    LumaChromaMatrix::Identity, VideoRange::Full, std::nullopt});
    return frame;
}

// Fails the next descriptor-pool creation once; everything else goes to the driver.
std::atomic<bool> failNextDescriptorPool = false;

VkResult VKAPI_CALL FailedDescriptorPool(VkDevice, const VkDescriptorPoolCreateInfo *, const VkAllocationCallbacks *,
                                         VkDescriptorPool *)
{
    return VK_ERROR_OUT_OF_DEVICE_MEMORY;
}

PFN_vkVoidFunction FailDescriptorPoolOnce(VkDevice device, const char *name)
{
    bool armed = true;
    if (std::strcmp(name, "vkCreateDescriptorPool") == 0 && failNextDescriptorPool.compare_exchange_strong(armed, false))
        return reinterpret_cast<PFN_vkVoidFunction>(&FailedDescriptorPool);
    return vkGetDeviceProcAddr(device, name);
}

// A flat grey 8-bit 4:2:0 picture of limited-range luma `luma`: one the window's tiles can show.
std::shared_ptr<VideoFrameBuffer> Grey(uint8_t luma)
{
    auto frame = YUV8FrameBuffer::Create(64, 32, PixelFormat::YUV420P8);
    std::fill_n(frame->GetDataY(), size_t(frame->GetStrideY()) * 32, luma);
    std::fill_n(frame->GetDataU(), size_t(frame->GetStrideU()) * 16, 128);
    std::fill_n(frame->GetDataV(), size_t(frame->GetStrideV()) * 16, 128);
    frame->SetColorCharacteristics({ColorSpacePrimaries::BT709, TransferCharacteristic::BT709, LumaChromaMatrix::BT709,
                                    VideoRange::Legal, std::nullopt});
    return frame;
}

// The two tiles' window, both stretching their pictures, the right one attached after the left: its
// draws are recorded after the left one's. Null where the window did not come up.
VideoFrameController *ShowTwoTiles(VideoSurfaceWindow &tiles, int slot)
{
    if (!tiles.Show(QStringLiteral("TwoTiles.qml"), slot) || !tiles.video)
        return nullptr;
    auto *right = tiles.window->GetRootItem().lock()->findChild<VideoFrameController *>("right");
    if (!right)
        return nullptr;
    right->AttachToWindow(tiles.window.get(), false);
    tiles.video->SetVideoScaleMode(2);
    right->SetVideoScaleMode(2);
    return right;
}

// The same picture as one of an HDR stream.
std::shared_ptr<VideoFrameBuffer> AsPQ(std::shared_ptr<VideoFrameBuffer> frame)
{
    frame->SetColorCharacteristics({ColorSpacePrimaries::BT2020, TransferCharacteristic::PQ,
                                    LumaChromaMatrix::BT2020NCL, VideoRange::Legal, std::nullopt});
    return frame;
}

const QColor WhitePixel(255, 255, 255);
const QColor BlackPixel(0, 0, 0);

} // namespace

class TestVideoFrameVulkanRenderer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void fitsFillsOrStretches_data();
    void fitsFillsOrStretches();
    void disabledVideoIsBlack();
    void rebuildsOnlyWhenTheKindChanges();
    void measuresRendersAndShownFrames();
    void copiesEachPictureOnce();
    void hiddenItemCopiesNothing();
    void stillPictureIsCopiedAgainWhenItsTargetGrows();
    void frameMaskOpensTheSceneOverItsItem();
    void failedCreationIsLoggedAndRebuilt();
    void newPictureRedrawsItsTileAlone();
    void tiledPictureGetsItsPlanesWhenDrawn();
    void priorityTileSetsTheWindowsOutput_data();
    void priorityTileSetsTheWindowsOutput();

private:
    VideoSurfaceWindow surface;
    std::unique_ptr<VulkanTestSupport::ValidationErrors> validation;
};

void TestVideoFrameVulkanRenderer::initTestCase()
{
    VulkanTestSupport::EnableValidation();
    validation = std::make_unique<VulkanTestSupport::ValidationErrors>();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
    CV_SKIP_WITHOUT_VULKAN();
    QVERIFY(surface.Show(QStringLiteral("VideoSurface.qml"), 1));
    QVERIFY(surface.video);
}

void TestVideoFrameVulkanRenderer::cleanup()
{
    surface.video->SetVideoEnabled(true);
    surface.video->setSize(QSizeF(VideoSurfaceWindow::Width, VideoSurfaceWindow::Height));
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

void TestVideoFrameVulkanRenderer::cleanupTestCase()
{
    surface.window.reset();
    Render::VulkanContext::DestroyAllContexts();
}

void TestVideoFrameVulkanRenderer::fitsFillsOrStretches_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("edge");
    // A 16:9 picture in a 2:1 item: fitted it leaves black bars left and right.
    QTest::newRow("fit") << 0 << BlackPixel;
    QTest::newRow("fill") << 1 << WhitePixel;
    QTest::newRow("stretch") << 2 << WhitePixel;
}

void TestVideoFrameVulkanRenderer::fitsFillsOrStretches()
{
    QFETCH(int, mode);
    QFETCH(QColor, edge);
    surface.video->SetVideoScaleMode(mode);
    surface.Show(White(160, 90));
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, {{QPoint(4, 80), edge}, {QPoint(160, 80), WhitePixel}},
                                              &seen),
             qPrintable(seen));
}

void TestVideoFrameVulkanRenderer::disabledVideoIsBlack()
{
    surface.video->SetVideoScaleMode(2);
    surface.video->SetVideoEnabled(false);
    QTRY_VERIFY(surface.video->GetRenderer());
    surface.Show(White(64, 32));
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, {{QPoint(160, 80), BlackPixel}}, &seen), qPrintable(seen));
    surface.video->SetVideoEnabled(true);
    surface.Show(White(64, 32));
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, {{QPoint(160, 80), WhitePixel}}, &seen), qPrintable(seen));
}

void TestVideoFrameVulkanRenderer::rebuildsOnlyWhenTheKindChanges()
{
    surface.video->SetVideoScaleMode(2);
    TestPatternSettings settings;
    settings.width = 64;
    settings.height = 36;
    settings.pixelFormat = PixelFormat::YUV420P8;
    TestPatternSource eightBit(settings);
    settings.pixelFormat = PixelFormat::YUV420P10;
    TestPatternSource tenBit(settings);
    const auto renderer = surface.video->GetRenderer();
    QVERIFY(renderer);

    surface.Show(eightBit.MakeFrame(1));
    QTRY_COMPARE(renderer->GetSettingsType(), Render::RenderSettingsType::YUV8);
    surface.Show(tenBit.MakeFrame(2));
    QTRY_COMPARE(renderer->GetSettingsType(), Render::RenderSettingsType::YUV16);
    // The pattern's frame-number box at the right edge is black (its left margin, at (53, 18) of the
    // stretched picture), the first bar 75 % grey.
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, {{QPoint(265, 80), BlackPixel}, {QPoint(20, 100), QColor(191, 191, 191)}},
                                              &seen),
             qPrintable(seen));
}

void TestVideoFrameVulkanRenderer::measuresRendersAndShownFrames()
{
    QSignalSpy displaySpy(surface.video, &VideoFrameController::DisplayFrameRateChanged);
    for (int i = 0; i < 10; ++i) {
        surface.Show(White(64, 32));
        QTest::qWait(30);
    }
    QTRY_VERIFY(surface.video->GetRenderFigures().displayFrameRate.rate > 0);
    // Both are measured; their rates are not compared: each divides its count by its own span, and a
    // render pass that came long before the pictures (a loaded machine) stretches the render span alone.
    QVERIFY(surface.video->GetRenderFigures().renderPassRate.rate > 0);
    QCOMPARE(surface.video->GetRenderFigures().largestTargetWidth, VideoSurfaceWindow::Width);
    // Read from the renderer when asked; announced at the scene's next synchronisation.
    surface.video->HandleRenderFrameChanged();
    QVERIFY(displaySpy.count() > 0);
}

// However many swap-chain images show a picture, its bytes are copied on the host once.
void TestVideoFrameVulkanRenderer::copiesEachPictureOnce()
{
    surface.video->SetVideoScaleMode(2);
    const auto renderer = surface.video->GetRenderer();
    QVERIFY(renderer);
    QVERIFY(surface.ShowAndWaitUntilPresented(White(64, 32)));
    const auto before = renderer->GetUploadCosts();
    for (int i = 0; i < 3; ++i)
        QVERIFY(surface.ShowAndWaitUntilPresented(White(64, 32)));
    const auto after = renderer->GetUploadCosts();
    QCOMPARE(after.pictures - before.pictures, 3);
    QCOMPARE(after.copies - before.copies, 3);
    QCOMPARE(after.bytes - before.bytes, 3 * 64 * 32 * 4);
}

// A hidden item's pictures are neither copied nor drawn; shown again, it draws the latest one.
void TestVideoFrameVulkanRenderer::hiddenItemCopiesNothing()
{
    surface.video->SetVideoScaleMode(2);
    const auto renderer = surface.video->GetRenderer();
    QVERIFY(renderer);
    QVERIFY(surface.ShowAndWaitUntilPresented(White(64, 32)));
    surface.video->setVisible(false);
    auto black = White(64, 32);
    std::fill_n(std::static_pointer_cast<RGBFrameBuffer>(black)->GetData(), 64 * 32 * 4, 0);
    const auto before = renderer->GetUploadCosts();
    QVERIFY(surface.ShowAndWaitUntilPresented(black));
    QVERIFY(surface.ShowAndWaitUntilPresented(White(64, 32)));
    QCOMPARE(renderer->GetUploadCosts().copies, before.copies);
    QVERIFY(renderer->GetUploadCosts().hiddenSkips > before.hiddenSkips);
    surface.video->setVisible(true);
    QTRY_COMPARE(renderer->GetUploadCosts().copies, before.copies + 1);
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, {{QPoint(160, 80), WhitePixel}}, &seen), qPrintable(seen));
}

// A picture twice its target's size is copied halved, each pixel the average of a 2x2 block; the same
// picture, with no new one, in a target that grew to its size is copied again whole, so that a paused
// stream made large does not stay blurred.
void TestVideoFrameVulkanRenderer::stillPictureIsCopiedAgainWhenItsTargetGrows()
{
    surface.video->SetVideoScaleMode(2);
    const auto renderer = surface.video->GetRenderer();
    QVERIFY(renderer);
    constexpr int Width = VideoSurfaceWindow::Width, Height = VideoSurfaceWindow::Height;
    // Columns one pixel wide, black and white.
    auto stripes = std::static_pointer_cast<RGBFrameBuffer>(White(Width, Height));
    for (int row = 0; row < Height; ++row)
        for (int x = 0; x < Width; x += 2)
            std::fill_n(stripes->GetData() + row * stripes->GetStride() + x * 4, 3, 0);
    surface.video->setSize(QSizeF(Width / 2, Height / 2));
    const auto before = renderer->GetUploadCosts();
    QVERIFY(surface.ShowAndWaitUntilPresented(stripes));
    const auto small = renderer->GetUploadCosts();
    QCOMPARE(small.copies - before.copies, 1);
    QCOMPARE(small.bytes - before.bytes, (Width / 2) * (Height / 2) * 4);
    QCOMPARE(small.readBytes - before.readBytes, Width * Height * 4);
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, {{QPoint(40, 40), QColor(128, 128, 128)}}, &seen),
             qPrintable(seen));

    surface.video->setSize(QSizeF(Width, Height));
    QTRY_VERIFY_WITH_TIMEOUT((surface.window->RequestFrame(), renderer->GetUploadCosts().copies > small.copies), 10000);
    const auto grown = renderer->GetUploadCosts();
    QCOMPARE(grown.pictures, small.pictures);
    QCOMPARE(grown.copies - small.copies, 1);
    QCOMPARE(grown.bytes - small.bytes, Width * Height * 4);
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, {{QPoint(100, 80), BlackPixel}, {QPoint(101, 80), WhitePixel}},
                                              &seen),
             qPrintable(seen));
}

void TestVideoFrameVulkanRenderer::frameMaskOpensTheSceneOverItsItem()
{
    VideoSurfaceWindow masked;
    QVERIFY(masked.Show(QStringLiteral("FrameMask.qml"), 2));
    const QColor video(0, 255, 0);
    VulkanTestSupport::ConnectVideoLayer(*masked.window, video);
    masked.window->RequestCommandBufferRebuild(-1);
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*masked.window, {{QPoint(80, 80), video}, {QPoint(240, 80), QColor(255, 0, 0)},
                                                               {QPoint(158, 2), video}, {QPoint(162, 2), QColor(255, 0, 0)}},
                                              &seen),
             qPrintable(seen));
}

// A pool that cannot be made leaves the picture undrawn, not the window broken; the next rebuild
// draws again.
void TestVideoFrameVulkanRenderer::failedCreationIsLoggedAndRebuilt()
{
    LogCapture log;
    surface.video->SetVideoScaleMode(2);
    TestPatternSettings settings;
    settings.width = 64;
    settings.height = 36;
    settings.pixelFormat = PixelFormat::YUV444P8;
    TestPatternSource pattern(settings);
    const auto renderer = surface.video->GetRenderer();
    // Settle the window's output first, so that the only pool made next is the renderer's.
    surface.Show(pattern.MakeFrame(1));
    QTRY_COMPARE(renderer->GetSettingsType(), Render::RenderSettingsType::YUV8);
    QTest::qWait(200);

    Render::SetDeviceFunctionResolverForTesting(&FailDescriptorPoolOnce);
    failNextDescriptorPool = true;
    // Described like the pattern, so that the window's output stays as it is.
    auto white = White(64, 32);
    white->SetColorCharacteristics(pattern.GetSettings().colorCharacteristics);
    surface.Show(white);
    QTRY_COMPARE(renderer->GetSettingsType(), Render::RenderSettingsType::RGB8);
    QTRY_VERIFY(log.Contains(Logger::Error, "in function VideoFrameVulkanRenderer::CreateDescriptorPool"));
    QVERIFY(log.Contains(Logger::Error, "Fatal: VkResult is VK_ERROR_OUT_OF_DEVICE_MEMORY"));
    QTest::qWait(200);
    Render::SetDeviceFunctionResolverForTesting(nullptr);

    surface.Show(pattern.MakeFrame(2));
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, {{QPoint(20, 100), QColor(191, 191, 191)}}, &seen),
             qPrintable(seen));
}

// A tile's new picture redraws that tile and keeps the rest of the frame; every swap-chain image,
// whichever order they come back in, catches up with the changes it missed.
void TestVideoFrameVulkanRenderer::newPictureRedrawsItsTileAlone()
{
    VideoSurfaceWindow tiles;
    auto *right = ShowTwoTiles(tiles, 3);
    QVERIFY(right);
    int64_t rightNumber = 0;
    const auto showRight = [&](const std::shared_ptr<VideoFrameBuffer> &frame) {
        frame->SetFrameNumber(++rightNumber);
        right->SetFrame(frame);
    };
    const auto black = [] {
        auto frame = White(64, 32);
        std::fill_n(std::static_pointer_cast<RGBFrameBuffer>(frame)->GetData(), 64 * 32 * 4, 0);
        return frame;
    };
    // The areas each frame's layers are recorded for; connected first, as a layer that comes has
    // everything drawn again.
    QList<QRect> drawnAreas;
    bool wholeFrame = false;
    const auto record = [&](uint32_t, VkCommandBuffer *, int zOrder) {
        if (zOrder != 0)
            return;
        const auto &areas = tiles.window->GetFrameAreas().GetDamageAreas();
        wholeFrame = wholeFrame || areas.empty();
        for (const VkRect2D &area : areas)
            drawnAreas << QRect(area.offset.x, area.offset.y, int(area.extent.width), int(area.extent.height));
    };
    connect(tiles.window.get(), &VulkanWindow::OnRenderPassRecording, this, record);
    showRight(White(64, 32));
    QVERIFY(tiles.ShowAndWaitUntilPresented(White(64, 32)));
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window,
                                              {{QPoint(80, 80), WhitePixel}, {QPoint(240, 80), WhitePixel}}, &seen),
             qPrintable(seen));

    const QRect leftTile(QPoint(0, 0), QSize(160, 160) * tiles.window->devicePixelRatio());
    const QRect rightTile(QPoint(leftTile.width(), 0), leftTile.size());
    for (int round = 0; round < 3; ++round) {
        const bool lit = round % 2 == 1;
        drawnAreas.clear();
        wholeFrame = false;
        QVERIFY(tiles.ShowAndWaitUntilPresented(lit ? White(64, 32) : black()));
        QVERIFY(!wholeFrame);
        QVERIFY(!drawnAreas.isEmpty());
        for (const QRect &area : drawnAreas)
            QVERIFY2(leftTile.contains(area), qPrintable(QStringLiteral("left tile redraws %1,%2 %3x%4")
                                                             .arg(area.x()).arg(area.y()).arg(area.width())
                                                             .arg(area.height())));
        QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window, {{QPoint(80, 80), lit ? WhitePixel : BlackPixel},
                                                                  {QPoint(240, 80), WhitePixel}},
                                                  &seen),
                 qPrintable(seen));
    }

    // Then the right one: the image that showed the left tile's last change keeps it.
    drawnAreas.clear();
    wholeFrame = false;
    showRight(black());
    QVERIFY(tiles.WaitUntilPresented(right, rightNumber));
    QVERIFY(!wholeFrame);
    QVERIFY(!drawnAreas.isEmpty());
    QVERIFY(std::any_of(drawnAreas.begin(), drawnAreas.end(),
                        [&](const QRect &area) { return rightTile.contains(area); }));
    QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window,
                                              {{QPoint(80, 80), BlackPixel}, {QPoint(240, 80), BlackPixel}}, &seen),
             qPrintable(seen));

    // The scene tells nothing of where it changed: it is drawn whole, over both tiles.
    wholeFrame = false;
    tiles.window->GetRootItem().lock()->findChild<QQuickItem *>("marker")->setVisible(true);
    const QColor red(255, 0, 0);
    QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window,
                                              {{QPoint(155, 75), red}, {QPoint(165, 85), red},
                                               {QPoint(80, 80), BlackPixel}, {QPoint(240, 80), BlackPixel}},
                                              &seen),
             qPrintable(seen));
    QVERIFY(wholeFrame);
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

// On a device that rasterises in software, a picture whose tiles make every target is not copied into its
// planes; a target that must be drawn has them made from the picture it shows, a still one included, and
// a new picture there is drawn from fresh planes, never from the last ones.
void TestVideoFrameVulkanRenderer::tiledPictureGetsItsPlanesWhenDrawn()
{
    VideoSurfaceWindow tiles;
    auto *right = ShowTwoTiles(tiles, 4);
    QVERIFY(right);
    const auto renderer = right->GetRenderer();
    QVERIFY(renderer);
    const bool software = tiles.window->GetDevice()->properties.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU;
    int64_t rightNumber = 0;
    const auto showRight = [&](const std::shared_ptr<VideoFrameBuffer> &frame) {
        frame->SetFrameNumber(++rightNumber);
        right->SetFrame(frame);
        return tiles.WaitUntilPresented(right, rightNumber);
    };
    const auto grey = [](int level) { return QColor(level, level, level); };
    QString seen;
    QVERIFY(tiles.ShowAndWaitUntilPresented(White(64, 32)));
    const auto atStart = renderer->GetUploadCosts();
    QVERIFY(showRight(Grey(126)));
    QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window, {{QPoint(80, 80), WhitePixel}, {QPoint(240, 80), grey(128)}},
                                              &seen),
             qPrintable(seen));
    const auto tiled = renderer->GetUploadCosts();
    if (software) {
        QVERIFY(tiled.tiledPictures > atStart.tiledPictures);
        QCOMPARE(tiled.copies, atStart.copies);
    }

    // The left tile, drawn first, reaches into the right one: no copy may land over its draw there, so
    // the still picture is drawn from planes made for it.
    tiles.video->setWidth(200);
    QTRY_VERIFY_WITH_TIMEOUT(
        (tiles.window->RequestFrame(), !software || renderer->GetUploadCosts().copies > tiled.copies), 10000);
    QVERIFY(tiles.WaitUntilPresented(right, rightNumber));
    QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window,
                                              {{QPoint(80, 80), WhitePixel}, {QPoint(180, 80), grey(128)},
                                               {QPoint(240, 80), grey(128)}},
                                              &seen),
             qPrintable(seen));
    if (software)
        QCOMPARE(renderer->GetUploadCosts().copies, tiled.copies + 1);
    QVERIFY(showRight(Grey(180)));
    QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window, {{QPoint(180, 80), grey(191)}, {QPoint(240, 80), grey(191)}},
                                              &seen),
             qPrintable(seen));
    // Streamed, a picture a frame, under a scene that changes with each (its frames are drawn whole, so an
    // image may show again what it recorded before): every picture shown there has its planes made.
    auto *marker = tiles.window->GetRootItem().lock()->findChild<QQuickItem *>("marker");
    QVERIFY(marker);
    marker->setVisible(true);
    QVERIFY(showRight(Grey(180)));
    const auto streamed = renderer->GetUploadCosts();
    for (int i = 0; i < 8; ++i) {
        // Where the scene draws stays: the window records nothing anew for it.
        marker->setProperty("color", i % 2 ? QColor(Qt::red) : QColor(Qt::blue));
        auto frame = Grey(i % 2 ? 180 : 126);
        frame->SetFrameNumber(++rightNumber);
        right->SetFrame(frame);
        QTRY_VERIFY_WITH_TIMEOUT(
            (tiles.window->RequestFrame(), renderer->GetCurrentFrame()->GetFrameNumber() == rightNumber), 10000);
    }
    marker->setVisible(false);
    QVERIFY(tiles.WaitUntilPresented(right, rightNumber));
    QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window, {{QPoint(180, 80), grey(191)}, {QPoint(240, 80), grey(191)}},
                                              &seen),
             qPrintable(seen));
    if (software) {
        const auto shown = renderer->GetUploadCosts();
        QCOMPARE(shown.copies - streamed.copies, shown.pictures - streamed.pictures);
    }

    // Apart again, the tiles alone show the pictures once every image has recorded its frame anew.
    tiles.video->setWidth(160);
    QVERIFY(showRight(Grey(60)));
    const auto apart = renderer->GetUploadCosts();
    QVERIFY(showRight(Grey(126)));
    QVERIFY2(VulkanTestSupport::WaitForPixels(*tiles.window,
                                              {{QPoint(80, 80), WhitePixel}, {QPoint(180, 80), grey(128)},
                                               {QPoint(240, 80), grey(128)}},
                                              &seen),
             qPrintable(seen));
    if (software) {
        QCOMPARE(renderer->GetUploadCosts().copies, apart.copies);
        QVERIFY(renderer->GetUploadCosts().tiledPictures > apart.tiledPictures);
    }
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

// The window's output follows the tile whose item says its format wins, else the higher transfer; a
// tile that takes or gives up its priority is weighed anew without waiting for its next picture.
void TestVideoFrameVulkanRenderer::priorityTileSetsTheWindowsOutput_data()
{
    QTest::addColumn<bool>("sdrFirst");
    QTest::addColumn<bool>("hdrFirst");
    QTest::addColumn<bool>("sdrWins");
    QTest::addColumn<bool>("sdrWinsOnceItsPriorityTurns");
    QTest::newRow("neither") << false << false << false << true;
    QTest::newRow("the SDR tile") << true << false << true << false;
    QTest::newRow("the HDR tile") << false << true << false << false;
    QTest::newRow("both") << true << true << false << false;
}

void TestVideoFrameVulkanRenderer::priorityTileSetsTheWindowsOutput()
{
    QFETCH(bool, sdrFirst);
    QFETCH(bool, hdrFirst);
    QFETCH(bool, sdrWins);
    QFETCH(bool, sdrWinsOnceItsPriorityTurns);
    VideoSurfaceWindow tiles;
    auto *hdr = ShowTwoTiles(tiles, 5);
    QVERIFY(hdr);
    auto *sdr = tiles.video;
    VulkanWindow *window = tiles.window.get();
    sdr->AttachToWindow(window, sdrFirst);
    hdr->AttachToWindow(window, hdrFirst);
    const auto transfer = [&] { return window->GetOutputFormat().GetColor().transfer; };
    const auto expected = [](bool sdrWon) { return sdrWon ? TransferCharacteristic::BT709 : TransferCharacteristic::PQ; };

    auto picture = AsPQ(Grey(126));
    picture->SetFrameNumber(1);
    hdr->SetFrame(picture);
    QVERIFY(tiles.WaitUntilPresented(hdr, 1));
    QVERIFY(tiles.ShowAndWaitUntilPresented(Grey(126)));
    QCOMPARE(transfer(), expected(sdrWins));

    sdr->AttachToWindow(window, !sdrFirst);
    QTRY_COMPARE_WITH_TIMEOUT((window->RequestFrame(), transfer()), expected(sdrWinsOnceItsPriorityTurns), 10000);
    QCOMPARE(sdr->GetRenderer()->GetUploadCosts().pictures, 1);
}

QTEST_MAIN(TestVideoFrameVulkanRenderer)
#include "tst_videoframevulkanrenderer.moc"
