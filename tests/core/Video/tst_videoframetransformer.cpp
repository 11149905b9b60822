/*
 * Checks colour conversion of whole frames against codes worked out in the test itself. Frames are
 * filled with known colours, labelled with a source description and converted to a target
 * description at the same size and pixel format. The label matters as much as the samples, since
 * the samples alone do not tell how to read them. One test changes the luma/chroma matrix, one the
 * primaries, and one checks what passes through and which calls yield no frame.
 */
#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/VideoFrameTransformer.h>

#include <QTest>

#include <cmath>

using namespace Corvanta;

namespace {

// The BT.709 transfer curve from linear light to signal: a straight line near black, a power curve
// above. The pieces meet at 0.018, where both give about 0.081.
double BT709Encode(double v)
{
    return v < 0.018 ? 4.5 * v : 1.099 * std::pow(v, 0.45) - 0.099;
}

VideoColorCharacteristics Describe(ColorSpacePrimaries primaries, TransferCharacteristic transfer,
                                   LumaChromaMatrix matrix, VideoRange range)
{
    VideoColorCharacteristics color;
    color.primaries = primaries;
    color.transfer = transfer;
    color.matrix = matrix;
    color.range = range;
    return color;
}

// Legal-range codes of one R'G'B' colour for luma weights kr, kb.
struct Codes {
    int y, u, v;
};
// Luma spans 16 to 235 and chroma 16 to 240 around 128, both scaled by 4 for 10 bits before
// rounding. Dividing by 2 * (1 - kb) and 2 * (1 - kr) brings the colour differences into -0.5 to
// 0.5. With kr 0.212 and kb 0.087 in 8 bits, yellow (0.75, 0.75, 0) has y = 0.68475 and gives 166,
// 44, 137.
Codes Encode(double r, double g, double b, double kr, double kb, int bitDepth)
{
    const double y = kr * r + (1 - kr - kb) * g + kb * b;
    const double unit = std::ldexp(1.0, bitDepth - 8);
    return {int(std::lround(unit * (16 + 219 * y))), int(std::lround(unit * (128 + 224 * (b - y) / (2 * (1 - kb))))),
            int(std::lround(unit * (128 + 224 * (r - y) / (2 * (1 - kr)))))};
}

} // namespace

class TestVideoFrameTransformer : public QObject {
    Q_OBJECT
private slots:
    void reencodesLumaChromaMatrix_data();
    void reencodesLumaChromaMatrix();
    void convertsPrimaries();
    void keepsWhatIsNotColor();
};

void TestVideoFrameTransformer::reencodesLumaChromaMatrix_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("8-bit 4:2:0") << int(PixelFormat::YUV420P8);
    QTest::newRow("10-bit 4:2:2") << int(PixelFormat::YUV422P10);
}

// SMPTE 240M luma/chroma becomes BT.709: the same R'G'B' must come out of the new codes.
void TestVideoFrameTransformer::reencodesLumaChromaMatrix()
{
    QFETCH(int, format);
    const auto pixelFormat = static_cast<PixelFormat>(format);
    const int bitDepth = format >= 4 ? 10 : 8;
    // Yellow and cyan get other codes when the weights change; white does not, since its luma is 1
    // and its colour differences are 0 under both sets of weights.
    const double colors[3][3] = {{0.75, 0.75, 0}, {0, 0.75, 0.75}, {1, 1, 1}};
    std::shared_ptr<VideoFrameBuffer> frame;
    // Generic pointers let one lambda fill 8-bit and 16-bit planes. Each colour gets a strip of 8
    // luma columns; at half chroma width the second strip, luma 8 to 15, becomes chroma 4 to 7.
    // One chroma stride serves both U and V.
    auto fill = [&](auto *y, auto *u, auto *v, int strideY, int strideC, int chromaWidth, int chromaHeight, int shiftX,
                    int shiftY) {
        for (int c = 0; c < 3; ++c) {
            const Codes codes = Encode(colors[c][0], colors[c][1], colors[c][2], 0.212, 0.087, bitDepth);
            for (int row = 0; row < 8; ++row)
                for (int col = c * 8; col < c * 8 + 8; ++col)
                    y[row * strideY + col] = codes.y;
            for (int row = 0; row < chromaHeight; ++row)
                for (int col = (c * 8) >> shiftX; col < ((c * 8 + 8) >> shiftX) && col < chromaWidth; ++col) {
                    u[row * strideC + col] = codes.u;
                    v[row * strideC + col] = codes.v;
                }
        }
    };
    if (bitDepth == 8) {
        auto yuv = YUV8FrameBuffer::Create(24, 8, pixelFormat);
        fill(yuv->GetDataY(), yuv->GetDataU(), yuv->GetDataV(), yuv->GetStrideY(), yuv->GetStrideU(),
             yuv->GetChromaWidth(), yuv->GetChromaHeight(), 1, 1);
        frame = yuv;
    } else {
        auto yuv = YUV16FrameBuffer::Create(24, 8, pixelFormat);
        fill(yuv->GetDataY(), yuv->GetDataU(), yuv->GetDataV(), yuv->GetStrideY(), yuv->GetStrideU(),
             yuv->GetChromaWidth(), yuv->GetChromaHeight(), 1, 0);
        frame = yuv;
    }
    frame->SetColorCharacteristics(Describe(ColorSpacePrimaries::BT709, TransferCharacteristic::BT709,
                                            LumaChromaMatrix::SMPTE240M, VideoRange::Legal));
    const auto target = VideoColorCharacteristics::BT709();
    VideoFrameTransformer transformer;
    const auto converted = transformer.ConvertFrame(frame, 24, 8, pixelFormat, target);
    QVERIFY(converted);
    QCOMPARE(converted->GetColorCharacteristics(), target);

    for (int c = 0; c < 3; ++c) {
        // The same yellow under the BT.709 weights is 168, 44, 136 in 8 bits. Its luma was 166
        // before, so a frame passed through unconverted misses the tolerance of 1.
        const Codes expected = Encode(colors[c][0], colors[c][1], colors[c][2], 0.2126, 0.0722, bitDepth);
        // Samples are taken in the middle of the strip, away from the neighbouring colour: the
        // second strip is read at luma column 12 and chroma column 6.
        const int x = c * 8 + 4, cx = x >> 1;
        int y, u, v;
        if (auto *yuv = dynamic_cast<YUV8FrameBuffer *>(converted.get())) {
            y = yuv->GetDataY()[2 * yuv->GetStrideY() + x];
            u = yuv->GetDataU()[yuv->GetStrideU() + cx];
            v = yuv->GetDataV()[yuv->GetStrideV() + cx];
        } else {
            auto *yuv16 = dynamic_cast<YUV16FrameBuffer *>(converted.get());
            y = yuv16->GetDataY()[2 * yuv16->GetStrideY() + x];
            u = yuv16->GetDataU()[yuv16->GetStrideU() + cx];
            v = yuv16->GetDataV()[yuv16->GetStrideV() + cx];
        }
        // Three 10-bit codes are still less than one 8-bit step, which is four.
        const int tolerance = bitDepth == 8 ? 1 : 3;
        QVERIFY2(std::abs(y - expected.y) <= tolerance, qPrintable(QString("Y %1 vs %2").arg(y).arg(expected.y)));
        QVERIFY2(std::abs(u - expected.u) <= tolerance, qPrintable(QString("U %1 vs %2").arg(u).arg(expected.u)));
        QVERIFY2(std::abs(v - expected.v) <= tolerance, qPrintable(QString("V %1 vs %2").arg(v).arg(expected.v)));
    }
}

// BT.709 red carried in BT.2020 primaries is BT.709 red again once converted; white stays white.
void TestVideoFrameTransformer::convertsPrimaries()
{
    auto frame = RGBFrameBuffer::Create(2, 1);
    // The linear BT.2020 amounts of pure BT.709 red. They are encoded before storing, which makes
    // the pixel 202, 59, 19.
    const double red2020[3] = {BT709Encode(0.627404), BT709Encode(0.0690973), BT709Encode(0.0163914)};
    for (int i = 0; i < 3; ++i)
        frame->GetData()[i] = static_cast<uint8_t>(std::lround(red2020[i] * 255));
    std::fill_n(frame->GetData() + 4, 4, 255);
    frame->GetData()[3] = 255;
    frame->SetColorCharacteristics(Describe(ColorSpacePrimaries::BT2020, TransferCharacteristic::BT709,
                                            LumaChromaMatrix::Identity, VideoRange::Full));
    VideoFrameTransformer transformer;
    const auto converted = std::dynamic_pointer_cast<RGBFrameBuffer>(transformer.ConvertFrame(
        frame, 2, 1, PixelFormat::RGB8,
        Describe(ColorSpacePrimaries::BT709, TransferCharacteristic::BT709, LumaChromaMatrix::BT709, VideoRange::Legal)));
    QVERIFY(converted);
    const uint8_t *pixels = converted->GetData();
    QVERIFY2(pixels[0] >= 253 && pixels[1] <= 3 && pixels[2] <= 3,
             qPrintable(QString("%1 %2 %3").arg(pixels[0]).arg(pixels[1]).arg(pixels[2])));
    QCOMPARE(int(pixels[3]), 255);
    // RGB output stays full range even though the target says legal: white has to reach 254, not
    // 235.
    for (int i = 4; i < 7; ++i)
        QVERIFY(pixels[i] >= 254);
}

// The conversion neither scales nor changes the pixel format, so asking for another size or format
// gives an empty result, as a null frame does.
void TestVideoFrameTransformer::keepsWhatIsNotColor()
{
    auto frame = YUV8FrameBuffer::Create(16, 8, PixelFormat::YUV444P8);
    frame->SetFrameNumber(77);
    VideoFrameTransformer transformer;
    const auto target = VideoColorCharacteristics::BT709();
    const auto converted = transformer.ConvertFrame(frame, 16, 8, PixelFormat::YUV444P8, target);
    QVERIFY(converted);
    QCOMPARE(converted->GetFrameNumber(), 77);
    QCOMPARE(converted->GetWidth(), 16);
    QCOMPARE(converted->GetPixelFormat(), PixelFormat::YUV444P8);
    QVERIFY(!transformer.ConvertFrame(frame, 8, 8, PixelFormat::YUV444P8, target));
    QVERIFY(!transformer.ConvertFrame(frame, 16, 8, PixelFormat::YUV420P8, target));
    QVERIFY(!transformer.ConvertFrame(nullptr, 16, 8, PixelFormat::YUV444P8, target));
}

QTEST_GUILESS_MAIN(TestVideoFrameTransformer)
#include "tst_videoframetransformer.moc"
