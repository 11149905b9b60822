#include "modules/Renderer/VulkanWindow/WindowFrameAreas.h"

#include <QList>
#include <QRect>
#include <QTest>

namespace {

VkRect2D Vk(const QRect &rect)
{
    return {{rect.x(), rect.y()}, {uint32_t(rect.width()), uint32_t(rect.height())}};
}

// A buffer handle for the copies; never dereferenced.
VkBuffer SomeBuffer()
{
    return reinterpret_cast<VkBuffer>(uintptr_t(0x10));
}

} // namespace

class TestWindowFrameAreas : public QObject {
    Q_OBJECT
private slots:
    // Copies land before the pass: a layer may copy only where no draw recorded before it reaches, and a
    // frame that takes no copies takes none.
    void copiesGoWhereNoEarlierDrawReaches_data()
    {
        QTest::addColumn<bool>("takesCopies");
        QTest::addColumn<QList<QRect>>("drawnBefore");
        QTest::addColumn<QList<QRect>>("copiedBefore");
        QTest::addColumn<QRect>("copy");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("nothing before") << true << QList<QRect>{} << QList<QRect>{} << QRect(0, 0, 50, 50) << true;
        QTest::newRow("beside a draw") << true << QList<QRect>{{50, 0, 50, 50}} << QList<QRect>{} << QRect(0, 0, 50, 50)
                                       << true;
        QTest::newRow("over a draw's corner") << true << QList<QRect>{{40, 40, 20, 20}} << QList<QRect>{}
                                              << QRect(0, 0, 50, 50) << false;
        QTest::newRow("over an earlier copy") << true << QList<QRect>{} << QList<QRect>{{0, 0, 50, 50}}
                                              << QRect(25, 25, 50, 50) << true;
        QTest::newRow("no copies this frame") << false << QList<QRect>{} << QList<QRect>{} << QRect(0, 0, 50, 50)
                                              << false;
    }
    void copiesGoWhereNoEarlierDrawReaches()
    {
        QFETCH(bool, takesCopies);
        QFETCH(QList<QRect>, drawnBefore);
        QFETCH(QList<QRect>, copiedBefore);
        QFETCH(QRect, copy);
        QFETCH(bool, allowed);
        WindowFrameAreas areas;
        areas.StartLayers(takesCopies);
        for (const QRect &drawn : drawnBefore)
            areas.AddLayerArea(Vk(drawn));
        for (const QRect &copied : copiedBefore)
            areas.AddLayerCopy({SomeBuffer(), Vk(copied), Vk(copied)});
        QCOMPARE(areas.MayCopyLayer(Vk(copy)), allowed);
    }

    // A draw reaches past the pixels it surely covers (an edge inside a pixel): a higher layer may not
    // copy where it reaches, though its area leaves those pixels out.
    void copiesKeepClearOfWhereADrawReaches()
    {
        WindowFrameAreas areas;
        areas.StartLayers(true);
        areas.AddLayerArea(Vk({101, 0, 99, 50}), Vk({100, 0, 100, 50}));
        QVERIFY(!areas.MayCopyLayer(Vk({0, 0, 101, 50})));
        QVERIFY(areas.MayCopyLayer(Vk({0, 0, 100, 50})));
    }

    // A copy counts as a layer's area: the scene is neither copied under it nor spared compositing over
    // it; the next frame starts without it.
    void copiesCountAsLayersForOneFrame()
    {
        WindowFrameAreas areas;
        areas.StartLayers(true);
        areas.AddLayerCopy({SomeBuffer(), Vk({0, 0, 100, 50}), Vk({0, 0, 100, 50})});
        QCOMPARE(areas.GetLayerCopies().size(), size_t(1));
        const auto outside = areas.OutsideLayers({Vk({0, 0, 100, 100})});
        QCOMPARE(outside.size(), size_t(1));
        QCOMPARE(outside[0].offset.y, 50);
        QCOMPARE(outside[0].extent.height, 50u);
        areas.StartLayers(true);
        QVERIFY(areas.GetLayerCopies().empty());
        QCOMPARE(areas.OutsideLayers({Vk({0, 0, 100, 100})}).size(), size_t(1));
        QCOMPARE(areas.OutsideLayers({Vk({0, 0, 100, 100})})[0].extent.height, 100u);
    }
};

QTEST_APPLESS_MAIN(TestWindowFrameAreas)
#include "tst_windowframeareas.moc"
