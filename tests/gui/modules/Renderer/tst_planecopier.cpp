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
