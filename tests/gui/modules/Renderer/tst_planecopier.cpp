/*
 * Runs PlaneCopier over byte patterns and noise, then compares the target with the source or with
 * a slow reference that averages one sample at a time. Each test allocates rows with strides of
 * its own, queues its copies, calls Wait and reads the target after that, since the copier may
 * still be writing until then. Most targets start filled with a marker byte, so that a write into
 * the padding shows. The reference turns bytes into a Plane of numbers and halves that as often as
 * asked, without calling the copier.
 */
#include "modules/Renderer/PlaneCopier.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// A plane as numbers: `channels` values per texel, row after row.
struct Plane {
    int64_t width = 0;
    int64_t height = 0;
    int channels = 1;
    // The channels of a texel lie side by side: value (x, y, c) sits at (y * width + x) * channels
    // + c.
    std::vector<uint32_t> values;
    uint32_t At(int64_t x, int64_t y, int channel) const
    {
        // Coordinates are held at the far edge only, so in a plane 3 wide x = 3 reads column 2.
        // They must not be negative, and the plane needs at least one texel, or the index would
        // fall below zero.
        return values[size_t((std::min(y, height - 1) * width + std::min(x, width - 1)) * channels + channel)];
    }
};

uint32_t RoundedAverage(uint32_t a, uint32_t b)
{
    // A half rounds up: 1 and 2 give 2. Two 16-bit values of 65535 add up to 131071 with the extra
    // one, well inside 32 bits.
    return (a + b + 1) / 2;
}

// What halving promises: each sample the average of a 2x2 block, the two rows first, rounded up; a
// missing last row or column is the one before it.
Plane HalvedOnce(const Plane &plane)
{
    // An odd size rounds up, so 5 columns become 3 and the last of them averages column 4 with
    // itself. Values are pushed row by row and channel by channel, the order At() reads them in.
    Plane halved{(plane.width + 1) / 2, (plane.height + 1) / 2, plane.channels, {}};
    for (int64_t y = 0; y < halved.height; ++y)
        for (int64_t x = 0; x < halved.width; ++x)
            for (int c = 0; c < plane.channels; ++c)
                halved.values.push_back(
                    RoundedAverage(RoundedAverage(plane.At(2 * x, 2 * y, c), plane.At(2 * x, 2 * y + 1, c)),
                                   RoundedAverage(plane.At(2 * x + 1, 2 * y, c), plane.At(2 * x + 1, 2 * y + 1, c))));
    return halved;
}

// Each level rounds before the next one starts, so halving twice is not the same as averaging 4x4
// blocks at once. Zero times returns the plane unchanged.
Plane Halved(Plane plane, int times)
{
    for (int i = 0; i < times; ++i)
        plane = HalvedOnce(plane);
    return plane;
}

uint32_t LoadChannel(const uint8_t *bytes, int channelBytes)
{
    // memcpy takes the bytes from any address, aligned or not, in the machine's own byte order.
    // channelBytes may be 1 or 2, as value holds no more.
    uint16_t value = 0;
    std::memcpy(&value, bytes, size_t(channelBytes));
    // A single byte is returned directly, because where memcpy puts it inside the 16-bit value
    // depends on the byte order.
    return channelBytes == 1 ? bytes[0] : value;
}

// `texels` x `rows` texels of noise from rows `stride` bytes apart: neighbouring rows and columns
// differ, so that averaging the wrong ones shows.
Plane ReadPlane(const uint8_t *rows, int64_t stride, int64_t texels, int64_t rowCount, int texelBytes, int channelBytes)
{
    // Four bytes per texel with one byte per channel make 4 channels; luma has equal sizes and so
    // 1.
    Plane plane{texels, rowCount, texelBytes / channelBytes, {}};
    // Each row starts at y * stride, which steps over the padding, so the noise there never enters
    // the reference.
    for (int64_t y = 0; y < rowCount; ++y)
        for (int64_t i = 0; i < texels * plane.channels; ++i)
            plane.values.push_back(LoadChannel(rows + y * stride + i * channelBytes, channelBytes));
    return plane;
}

// Shared, because the copier is handed an owner of the source along with the pointer to its bytes.
std::shared_ptr<std::vector<uint8_t>> Noise(size_t bytes, unsigned seed)
{
    auto noise = std::make_shared<std::vector<uint8_t>>(bytes);
    // The standard fixes the sequence mt19937 gives for a seed, so a failure comes back with the
    // same bytes on the next run.
    std::mt19937 random(seed);
    for (uint8_t &byte : *noise)
        byte = uint8_t(random());
    // The extremes too, where a signed step on the way would saturate.
    std::fill_n(noise->begin(), std::min<size_t>(bytes, 64), uint8_t(0xFF));
    return noise;
}

} // namespace

// QtTest runs each private slot as a test; one whose name ends in _data fills the table of rows
// for the slot of the same name without that ending. Values are streamed into a row in the order
// its columns were added.
class TestPlaneCopier : public QObject {
    Q_OBJECT
private slots:
    void copiesEveryRowAndLeavesThePaddingAlone_data();
    void copiesEveryRowAndLeavesThePaddingAlone();
    void interleavesTwoPlanesSampleBySample_data();
    void interleavesTwoPlanesSampleBySample();
    void holdsThePictureUntilItIsCopied();
    void halvesIntoTheAveragesOfTwoByTwoBlocks_data();
    void halvesIntoTheAveragesOfTwoByTwoBlocks();
};

void TestPlaneCopier::copiesEveryRowAndLeavesThePaddingAlone_data()
{
    QTest::addColumn<int>("helpers");
    QTest::addColumn<int>("rowBytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("sourcePadding");
    QTest::addColumn<int>("targetPadding");
    // Rows packed on both sides are copied as one block per band.
    QTest::newRow("packed 1080p luma") << 3 << 1920 << 1080 << 0 << 0;
    // Padded rows on either side, with a last band shorter than the others.
    QTest::newRow("padded source") << 3 << 960 << 541 << 64 << 0;
    // The source has no gaps here but the target has a stride of 4096, so the rows cannot go over
    // as one block.
    QTest::newRow("padded target") << 3 << 3840 << 277 << 0 << 256;
    // Rows wider than a band: one row per band.
    QTest::newRow("rows wider than a band") << 2 << int(PlaneCopier::BandBytes) + 3 << 5 << 7 << 9;
    // Without helpers the waiting caller copies everything.
    QTest::newRow("no helpers") << 0 << 1920 << 300 << 16 << 32;
    // Large enough to be written around the caches, with rows that start at every offset from a vector
    // boundary on both sides and end short of a whole vector.
    QTest::newRow("streamed, ragged rows") << 3 << 1001 << int(PlaneCopier::StreamedBytes / 1001) + 9 << 3 << 5;
    // The division rounds down and leaves fewer than 4099 bytes over, so three more rows put the
    // total past StreamedBytes whatever its value.
    QTest::newRow("streamed, packed odd length") << 1 << 4099 << int(PlaneCopier::StreamedBytes / 4099) + 3 << 0 << 0;
}

void TestPlaneCopier::copiesEveryRowAndLeavesThePaddingAlone()
{
    QFETCH(int, helpers);
    QFETCH(int, rowBytes);
    QFETCH(int, rows);
    QFETCH(int, sourcePadding);
    QFETCH(int, targetPadding);
    const int64_t sourceStride = rowBytes + sourcePadding;
    const int64_t targetStride = rowBytes + targetPadding;
    auto source = std::make_shared<std::vector<uint8_t>>(size_t(sourceStride) * rows);
    // The i / 251 term keeps rows apart when the stride is a multiple of 256. With a stride of
    // 1024, i * 7 alone would start every row with 0; with the term row 1 starts with 4, and a
    // copy from the wrong row shows.
    for (size_t i = 0; i < source->size(); ++i)
        (*source)[i] = uint8_t(i * 7 + i / 251);
    // Two pictures into two targets in one frame, as two tiles would.
    std::vector<uint8_t> first(size_t(targetStride) * rows, 0xEE), second(first.size(), 0xEE);
    // Only the first of the two copies gets this counter. It is read after the copier's block has
    // closed.
    auto copyNs = std::make_shared<std::atomic<int64_t>>(0);
    {
        PlaneCopier copier(helpers);
        copier.Copy(source->data(), sourceStride, first.data(), targetStride, rowBytes, rows, source, copyNs);
        copier.Copy(source->data(), sourceStride, second.data(), targetStride, rowBytes, rows, source);
        // The targets are plain vectors the copier writes into through raw pointers, so nothing
        // may look at them before this returns.
        copier.Wait();
        // The wait is timed as the waiting thread spent it, its own copying included.
        const PlaneCopier::WaitTimes waited = copier.GetWaitTimes();
        // Two copies waited for together count as one wait.
        QCOMPARE(waited.waits, 1);
        QVERIFY(waited.wallNs >= waited.copyingNs);
        // With no helpers the waiting thread has done all the copying, so its own share cannot be
        // zero. With helpers it may have found nothing left to do, and nothing is claimed.
        if (helpers == 0)
            QVERIFY(waited.copyingNs > 0);
        for (const auto *target : {&first, &second}) {
            for (int row = 0; row < rows; ++row) {
                const uint8_t *copied = target->data() + row * targetStride;
                QVERIFY2(std::equal(copied, copied + rowBytes, source->data() + row * sourceStride),
                         qPrintable(QStringLiteral("row %1").arg(row)));
                // The last row has its padding too, as the target holds whole strides. Without
                // padding the loop does not run.
                for (int pad = rowBytes; pad < targetStride; ++pad)
                    QCOMPARE(copied[pad], uint8_t(0xEE));
            }
        }
    }
    QVERIFY(*copyNs > 0);
}

void TestPlaneCopier::interleavesTwoPlanesSampleBySample_data()
{
    QTest::addColumn<int>("helpers");
    QTest::addColumn<int>("sampleBytes");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("firstPadding");
    QTest::addColumn<int>("secondPadding");
    QTest::addColumn<int>("targetPadding");
    QTest::newRow("1080p 4:2:0 chroma, 8-bit") << 3 << 1 << 960 << 540 << 0 << 0 << 0;
    QTest::newRow("4K 4:2:0 chroma, 16-bit") << 3 << 2 << 1920 << 1080 << 0 << 0 << 0;
    // Row lengths that leave samples past the last whole vector, planes with strides of their own.
    QTest::newRow("ragged rows, 8-bit") << 2 << 1 << 333 << 97 << 16 << 48 << 10;
    // The smallest case: 7 samples make rows of 14 bytes in the first plane and 28 in the target,
    // whose stride is 34.
    QTest::newRow("ragged rows, 16-bit") << 0 << 2 << 7 << 5 << 2 << 0 << 6;
    // Streamed: target rows that start off a vector boundary by whole pairs, and by half a pair, which
    // the stores cannot reach alignment from.
    QTest::newRow("streamed, rows off alignment by pairs") << 3 << 1 << 1001 << int(PlaneCopier::StreamedBytes / 2002) + 5
                                                           << 1 << 3 << 6;
    // A pair is 4 bytes and the target stride 2 * 1002 + 2 = 2006, which leaves 2 over, so every
    // second row starts half a pair further on.
    QTest::newRow("streamed, rows off alignment by half pairs") << 3 << 2 << 501 << int(PlaneCopier::StreamedBytes / 2004) + 5
                                                                << 0 << 2 << 2;
}

void TestPlaneCopier::interleavesTwoPlanesSampleBySample()
{
    QFETCH(int, helpers);
    QFETCH(int, sampleBytes);
    QFETCH(int, samples);
    QFETCH(int, rows);
    QFETCH(int, firstPadding);
    QFETCH(int, secondPadding);
    QFETCH(int, targetPadding);
    // The length of a row in either source plane; a target row holds two of them.
    const int64_t rowBytes = int64_t(samples) * sampleBytes;
    const int64_t firstStride = rowBytes + firstPadding, secondStride = rowBytes + secondPadding;
    const int64_t targetStride = 2 * rowBytes + targetPadding;
    auto first = std::make_shared<std::vector<uint8_t>>(size_t(firstStride) * rows);
    auto second = std::make_shared<std::vector<uint8_t>>(size_t(secondStride) * rows);
    for (size_t i = 0; i < first->size(); ++i)
        (*first)[i] = uint8_t(i * 7 + i / 251);
    // Another factor and offset than the first plane's, so that swapped planes show from the very
    // first byte: 0 there, 1 here.
    for (size_t i = 0; i < second->size(); ++i)
        (*second)[i] = uint8_t(i * 13 + i / 127 + 1);
    std::vector<uint8_t> target(size_t(targetStride) * rows, 0xEE);
    {
        PlaneCopier copier(helpers);
        // Only the first plane is handed over as the owner to hold. The second lives in this
        // function, outside the copier's block, and so outlasts the copying as well.
        copier.CopyInterleaved(first->data(), firstStride, second->data(), secondStride, target.data(), targetStride,
                               samples, sampleBytes, rows, first);
        copier.Wait();
    }
    for (int row = 0; row < rows; ++row) {
        const uint8_t *out = target.data() + row * targetStride;
        for (int sample = 0; sample < samples; ++sample) {
            // Sample 3 of a 16-bit plane lands at byte 12: the first plane's in bytes 12 and 13,
            // the second's in 14 and 15.
            const uint8_t *pair = out + 2 * sample * sampleBytes;
            QVERIFY2(std::equal(pair, pair + sampleBytes, first->data() + row * firstStride + sample * sampleBytes)
                         && std::equal(pair + sampleBytes, pair + 2 * sampleBytes,
                                       second->data() + row * secondStride + sample * sampleBytes),
                     qPrintable(QStringLiteral("row %1, sample %2").arg(row).arg(sample)));
        }
        for (int64_t pad = 2 * rowBytes; pad < targetStride; ++pad)
            QCOMPARE(out[pad], uint8_t(0xEE));
    }
}

void TestPlaneCopier::holdsThePictureUntilItIsCopied()
{
    std::vector<uint8_t> target(1 << 20);
    // Declared outside the block below, so the copier is still there when the caller's last
    // reference to the picture goes.
    PlaneCopier copier(2);
    // A weak reference tells whether the picture is gone without keeping it alive.
    std::weak_ptr<std::vector<uint8_t>> watched;
    {
        auto picture = std::make_shared<std::vector<uint8_t>>(target.size(), 0x5A);
        watched = picture;
        copier.Copy(picture->data(), 1024, target.data(), 1024, 1024, 1024, picture);
    }
    // The caller let go of the picture at once; the copier keeps it as long as it copies from it.
    copier.Wait();
    // Waiting is enough for the copier to let go: the picture must be freed here, while the copier
    // itself still exists.
    QVERIFY(watched.expired());
    // First and last byte of the 1024 rows of 1024 bytes, the two ends of the copy.
    QCOMPARE(target.front(), uint8_t(0x5A));
    QCOMPARE(target.back(), uint8_t(0x5A));
}

void TestPlaneCopier::halvesIntoTheAveragesOfTwoByTwoBlocks_data()
{
    QTest::addColumn<bool>("interleaved");
    QTest::addColumn<int>("texelBytes");
    QTest::addColumn<int>("channelBytes");
    QTest::addColumn<int>("texels");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("sourcePadding");
    QTest::addColumn<int>("targetPadding");
    QTest::addColumn<bool>("streamed");
    // The last column is what Streams() must answer for the halved size, not the source's: 960 x
    // 540 makes 518400 bytes and is not streamed, while the 1025 x 514 of a later row makes 526850
    // and is.
    QTest::newRow("8-bit luma once") << false << 1 << 1 << 1920 << 1080 << 1 << 0 << 0 << false;
    QTest::newRow("16-bit luma once, streamed") << false << 2 << 2 << 2048 << 1100 << 1 << 0 << 0 << true;
    QTest::newRow("16-bit luma twice, padded, streamed") << false << 2 << 2 << 3840 << 1200 << 2 << 128 << 64 << true;
    // Odd sizes at every level, rows that start off a vector boundary on both sides.
    QTest::newRow("8-bit odd sizes three times") << false << 1 << 1 << 1001 << 333 << 3 << 3 << 5 << false;
    QTest::newRow("8-bit odd sizes once, streamed") << false << 1 << 1 << 2049 << 1027 << 1 << 7 << 3 << true;
    QTest::newRow("RGBA8 odd sizes once") << false << 4 << 1 << 641 << 361 << 1 << 4 << 12 << false;
    QTest::newRow("RGBA8 twice, streamed") << false << 4 << 1 << 2048 << 1080 << 2 << 0 << 4 << true;
    // 3 x 1 becomes 2 x 1 and then 1 x 1, so the row below is absent at both levels and the column
    // beside at the first.
    QTest::newRow("smaller than a block") << false << 1 << 1 << 3 << 1 << 2 << 0 << 0 << false;
    QTest::newRow("interleaved 8-bit once") << true << 1 << 1 << 960 << 540 << 1 << 16 << 0 << false;
    QTest::newRow("interleaved 16-bit once, streamed") << true << 2 << 2 << 1920 << 1080 << 1 << 0 << 0 << true;
    // 333 x 97 goes to 167 x 49 and on to 84 x 25, with an odd width and height before each
    // halving.
    QTest::newRow("interleaved odd sizes twice") << true << 2 << 2 << 333 << 97 << 2 << 2 << 6 << false;
}

void TestPlaneCopier::halvesIntoTheAveragesOfTwoByTwoBlocks()
{
    QFETCH(bool, interleaved);
    QFETCH(int, texelBytes);
    QFETCH(int, channelBytes);
    QFETCH(int, texels);
    QFETCH(int, rows);
    QFETCH(int, times);
    QFETCH(int, sourcePadding);
    QFETCH(int, targetPadding);
    QFETCH(bool, streamed);
    const int64_t sourceStride = int64_t(texels) * texelBytes + sourcePadding;
    // Different seeds, so that an interleaved target with its planes swapped does not match.
    const auto first = Noise(size_t(sourceStride) * rows, 1);
    const auto second = Noise(size_t(sourceStride) * rows, 2);
    const int64_t halvedTexels = PlaneCopier::Halved(texels, times), halvedRows = PlaneCopier::Halved(rows, times);
    // For interleaved planes texelBytes is the size of one plane's sample, and a target texel is a
    // pair of them.
    const int64_t rowBytes = halvedTexels * texelBytes * (interleaved ? 2 : 1);
    const int64_t targetStride = rowBytes + targetPadding;
    // Guards the table: should the threshold move, a row would quietly stop covering the path it
    // is there for, and this fails instead.
    QCOMPARE(PlaneCopier::Streams(rowBytes * halvedRows), streamed);
    std::vector<uint8_t> target(size_t(targetStride * halvedRows), 0xEE);
    {
        PlaneCopier copier(3);
        // The two calls take the source width differently, as texels with their size when
        // interleaving and as bytes per row otherwise, though both give it before halving. The
        // empty braces pass no time counter.
        if (interleaved)
            copier.CopyInterleaved(first->data(), sourceStride, second->data(), sourceStride, target.data(), targetStride,
                                   texels, texelBytes, rows, first, {}, times);
        else
            copier.Copy(first->data(), sourceStride, target.data(), targetStride, int64_t(texels) * texelBytes, rows,
                        first, {}, {times, texelBytes, channelBytes});
        copier.Wait();
    }
    const Plane expected = Halved(ReadPlane(first->data(), sourceStride, texels, rows, texelBytes, channelBytes), times);
    const Plane expectedSecond =
        Halved(ReadPlane(second->data(), sourceStride, texels, rows, texelBytes, channelBytes), times);
    // Sizes are compared before any sample is, because At() holds coordinates at the edge and
    // would hide a reference that came out too small.
    QCOMPARE(expected.width, halvedTexels);
    QCOMPARE(expected.height, halvedRows);
    for (int64_t y = 0; y < halvedRows; ++y) {
        const uint8_t *row = target.data() + y * targetStride;
        for (int64_t x = 0; x < halvedTexels; ++x)
            for (int c = 0; c < expected.channels; ++c) {
                // Interleaved rows of the table have one channel, so c stays 0 and texel 3 of 16
                // bits is at byte 12. In plain RGBA8, texel 3, channel 2 is at byte 14.
                const int64_t offset = interleaved ? 2 * x * texelBytes : x * texelBytes + c * channelBytes;
                QVERIFY2(LoadChannel(row + offset, channelBytes) == expected.At(x, y, c)
                             && (!interleaved || LoadChannel(row + offset + texelBytes, channelBytes) == expectedSecond.At(x, y, c)),
                         qPrintable(QStringLiteral("row %1, texel %2, channel %3").arg(y).arg(x).arg(c)));
            }
        for (int64_t pad = rowBytes; pad < targetStride; ++pad)
            QCOMPARE(row[pad], uint8_t(0xEE));
    }
}

// No application object is made; the tests here need no event loop.
QTEST_APPLESS_MAIN(TestPlaneCopier)
#include "tst_planecopier.moc"
