/*
 * Checks the record of what each swap chain image still has to redraw. A change is added once and
 * owed by both images; taking an image's areas returns its debt and clears it for that image
 * alone. Tests about single areas start from Drawn(), where the first whole-frame debt is already
 * paid, since it would otherwise hide the rectangles. The frame is 100 by 100 pixels, so areas
 * read easily as shares of 10000.
 */
#include "modules/Renderer/VulkanWindow/FrameDamage.h"

#include <QList>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <utility>

namespace {

VkRect2D Vk(const QRect &rect)
{
    // The casts are needed because braces refuse a narrowing from int to unsigned. A negative
    // width or height would wrap to a huge extent, so rows may have negative positions but not
    // negative sizes.
    return {{rect.x(), rect.y()}, {uint32_t(rect.width()), uint32_t(rect.height())}};
}

QList<QRect> Rects(const FrameDamage::Areas &areas)
{
    QList<QRect> rects;
    for (const VkRect2D &rect : areas.rects)
        rects << QRect(rect.offset.x, rect.offset.y, int(rect.extent.width), int(rect.extent.height));
    // Sorted by top edge, then left edge, so that comparisons do not depend on the order in which
    // the areas are kept.
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    });
    return rects;
}

// Two images, both drawn once since the swap chain was made.
FrameDamage Drawn()
{
    FrameDamage damage;
    damage.Reset(2, {100, 100});
    damage.Take(0);
    damage.Take(1);
    return damage;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, so the two must be renamed together.
class TestFrameDamage : public QObject {
    Q_OBJECT
private slots:
    void newImagesOweEverything();
    void everyImageOwesAChangeUntilDrawn();
    void areasMergeClipOrBecomeTheWhole_data();
    void areasMergeClipOrBecomeTheWhole();
};

void TestFrameDamage::newImagesOweEverything()
{
    FrameDamage damage;
    damage.Reset(2, {100, 100});
    damage.Add(Vk({0, 0, 10, 10}));
    QVERIFY(damage.Take(0).whole);
    // Taking pays the debt of image 0 only, so IsOwed() stays true until image 1 is taken too.
    QVERIFY(damage.Take(0).IsEmpty());
    QVERIFY(damage.IsOwed());
    QVERIFY(damage.Take(1).whole);
    QVERIFY(!damage.IsOwed());
    // An image the damage does not know of (a swap chain made since) draws everything.
    QVERIFY(damage.Take(2).whole);
}

void TestFrameDamage::everyImageOwesAChangeUntilDrawn()
{
    FrameDamage damage = Drawn();
    damage.Add(Vk({10, 10, 20, 20}));
    QCOMPARE(Rects(damage.Take(0)), QList<QRect>{QRect(10, 10, 20, 20)});
    // Image 0 shows it now; image 1 still shows the frame before, and owes what changed since too.
    damage.Add(Vk({60, 60, 10, 10}));
    QCOMPARE(Rects(damage.Take(1)), (QList<QRect>{QRect(10, 10, 20, 20), QRect(60, 60, 10, 10)}));
    QCOMPARE(Rects(damage.Take(0)), QList<QRect>{QRect(60, 60, 10, 10)});
    QVERIFY(!damage.IsOwed());

    damage.AddAll();
    QVERIFY(damage.Take(0).whole);
    damage.Add(Vk({0, 0, 5, 5}));
    // A small area added after AddAll() does not narrow the whole frame that image 1 still owes,
    // while image 0, already redrawn, owes just that area.
    QVERIFY(damage.Take(1).whole);
    QCOMPARE(Rects(damage.Take(0)), QList<QRect>{QRect(0, 0, 5, 5)});
}

void TestFrameDamage::areasMergeClipOrBecomeTheWhole_data()
{
    QTest::addColumn<QList<QRect>>("added");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QList<QRect>>("owed");
    QTest::newRow("apart") << QList<QRect>{{0, 0, 10, 10}, {20, 0, 10, 10}} << false
                           << QList<QRect>{{0, 0, 10, 10}, {20, 0, 10, 10}};
    // The first covers columns 0 to 9 and the second starts at column 10, so they share an edge
    // but no pixel.
    QTest::newRow("side by side stay two") << QList<QRect>{{0, 0, 10, 10}, {10, 0, 10, 10}} << false
                                           << QList<QRect>{{0, 0, 10, 10}, {10, 0, 10, 10}};
    QTest::newRow("inside one") << QList<QRect>{{0, 0, 30, 30}, {5, 5, 10, 10}} << false
                                << QList<QRect>{{0, 0, 30, 30}};
    QTest::newRow("over one") << QList<QRect>{{5, 5, 10, 10}, {0, 0, 30, 30}} << false
                              << QList<QRect>{{0, 0, 30, 30}};
    QTest::newRow("overlapping merge") << QList<QRect>{{0, 0, 10, 10}, {5, 5, 10, 10}} << false
                                       << QList<QRect>{{0, 0, 15, 15}};
    // The last one meets the second alone; their box reaches the first.
    QTest::newRow("merge reaches on") << QList<QRect>{{0, 12, 5, 5}, {20, 0, 10, 16}, {2, 0, 20, 5}} << false
                                      << QList<QRect>{{0, 0, 30, 17}};
    // Columns -5 to 4 are cut to 0 to 4 and rows 90 to 109 to 90 to 99, which leaves 5 by 10
    // pixels.
    QTest::newRow("cut at the edges") << QList<QRect>{{-5, 90, 10, 20}} << false << QList<QRect>{{0, 90, 5, 10}};
    QTest::newRow("outside") << QList<QRect>{{100, 0, 10, 10}, {0, -20, 10, 10}, {3, 3, 0, 5}} << false
                             << QList<QRect>{};
    // 3000 and 2000 pixels are half of 10000 and stay areas; in the next row 5000 and 2500, three
    // quarters, become the whole frame.
    QTest::newRow("half the frame") << QList<QRect>{{0, 0, 100, 30}, {0, 60, 100, 20}} << false
                                    << QList<QRect>{{0, 0, 100, 30}, {0, 60, 100, 20}};
    QTest::newRow("most of the frame") << QList<QRect>{{0, 0, 100, 50}, {0, 60, 100, 25}} << true << QList<QRect>{};
    QList<QRect> many;
    // One area more than MaxAreas, none touching another, so only the limit can merge them. The
    // last one, at i = 8, ends at 82 by 18, which is the far corner of the expected box.
    for (int i = 0; i <= int(FrameDamage::MaxAreas); ++i)
        many << QRect(i * 10, i * 2, 2, 2);
    QTest::newRow("too many") << many << false << QList<QRect>{{0, 0, 82, 18}};
}

void TestFrameDamage::areasMergeClipOrBecomeTheWhole()
{
    QFETCH(QList<QRect>, added);
    QFETCH(bool, whole);
    QFETCH(QList<QRect>, owed);
    FrameDamage damage = Drawn();
    for (const QRect &rect : added)
        damage.Add(Vk(rect));
    const FrameDamage::Areas areas = damage.Take(1);
    QCOMPARE(areas.whole, whole);
    QCOMPARE(Rects(areas), owed);
    // Image 0 was not taken after the additions, so it still owes them. A whole frame comes with
    // an empty list, hence the separate test of whole.
    QCOMPARE(damage.IsOwed(), whole || !owed.isEmpty());
}

QTEST_APPLESS_MAIN(TestFrameDamage)
#include "tst_framedamage.moc"
