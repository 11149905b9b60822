#include "modules/Renderer/PlaneCopier.h"

#include <QTest>

#include <cstdint>
#include <memory>
#include <vector>

class TestPlaneCopier : public QObject {
    Q_OBJECT
private slots:
    void copiesEveryRowAndLeavesThePaddingAlone_data();
    void copiesEveryRowAndLeavesThePaddingAlone();
    void interleavesTwoPlanesSampleBySample_data();
    void interleavesTwoPlanesSampleBySample();
    void holdsThePictureUntilItIsCopied();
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
    QTest::newRow("padded target") << 3 << 3840 << 277 << 0 << 256;
    // Rows wider than a band: one row per band.
    QTest::newRow("rows wider than a band") << 2 << int(PlaneCopier::BandBytes) + 3 << 5 << 7 << 9;
    // Without helpers the waiting caller copies everything.
    QTest::newRow("no helpers") << 0 << 1920 << 300 << 16 << 32;
    // Large enough to be written around the caches, with rows that start at every offset from a vector
    // boundary on both sides and end short of a whole vector.
    QTest::newRow("streamed, ragged rows") << 3 << 1001 << int(PlaneCopier::StreamedBytes / 1001) + 9 << 3 << 5;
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
    for (size_t i = 0; i < source->size(); ++i)
        (*source)[i] = uint8_t(i * 7 + i / 251);
    // Two pictures into two targets in one frame, as two tiles would.
    std::vector<uint8_t> first(size_t(targetStride) * rows, 0xEE), second(first.size(), 0xEE);
    auto copyNs = std::make_shared<std::atomic<int64_t>>(0);
    {
        PlaneCopier copier(helpers);
        copier.Copy(source->data(), sourceStride, first.data(), targetStride, rowBytes, rows, source, copyNs);
        copier.Copy(source->data(), sourceStride, second.data(), targetStride, rowBytes, rows, source);
        copier.Wait();
        // The wait is timed as the waiting thread spent it, its own copying included.
        const PlaneCopier::WaitTimes waited = copier.GetWaitTimes();
        QCOMPARE(waited.waits, 1);
        QVERIFY(waited.wallNs >= waited.copyingNs);
        if (helpers == 0)
            QVERIFY(waited.copyingNs > 0);
        for (const auto *target : {&first, &second}) {
            for (int row = 0; row < rows; ++row) {
                const uint8_t *copied = target->data() + row * targetStride;
                QVERIFY2(std::equal(copied, copied + rowBytes, source->data() + row * sourceStride),
                         qPrintable(QStringLiteral("row %1").arg(row)));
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
    QTest::newRow("ragged rows, 16-bit") << 0 << 2 << 7 << 5 << 2 << 0 << 6;
    // Streamed: target rows that start off a vector boundary by whole pairs, and by half a pair, which
    // the stores cannot reach alignment from.
    QTest::newRow("streamed, rows off alignment by pairs") << 3 << 1 << 1001 << int(PlaneCopier::StreamedBytes / 2002) + 5
                                                           << 1 << 3 << 6;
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
    const int64_t rowBytes = int64_t(samples) * sampleBytes;
    const int64_t firstStride = rowBytes + firstPadding, secondStride = rowBytes + secondPadding;
    const int64_t targetStride = 2 * rowBytes + targetPadding;
    auto first = std::make_shared<std::vector<uint8_t>>(size_t(firstStride) * rows);
    auto second = std::make_shared<std::vector<uint8_t>>(size_t(secondStride) * rows);
    for (size_t i = 0; i < first->size(); ++i)
        (*first)[i] = uint8_t(i * 7 + i / 251);
    for (size_t i = 0; i < second->size(); ++i)
        (*second)[i] = uint8_t(i * 13 + i / 127 + 1);
    std::vector<uint8_t> target(size_t(targetStride) * rows, 0xEE);
    {
        PlaneCopier copier(helpers);
        copier.CopyInterleaved(first->data(), firstStride, second->data(), secondStride, target.data(), targetStride,
                               samples, sampleBytes, rows, first);
        copier.Wait();
    }
    for (int row = 0; row < rows; ++row) {
        const uint8_t *out = target.data() + row * targetStride;
        for (int sample = 0; sample < samples; ++sample) {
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
    PlaneCopier copier(2);
    std::weak_ptr<std::vector<uint8_t>> watched;
    {
        auto picture = std::make_shared<std::vector<uint8_t>>(target.size(), 0x5A);
        watched = picture;
        copier.Copy(picture->data(), 1024, target.data(), 1024, 1024, 1024, picture);
    }
    // The caller let go of the picture at once; the copier keeps it as long as it copies from it.
    copier.Wait();
    QVERIFY(watched.expired());
    QCOMPARE(target.front(), uint8_t(0x5A));
    QCOMPARE(target.back(), uint8_t(0x5A));
}

QTEST_APPLESS_MAIN(TestPlaneCopier)
#include "tst_planecopier.moc"
