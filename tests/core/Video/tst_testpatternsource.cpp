/*
 * Tests the generated video pattern both as single frames and as a running stream. MakeFrame gives
 * a frame for a chosen number without starting the source, so its pixels can be compared with
 * worked-out values or with another frame. Start hands frames to a callback on another thread
 * until Stop. The tests reach the samples by casting a frame to its 8-bit, 16-bit or RGB class.
 */
#include "PaintedNumber.h"

#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/TestPatternSource.h>

#include <QTest>

#include <mutex>
#include <thread>
#include <vector>

class TestTestPatternSource : public QObject {
    Q_OBJECT
private slots:
    void makesEveryPixelFormat_data();
    void makesEveryPixelFormat();
    void deliversNumberedFramesOnItsOwnThread();
    void frameNumberStandsClearOfTheTileOverlays_data();
    void frameNumberStandsClearOfTheTileOverlays();
    void readsDemoStreamSettings();
};

// The picture is 66 by 36, so halving gives 33 columns for 4:2:0 and 4:2:2, and 18 lines for 4:2:0
// alone. The RGB row holds zeros because it has no chroma planes. The format numbers are cast to
// PixelFormat, and from 4 on they mean 10 bits, so reordering that enum breaks these rows.
void TestTestPatternSource::makesEveryPixelFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("chromaWidth");
    QTest::addColumn<int>("chromaHeight");
    QTest::newRow("8-bit RGB") << 0 << 0 << 0;
    QTest::newRow("8-bit 4:2:0") << 1 << 33 << 18;
    QTest::newRow("8-bit 4:2:2") << 2 << 33 << 36;
    QTest::newRow("8-bit 4:4:4") << 3 << 66 << 36;
    QTest::newRow("10-bit 4:2:0") << 4 << 33 << 18;
    QTest::newRow("10-bit 4:2:2") << 5 << 33 << 36;
    QTest::newRow("10-bit 4:4:4") << 6 << 66 << 36;
}

// An odd width keeps chroma sizes honest; the white box must be white in the picture's own encoding.
void TestTestPatternSource::makesEveryPixelFormat()
{
    QFETCH(int, format);
    QFETCH(int, chromaWidth);
    QFETCH(int, chromaHeight);
    Corvanta::TestPatternSettings settings;
    settings.width = 66;
    settings.height = 36;
    settings.pixelFormat = static_cast<Corvanta::PixelFormat>(format);
    Corvanta::TestPatternSource source(settings);
    const auto frame = source.MakeFrame(42);
    QVERIFY(frame);
    QCOMPARE(frame->GetFrameNumber(), 42);
    QCOMPARE(static_cast<int>(frame->GetPixelFormat()), format);
    QCOMPARE(frame->GetWidth(), 66);
    QCOMPARE(frame->GetBitDepth(), format >= 4 ? 10 : 8);
    if (auto *yuv = dynamic_cast<Corvanta::PlanarYUVFrameBuffer *>(frame.get())) {
        QCOMPARE(yuv->GetChromaWidth(), chromaWidth);
        QCOMPARE(yuv->GetChromaHeight(), chromaHeight);
        QVERIFY(yuv->GetStrideY() >= 66 && yuv->GetStrideU() >= chromaWidth);
    }
    // The first bar (75 % grey), below the frame number, in legal-range BT.709.
    const int x = 6, y = 20;
    // Full-range RGB stores 0.75 * 255 = 191.25 as 191. Legal-range luma is 16 + 219 * 0.75 =
    // 180.25, stored as 180 in 8 bits and, four times as large, as 721 in 10 bits. The RGB index
    // counts four bytes a pixel; the 16-bit plane is indexed in samples, not bytes.
    if (auto *rgb = dynamic_cast<Corvanta::RGBFrameBuffer *>(frame.get()))
        QCOMPARE(int(rgb->GetData()[y * rgb->GetStride() + x * 4]), 191);
    else if (auto *yuv8 = dynamic_cast<Corvanta::YUV8FrameBuffer *>(frame.get()))
        QCOMPARE(int(yuv8->GetDataY()[y * yuv8->GetStrideY() + x]), 180);
    else if (auto *yuv16 = dynamic_cast<Corvanta::YUV16FrameBuffer *>(frame.get()))
        QCOMPARE(int(yuv16->GetDataY()[y * yuv16->GetStrideY() + x]), 721);
}

void TestTestPatternSource::deliversNumberedFramesOnItsOwnThread()
{
    Corvanta::TestPatternSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.frameRate = 100;
    Corvanta::TestPatternSource source(settings);
    std::mutex mutex;
    std::vector<int64_t> numbers;
    std::thread::id deliveringThread;
    // The callback runs while the test thread waits, so the mutex guards both the list and the
    // thread id.
    source.Start([&](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
        std::lock_guard lock(mutex);
        numbers.push_back(frame->GetFrameNumber());
        deliveringThread = std::this_thread::get_id();
    });
    // Ten frames at 100 per second take about 0.1 s; the 5 s limit leaves room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(source.GetFramesDelivered() >= 10, 5000);
    source.Stop();
    std::lock_guard lock(mutex);
    QVERIFY(deliveringThread != std::this_thread::get_id());
    // Numbering starts at 1 and has no gaps, so the third frame delivered, at index 2, carries 3.
    for (size_t i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers[i], int64_t(i + 1));
    const auto delivered = source.GetFramesDelivered();
    // 50 ms is five frame periods at this rate, enough for a source that went on after Stop to
    // give itself away.
    QTest::qWait(50);
    QCOMPARE(source.GetFramesDelivered(), delivered);
}

void TestTestPatternSource::frameNumberStandsClearOfTheTileOverlays_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frameNumber");
    QTest::newRow("camera, 720p") << 1280 << 720 << 7;
    QTest::newRow("camera of a Janus room") << 640 << 360 << 123456;
    QTest::newRow("small stream") << 320 << 180 << 42;
    QTest::newRow("1080p") << 1920 << 1080 << 9001;
}

// A tile lays its name chip over the picture's top-left corner, its menu button over the top-right one
// and its play bar and status icons along the bottom: the counter is in none of them, and reads back.
void TestTestPatternSource::frameNumberStandsClearOfTheTileOverlays()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frameNumber);
    Corvanta::TestPatternSettings settings;
    settings.width = width;
    settings.height = height;
    Corvanta::TestPatternSource source(settings);
    const auto frame = source.MakeFrame(frameNumber);
    // The settings name no pixel format, so this also holds the default to an 8-bit YUV frame.
    const auto *yuv = dynamic_cast<const Corvanta::YUV8FrameBuffer *>(frame.get());
    QVERIFY(yuv);
    QCOMPARE(ReadPaintedNumber(*frame), std::optional<int64_t>(frameNumber));

    // Frame 0 differs from it only in the counter and in the moving box, which crosses the middle.
    const auto background = source.MakeFrame(0);
    const auto *plain = static_cast<const Corvanta::YUV8FrameBuffer *>(background.get());
    // The limits start outside the picture, so the first differing pixel sets all three.
    int top = height, bottom = -1, left = width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool box = y >= height / 2 - height / 16 - 1 && y <= height / 2 + height / 16 + 1;
            if (!box && yuv->GetDataY()[y * yuv->GetStrideY() + x] != plain->GetDataY()[y * plain->GetStrideY() + x]) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
        }
    QVERIFY2(top >= height / 4, qPrintable(QString("counter starts at line %1").arg(top)));
    QVERIFY2(bottom < height / 2, qPrintable(QString("counter ends at line %1").arg(bottom)));
    QVERIFY2(left > width / 2, qPrintable(QString("counter starts at column %1").arg(left)));
}

// Enum values arrive as plain integers, for instance 9 for BT.2020 primaries and 16 for PQ, and
// must land on the matching enumerators.
void TestTestPatternSource::readsDemoStreamSettings()
{
    const auto settings = Corvanta::TestPatternSettings::FromJson(
        R"({"width":3840,"height":2160,"pixelFormat":4,"frameRate":50,"primaries":9,"transfer":16,"matrix":9,"range":1})");
    QCOMPARE(settings.width, 3840);
    QCOMPARE(settings.pixelFormat, Corvanta::PixelFormat::YUV420P10);
    QCOMPARE(settings.frameRate, 50.0);
    QCOMPARE(settings.colorCharacteristics.primaries, Corvanta::ColorSpacePrimaries::BT2020);
    QCOMPARE(settings.colorCharacteristics.transfer, Corvanta::TransferCharacteristic::PQ);
    QCOMPARE(settings.colorCharacteristics.matrix, Corvanta::LumaChromaMatrix::BT2020NCL);
    // Not JSON: the defaults.
    QCOMPARE(Corvanta::TestPatternSettings::FromJson("{").width, 1280);
}

QTEST_GUILESS_MAIN(TestTestPatternSource)
#include "tst_testpatternsource.moc"
