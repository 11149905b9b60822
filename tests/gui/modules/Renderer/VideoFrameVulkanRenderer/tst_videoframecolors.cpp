// Every pixel format, range and matrix drawn through the real renderer and read back from the screen.
#include "VideoSurfaceWindow.h"

#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/Render/Device.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/Render/VulkanContext.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <LogCapture.h>

#include <QQuickWindow>
#include <QVector3D>

#include <cmath>

using namespace Corvanta;

namespace {

// Picture pixels per colour. A multiple of two, so that a column still covers whole samples in a
// chroma plane of half width.
constexpr int ColumnPixels = 4;

// One way of encoding a picture. MakeFrame both computes the samples from it and tags the frame
// with it, so the two agree.
struct Description {
    PixelFormat format;
    ColorSpacePrimaries primaries;
    TransferCharacteristic transfer;
    LumaChromaMatrix matrix;
    VideoRange range;
};

// Luma weights as the standards give them; the decoders under test must agree with these.
void Weights(LumaChromaMatrix matrix, double &kr, double &kb)
{
    switch (matrix) {
    case LumaChromaMatrix::BT470BG:
    case LumaChromaMatrix::SMPTE170M: kr = 0.299; kb = 0.114; return;
    case LumaChromaMatrix::BT2020NCL: kr = 0.2627; kb = 0.0593; return;
    case LumaChromaMatrix::SMPTE240M: kr = 0.212; kb = 0.087; return;
    // Also serves Unspecified, which cpuConversionIsLoggedOncePerChange expects to be decoded with
    // the BT.709 weights.
    default: kr = 0.2126; kb = 0.0722; return;
    }
}

// Code values of one R'G'B' colour.
std::array<int, 3> Encode(const QVector3D &rgb, const Description &d, int bitDepth)
{
    double kr, kb;
    Weights(d.matrix, kr, kb);
    const double y = kr * rgb.x() + (1 - kr - kb) * rgb.y() + kb * rgb.z();
    // The divisors bring both colour differences into -0.5 to 0.5: pure blue has y = kb, so cb =
    // (1 - kb) / (2 * (1 - kb)) = 0.5.
    const double cb = (rgb.z() - y) / (2 * (1 - kb));
    const double cr = (rgb.x() - y) / (2 * (1 - kr));
    const double maximum = std::ldexp(1.0, bitDepth) - 1;
    // Full range spreads luma over all codes and centres chroma on half the code count. In 8 bits
    // the 75 % blue bar has cb 0.375, and 128 + 0.375 * 255 rounds to 224.
    if (d.range == VideoRange::Full) {
        const double half = std::ldexp(1.0, bitDepth - 1);
        return {int(std::lround(y * maximum)), int(std::lround(half + cb * maximum)), int(std::lround(half + cr * maximum))};
    }
    // Limited range is defined in 8-bit codes and scaled up for deeper formats. In 10 bits the
    // unit is 4, so black is 4 * 16 = 64 and white 4 * 235 = 940.
    const double unit = std::ldexp(1.0, bitDepth - 8);
    return {int(std::lround(unit * (16 + 219 * y))), int(std::lround(unit * (128 + 224 * cb))),
            int(std::lround(unit * (128 + 224 * cr)))};
}

// Paints each colour as a vertical stripe into all three planes. Sample has to match the frame's
// own sample type, as the strides are added to typed pointers and so count samples, not bytes.
template<typename Frame, typename Sample>
void FillPlanar(Frame &frame, const QList<QVector3D> &colors, const Description &d)
{
    int shiftX = 0, shiftY = 0;
    GetPixelFormatChromaShifts(d.format, shiftX, shiftY);
    Sample *planes[3] = {frame.GetDataY(), frame.GetDataU(), frame.GetDataV()};
    const int strides[3] = {frame.GetStrideY(), frame.GetStrideU(), frame.GetStrideV()};
    for (int column = 0; column < colors.size(); ++column) {
        const auto codes = Encode(colors[column], d, frame.GetBitDepth());
        for (int plane = 0; plane < 3; ++plane) {
            // Only the chroma planes are subsampled. With a horizontal shift of 1, column 3 covers
            // luma samples 12 to 15 and chroma samples 6 and 7.
            const int sx = plane ? shiftX : 0, sy = plane ? shiftY : 0;
            for (int row = 0; row < (frame.GetHeight() >> sy); ++row)
                for (int x = (column * ColumnPixels) >> sx; x < ((column + 1) * ColumnPixels) >> sx; ++x)
                    planes[plane][row * strides[plane] + x] = static_cast<Sample>(codes[plane]);
        }
    }
}

// Builds a picture with one stripe per colour, left to right. Expect relies on that order and on
// the equal widths to find each colour on the screen.
std::shared_ptr<VideoFrameBuffer> MakeFrame(const QList<QVector3D> &colors, const Description &d)
{
    const int width = int(colors.size()) * ColumnPixels, height = 8;
    std::shared_ptr<VideoFrameBuffer> frame;
    if (d.format == PixelFormat::RGB8) {
        auto rgb = RGBFrameBuffer::Create(width, height);
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const QVector3D &c = colors[x / ColumnPixels];
                // Four bytes a pixel, red first; the values go in as they are, without Encode.
                uint8_t *pixel = rgb->GetData() + row * rgb->GetStride() + x * 4;
                pixel[0] = uint8_t(std::lround(c.x() * 255));
                pixel[1] = uint8_t(std::lround(c.y() * 255));
                pixel[2] = uint8_t(std::lround(c.z() * 255));
                pixel[3] = 255;
            }
        frame = rgb;
    } else if (GetPixelFormatBitDepth(d.format) == 8) {
        auto yuv = YUV8FrameBuffer::Create(width, height, d.format);
        FillPlanar<YUV8FrameBuffer, uint8_t>(*yuv, colors, d);
        frame = yuv;
    } else {
        // Deeper samples sit unshifted in their 16 bits: a 10-bit white is stored as 940.
        auto yuv = YUV16FrameBuffer::Create(width, height, d.format);
        FillPlanar<YUV16FrameBuffer, uint16_t>(*yuv, colors, d);
        frame = yuv;
    }
    frame->SetColorCharacteristics({d.primaries, d.transfer, d.matrix, d.range, std::nullopt});
    return frame;
}

// Black, white, the seven 75 % bars and a grey ramp of seven steps.
QList<QVector3D> TestColors()
{
    // With the ramp this makes 16 colours: a picture 64 pixels wide, shown in columns of 320 / 16
    // = 20 screen pixels.
    QList<QVector3D> colors{{0, 0, 0},          {1, 1, 1},       {0.75f, 0.75f, 0.75f}, {0.75f, 0.75f, 0},
                            {0, 0.75f, 0.75f}, {0, 0.75f, 0},   {0.75f, 0, 0.75f},     {0.75f, 0, 0},
                            {0, 0, 0.75f}};
    for (int step = 1; step <= 7; ++step)
        colors.append(QVector3D(step / 8.0f, step / 8.0f, step / 8.0f));
    return colors;
}

// Linear light to the sRGB signal, with the straight segment near black. Linear 0.1 becomes about
// 0.349, which is 89 of 255.
double SRGBEncode(double v)
{
    return v < 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// Inverse of the BT.709 camera curve: signal to linear light. Its straight part ends at 0.081,
// which is 0.018 in linear light.
double BT709Decode(double v)
{
    return v < 0.081 ? v / 4.5 : std::pow((v + 0.099) / 1.099, 1 / 0.45);
}

// Linear light to the PQ signal, where 1.0 stands for 10000 cd/m². So 0.1 is 1000 cd/m² and gives
// about 0.752, and 0.01 is 100 cd/m² and gives about 0.508.
double PQEncode(double linear)
{
    const double m1 = 0.1593017578125, m2 = 78.84375, c1 = 0.8359375, c2 = 18.8515625, c3 = 18.6875;
    const double y = std::pow(linear, m1);
    return std::pow((c1 + c2 * y) / (1 + c3 * y), m2);
}

QColor ToColor(const QVector3D &v)
{
    const auto channel = [](float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    return QColor(channel(v.x()), channel(v.y()), channel(v.z()));
}

} // namespace

// Lets the data table carry a Description. The macro specialises a Qt template, so it must stand
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Description)

class TestVideoFrameColors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this after every data row too, so a validation error is reported against the
    // row that caused it.
    void cleanup();
    void cleanupTestCase();
    void cpuConversionIsLoggedOncePerChange();
    void drawsEveryEncoding_data();
    void drawsEveryEncoding();

private:
    void Expect(const std::shared_ptr<VideoFrameBuffer> &frame, const QList<QVector3D> &expected);

    // One window serves all the tests and rows; each picture replaces the one before it.
    VideoSurfaceWindow surface;
    std::unique_ptr<VulkanTestSupport::ValidationErrors> validation;
};

void TestVideoFrameColors::initTestCase()
{
    VulkanTestSupport::EnableValidation();
    validation = std::make_unique<VulkanTestSupport::ValidationErrors>();
    // Qt wants the graphics API chosen before the first Quick window is made, which surface.Show
    // does below.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
    CV_SKIP_WITHOUT_VULKAN();
    QVERIFY(surface.Show());
    // Stretched over the whole window: every column is 20 pixels wide on screen.
    surface.video->SetVideoScaleMode(2);
}

void TestVideoFrameColors::cleanup()
{
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

void TestVideoFrameColors::cleanupTestCase()
{
    // The window goes before the contexts, as it still holds on to a Vulkan device. Left to the
    // destructor of the test object, it would outlive them.
    surface.window.reset();
    Render::VulkanContext::DestroyAllContexts();
}

// Shows the picture and compares the middle of every column with its expected colour. A failed
// check returns from here only: the calling test carries on, with the failure recorded.
void TestVideoFrameColors::Expect(const std::shared_ptr<VideoFrameBuffer> &frame, const QList<QVector3D> &expected)
{
    QVERIFY2(surface.ShowAndWaitUntilPresented(frame), "The renderer never presented the picture");
    // 16 colours give columns of 20 pixels, sampled at x = 10, 30, 50 and so on; the four PQ greys
    // give columns of 80. The middle stays clear of the edges, where scaling and shared chroma may
    // mix neighbours.
    const int columnWidth = VideoSurfaceWindow::Width / int(expected.size());
    std::vector<std::pair<QPoint, QColor>> pixels;
    for (int i = 0; i < expected.size(); ++i)
        pixels.push_back({QPoint(i * columnWidth + columnWidth / 2, VideoSurfaceWindow::Height / 2), ToColor(expected[i])});
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*surface.window, pixels, &seen), qPrintable(seen));
}

// The shaders cannot decode SMPTE 240M luma/chroma: the worker converts it, logging the change once.
void TestVideoFrameColors::cpuConversionIsLoggedOncePerChange()
{
    LogCapture log;
    const auto colors = TestColors();
    Description d{PixelFormat::YUV420P8, ColorSpacePrimaries::BT709, TransferCharacteristic::BT709,
                  LumaChromaMatrix::SMPTE240M, VideoRange::Legal};
    for (int i = 0; i < 3; ++i)
        Expect(MakeFrame(colors, d), colors);
    // The line names primaries and transfer but not the matrix, so both conversions in this test
    // log the same text and only the count tells them apart.
    const char *line = "Using CPU to convert color from [BT.709 BT.709] to [BT.709 BT.709]";
    QCOMPARE(log.Count(Logger::Debug, line), 1);
    // Another matrix is a change, although the expected colours stay the same: Weights encodes it
    // as BT.709.
    d.matrix = LumaChromaMatrix::Unspecified;
    Expect(MakeFrame(colors, d), colors);
    QCOMPARE(log.Count(Logger::Debug, line), 2);
}

void TestVideoFrameColors::drawsEveryEncoding_data()
{
    QTest::addColumn<Description>("description");
    QTest::addColumn<QList<QVector3D>>("colors");
    QTest::addColumn<QList<QVector3D>>("expected");
    const auto colors = TestColors();
    const auto bt709 = ColorSpacePrimaries::BT709;
    const auto transfer709 = TransferCharacteristic::BT709;

    QTest::newRow("8-bit RGB") << Description{PixelFormat::RGB8, bt709, transfer709, LumaChromaMatrix::Identity,
                                              VideoRange::Full}
                               << colors << colors;
    const std::pair<LumaChromaMatrix, const char *> matrices[] = {
        {LumaChromaMatrix::SMPTE170M, "BT.601"}, {LumaChromaMatrix::BT709, "BT.709"}, {LumaChromaMatrix::BT2020NCL, "BT.2020"}};
    // Relies on the PixelFormat values 1 to 6 being the planar YUV formats, since MakeFrame sends
    // everything but RGB8 to FillPlanar. Six formats, three matrices and two ranges make 36 rows.
    for (int format = 1; format <= 6; ++format) {
        for (const auto &[matrix, matrixName] : matrices) {
            for (const auto range : {VideoRange::Legal, VideoRange::Full}) {
                const QString name = QStringLiteral("%1 %2 %3")
                                         .arg(GetPixelFormatName(format), matrixName,
                                              range == VideoRange::Full ? "full" : "limited");
                QTest::newRow(qPrintable(name))
                    << Description{PixelFormat(format), bt709, transfer709, matrix, range} << colors << colors;
            }
        }
    }
    // Matrices the shaders do not decode take the CPU road.
    for (const int format : {2, 4, 6})
        QTest::newRow(qPrintable(QStringLiteral("%1 SMPTE 240M on the CPU").arg(GetPixelFormatName(format))))
            << Description{PixelFormat(format), bt709, transfer709, LumaChromaMatrix::SMPTE240M, VideoRange::Full}
            << colors << colors;

    // BT.2020 primaries on the sRGB output: linear light through the primaries matrix.
    QList<QVector3D> converted;
    // Greys change here as well, because the signal is decoded with the BT.709 curve and encoded
    // with the sRGB one: 0.5 becomes 0.26 in linear light and then about 0.547, so 139 instead of
    // 128.
    for (const QVector3D &c : colors) {
        const double r = BT709Decode(c.x()), g = BT709Decode(c.y()), b = BT709Decode(c.z());
        // Saturated BT.2020 colours lie outside sRGB: the green bar comes out negative in red and
        // blue, which is cut to 0. The weights of each line add up to about 1, which keeps greys
        // neutral.
        converted.append(QVector3D(float(SRGBEncode(std::max(0.0, 1.66049 * r - 0.587641 * g - 0.0728499 * b))),
                                   float(SRGBEncode(std::max(0.0, -0.12455 * r + 1.1329 * g - 0.00834942 * b))),
                                   float(SRGBEncode(std::max(0.0, -0.0181508 * r - 0.100579 * g + 1.11873 * b)))));
    }
    QTest::newRow("10-bit 4:2:0 BT.2020 primaries")
        << Description{PixelFormat::YUV420P10, ColorSpacePrimaries::BT2020, transfer709, LumaChromaMatrix::BT2020NCL,
                       VideoRange::Legal}
        << colors << converted;

    // PQ greys with tone mapping on: the assumed 1000 cd/m² mastering peak becomes white.
    const float pq1000 = float(PQEncode(0.1)), pq100 = float(PQEncode(0.01));
    // With 1000 cd/m² as white, 100 cd/m² is a tenth of the light and is expected at
    // SRGBEncode(0.1), about 89 of 255. White stands at both ends, so a picture shown mirrored
    // would fail on the second and third columns.
    QTest::newRow("10-bit 4:2:2 PQ tone mapped")
        << Description{PixelFormat::YUV422P10, ColorSpacePrimaries::BT2020, TransferCharacteristic::PQ,
                       LumaChromaMatrix::BT2020NCL, VideoRange::Legal}
        << QList<QVector3D>{{pq1000, pq1000, pq1000}, {pq100, pq100, pq100}, {0, 0, 0}, {pq1000, pq1000, pq1000}}
        << QList<QVector3D>{{1, 1, 1}, QVector3D(1, 1, 1) * float(SRGBEncode(0.1)), {0, 0, 0}, {1, 1, 1}};
}

void TestVideoFrameColors::drawsEveryEncoding()
{
    QFETCH(Description, description);
    QFETCH(QList<QVector3D>, colors);
    QFETCH(QList<QVector3D>, expected);
    const auto renderer = surface.video->GetRenderer();
    QVERIFY(renderer);
    // The count runs on across rows, so only its change over this picture says anything.
    const int64_t tiledBefore = renderer->GetUploadCosts().tiledPictures;
    Expect(MakeFrame(colors, description), expected);
    // On a device that rasterises in software, 8-bit pictures that a plain matrix decodes are made into
    // the window's pixels on the processor: what was read back above was that.
    const bool software = surface.window->GetDevice()->properties.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU;
    // RGB8 is left out on purpose: it has 8 bits too, but the count must not move for it, even on
    // a software device.
    const bool eightBit = description.format == PixelFormat::YUV420P8 || description.format == PixelFormat::YUV422P8
        || description.format == PixelFormat::YUV444P8;
    // (The worker's conversions hand the renderer a picture of another matrix.)
    if (description.matrix == LumaChromaMatrix::SMPTE240M)
        return;
    // Any rise will do, as the exact number of tiled pictures is not part of what is checked. In
    // all other cases the count must stand still.
    if (software && eightBit)
        QVERIFY(renderer->GetUploadCosts().tiledPictures > tiledBefore);
    else
        QCOMPARE(renderer->GetUploadCosts().tiledPictures, tiledBefore);
}

QTEST_MAIN(TestVideoFrameColors)
#include "tst_videoframecolors.moc"
