/*
 * Loads small QML scenes into a window that is never shown, has SceneDrawnAreas collect what they
 * draw, and compares the rectangles it reports over a video layer with regions worked out by hand.
 * Vulkan rectangles are turned into a QRegion to compare which pixels are covered, and their areas
 * are added up separately to catch pixels covered twice. The window is made anew for each test
 * row, while the QML engine is shared by them all.
 */
#include "modules/Renderer/SceneDrawnAreas.h"

#include "modules/Renderer/Frames/RenderFrame.h"
#include "modules/Renderer/Frames/RenderFrameSource.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QRegion)

namespace {

// Text for failure messages; an empty region reads as nothing rather than as a blank.
QString Describe(const QRegion &region)
{
    QStringList rects;
    for (const QRect &rect : region)
        rects << QStringLiteral("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    return rects.isEmpty() ? QStringLiteral("nothing") : rects.join(QLatin1Char(' '));
}

QRegion RegionOf(const std::vector<VkRect2D> &rects)
{
    // A union swallows overlaps, so equality of regions alone does not show that rectangles are
    // disjoint.
    QRegion region;
    for (const VkRect2D &rect : rects)
        region += QRect(rect.offset.x, rect.offset.y, int(rect.extent.width), int(rect.extent.height));
    return region;
}

// Pixels counted with their overlaps.
qint64 AreaOf(const std::vector<VkRect2D> &rects)
{
    qint64 area = 0;
    for (const VkRect2D &rect : rects)
        area += qint64(rect.extent.width) * rect.extent.height;
    return area;
}

// The rectangles of a QRegion never overlap, so this is its true pixel count. Two 10 x 10
// rectangles sharing 5 columns add up to 200 as a list but to 150 as a region, which is how an
// overlap shows.
qint64 AreaOf(const QRegion &region)
{
    qint64 area = 0;
    for (const QRect &rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

// A rectangle drawn `width` wide along the inside of `outer`, both grown by the margin.
QRegion Frame(const QRect &outer, int width)
{
    const int margin = SceneDrawnAreas::Margin;
    const QRect grown = outer.adjusted(-margin, -margin, margin, margin);
    // The hole starts a margin inside the border's inner edge. With a margin of 2, a 200 x 100
    // rectangle at (20, 20) with a border of 2 grows to 204 x 104 at (18, 18), and the hole is 192
    // x 92 at (24, 24): stripes 6 wide.
    return QRegion(grown) - QRegion(grown.adjusted(width + 2 * margin, width + 2 * margin, -width - 2 * margin,
                                                   -width - 2 * margin));
}

QRegion Grown(const QRect &rect)
{
    // With a margin of 2, a 100 x 20 rectangle at (10, 250) becomes 104 x 24 at (8, 248).
    const int margin = SceneDrawnAreas::Margin;
    return QRegion(rect.adjusted(-margin, -margin, margin, margin));
}

// Framed tiles, each with a chip at a height of its own, as a grid of video tiles shows them: the
// chips cut the region into bands that cut every frame's sides, and joined these come whole again.
QByteArray FramedTiles(int columns, int rows)
{
    QByteArray qml = "Item { anchors.fill: parent\n";
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Tiles 125 wide stand 130 apart, so with a margin of 2 one column stays free between
            // neighbours, the first at x = 127. Frames therefore never merge with each other.
            const QByteArray x = QByteArray::number(column * 130);
            const QByteArray y = QByteArray::number(row * 100);
            qml += "Rectangle { x: " + x + "; y: " + y + "; width: 125; height: 95; color: 'transparent';"
                   " border.width: 3; border.color: 'white' }\n";
            // Each chip sits 3 pixels lower within its tile than the one before: in a 3 x 3 grid
            // the offsets run from 10 to 34, so chips in one row of tiles start at different
            // heights.
            qml += "Rectangle { x: " + x + " + 20; y: " + y + " + 10 + " + QByteArray::number((row * columns + column) * 3)
                + "; width: 40; height: 8; color: 'black' }\n";
        }
    }
    return qml + "}";
}

// A video item as the scene holds it: it says it has contents, which the video layer draws.
class VideoItem : public RenderFrameSource {
public:
    explicit VideoItem(QQuickItem *parent) : RenderFrameSource(parent) { setFlag(ItemHasContents); }
};

} // namespace

class TestSceneDrawnAreas : public QObject {
    Q_OBJECT

private:
    // A 400 x 300 scene holding `qml` (QtQuick imported).
    QQuickItem *Load(const QByteArray &qml);

    // Declared before the window, so it is destroyed after it and outlives the items it made.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

private slots:
    void init();
    void cleanup();
    void drawnOverTheLayers_data();
    void drawnOverTheLayers();
    void followsAMovedItem();
    void videoItemLeavesOnlyWhatIsOverIt();
    void manyPiecesCountAsEverywhere();
    void piecesOneOnAnotherJoin_data();
    void piecesOneOnAnotherJoin();
};

void TestSceneDrawnAreas::init()
{
    // init() runs before each row of a data-driven test, so no scene sees items of the row before.
    window = std::make_unique<QQuickWindow>();
    window->resize(400, 300);
    // Set by hand as the window is never shown. The scenes fill this item through their anchors
    // and need its size.
    window->contentItem()->setSize({400, 300});
}

void TestSceneDrawnAreas::cleanup()
{
    window.reset();
}

QQuickItem *TestSceneDrawnAreas::Load(const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n" + qml, QUrl());
    // Null when the text does not compile as well as when its root is not an item.
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // Two different parents: this one owns the item, so that it goes with the window, and the next
    // puts it into the visual tree that Collect walks. The anchors of the root take hold with the
    // second.
    item->setParent(window->contentItem());
    item->setParentItem(window->contentItem());
    return item;
}

void TestSceneDrawnAreas::drawnOverTheLayers_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QRect>("layer");
    QTest::addColumn<QRegion>("expected");

    const QRect video(0, 0, 400, 300);
    QTest::newRow("label over a video layer")
        << QByteArray("Item { anchors.fill: parent\n"
                      "  Rectangle { x: 10; y: 250; width: 100; height: 20; color: '#202020'\n"
                      "    Text { anchors.centerIn: parent; text: 'Ann'; color: 'white' } } }")
        << video << Grown({10, 250, 100, 20});
    // The grown label spans x 8 to 112 and y 248 to 272; the layer begins at 50, which leaves 62 x
    // 24.
    QTest::newRow("label partly beside the layer")
        << QByteArray("Rectangle { x: 10; y: 250; width: 100; height: 20; color: 'black' }") << QRect(50, 0, 350, 300)
        << QRegion(50, 248, 62, 24);
    // Three ways to draw nothing: no fill and a border of width 0, no fill and a transparent
    // border, and a plain Item.
    QTest::newRow("transparent container")
        << QByteArray("Item { anchors.fill: parent\n"
                      "  Rectangle { anchors.fill: parent; color: 'transparent'; border.width: 0 }\n"
                      "  Rectangle { width: 50; height: 50; color: 'transparent'; border.width: 3;"
                      " border.color: 'transparent' }\n"
                      "  Item { x: 20; y: 20; width: 100; height: 100 } }")
        << video << QRegion();
    // Only the border's stripes count. The open middle stays free for the video beneath.
    QTest::newRow("transparent Rectangle with a visible border")
        << QByteArray("Rectangle { x: 20; y: 20; width: 200; height: 100; color: 'transparent';"
                      " border.width: 2; border.color: 'white' }")
        << video << Frame({20, 20, 200, 100}, 2);
    // Qt keeps no public account of whether a border was ever given: one left as it was counts.
    QTest::newRow("transparent Rectangle with its border left alone")
        << QByteArray("Rectangle { x: 20; y: 20; width: 200; height: 100; color: 'transparent' }") << video
        << Frame({20, 20, 200, 100}, 1);
    // The stripe is as wide as the radius, 10, and not as the border, 1, since a rounded corner
    // reaches that far inwards.
    QTest::newRow("rounded corners widen the border")
        << QByteArray("Rectangle { x: 20; y: 20; width: 200; height: 100; color: 'transparent'; radius: 10;"
                      " border.width: 1; border.color: 'white' }")
        << video << Frame({20, 20, 200, 100}, 10);
    // An alpha of 0x10 is faint but not zero, so the whole rectangle counts.
    QTest::newRow("translucent fill draws it all")
        << QByteArray("Rectangle { x: 20; y: 20; width: 200; height: 100; color: '#10ffffff' }") << video
        << Grown({20, 20, 200, 100});
    // Clipping leaves 50 x 50 of the child, and the margin is added after that: the result reaches
    // 2 pixels past the clip.
    QTest::newRow("clipped child")
        << QByteArray("Item { width: 100; height: 100; clip: true\n"
                      "  Rectangle { x: 50; y: 50; width: 200; height: 200; color: 'red' } }")
        << video << Grown({50, 50, 50, 50});
    // Opacity 0 hides the child as well, although the child's own opacity is 1.
    QTest::newRow("hidden and opacity 0")
        << QByteArray("Item { anchors.fill: parent\n"
                      "  Rectangle { width: 50; height: 50; color: 'red'; visible: false }\n"
                      "  Item { opacity: 0; Rectangle { x: 100; width: 50; height: 50; color: 'red' } } }")
        << video << QRegion();
    // The item is drawn from a texture of its own size, so all of it counts, where the Rectangle
    // inside would leave only a frame.
    QTest::newRow("layer counts over its rectangle")
        << QByteArray("Item { x: 30; y: 40; width: 100; height: 60; layer.enabled: true\n"
                      "  Rectangle { anchors.fill: parent; color: 'transparent' } }")
        << video << Grown({30, 40, 100, 60});
    QTest::newRow("effect counts over its rectangle")
        << QByteArray("ShaderEffect { x: 30; y: 40; width: 100; height: 60 }") << video << Grown({30, 40, 100, 60});
    // Painting order decides: the two rectangles before the effect are dropped and the one after
    // it stays.
    QTest::newRow("clearing effect takes away what is under it")
        << QByteArray("Item { anchors.fill: parent\n"
                      "  Rectangle { anchors.fill: parent; color: '#313131' }\n"
                      "  Rectangle { x: 10; y: 10; width: 30; height: 30; color: 'black' }\n"
                      "  ShaderEffect { anchors.fill: parent; blending: false; property bool clearsScene: true }\n"
                      "  Rectangle { x: 10; y: 250; width: 100; height: 20; color: 'black' } }")
        << video << Grown({10, 250, 100, 20});
    // A negative z puts the effect beneath its parent's own fill, so the fill comes later and
    // survives. The expected region is cut to the layer, as the grown one would stick out.
    QTest::newRow("clearing effect below zero is painted first")
        << QByteArray("Rectangle { anchors.fill: parent; color: '#313131'\n"
                      "  ShaderEffect { z: -1; anchors.fill: parent; blending: false; property bool clearsScene: true } }")
        << video << QRegion(video);
    // Blending is on by default, so the property alone is not enough to clear: the effect counts
    // as drawn and the rectangle before it remains.
    QTest::newRow("blending effect clears nothing")
        << QByteArray("Item { anchors.fill: parent\n"
                      "  Rectangle { x: 10; y: 10; width: 30; height: 30; color: 'black' }\n"
                      "  ShaderEffect { x: 100; width: 100; height: 100; property bool clearsScene: true } }")
        << video << ((Grown({10, 10, 30, 30}) + Grown({100, 0, 100, 100})) & QRegion(video));
    QTest::newRow("nothing over the layer")
        << QByteArray("Rectangle { x: 10; y: 10; width: 30; height: 30; color: 'black' }") << QRect(100, 100, 200, 100)
        << QRegion();
}

void TestSceneDrawnAreas::drawnOverTheLayers()
{
    QFETCH(QByteArray, qml);
    QFETCH(QRect, layer);
    QFETCH(QRegion, expected);
    QVERIFY(Load(qml));

    const SceneDrawnAreas areas = SceneDrawnAreas::Collect(window->contentItem(), 1);
    // An answer of everywhere would make Within return whole layers, and the comparison below
    // would say little about the scene.
    QVERIFY(!areas.IsEverywhere());
    const VkRect2D layerRect{{layer.x(), layer.y()}, {uint32_t(layer.width()), uint32_t(layer.height())}};
    const std::vector<VkRect2D> over = areas.Within({layerRect});
    const QRegion seen = RegionOf(over);
    QVERIFY2(seen == expected, qPrintable(Describe(seen) + QStringLiteral(" instead of ") + Describe(expected)));
    // Each pixel is composited once.
    QCOMPARE(AreaOf(over), AreaOf(expected));
}

void TestSceneDrawnAreas::followsAMovedItem()
{
    QQuickItem *label = Load("Rectangle { x: 10; y: 250; width: 100; height: 20; color: 'black' }");
    QVERIFY(label);
    const SceneDrawnAreas before = SceneDrawnAreas::Collect(window->contentItem(), 1);
    label->setX(200);
    const SceneDrawnAreas after = SceneDrawnAreas::Collect(window->contentItem(), 1);
    // Both collections are values of their own: moving the label must leave the first as it was,
    // and comparing them must notice the move.
    QVERIFY(!(after == before));
    QCOMPARE(after.GetRegion(), Grown({200, 250, 100, 20}));

    // In framebuffer pixels of a scaled scene.
    const SceneDrawnAreas scaled = SceneDrawnAreas::Collect(window->contentItem(), 2);
    // Position, size and margin are all scaled: 200 * 2 - 4 = 396, 250 * 2 - 4 = 496, 100 * 2 + 8
    // = 208 and 20 * 2 + 8 = 48.
    QCOMPARE(scaled.GetRegion(), QRegion(396, 496, 208, 48));
}

void TestSceneDrawnAreas::videoItemLeavesOnlyWhatIsOverIt()
{
    // On the stack, so it is destroyed before cleanup() takes the window and its content item
    // down.
    VideoItem video(window->contentItem());
    video.setSize({400, 300});
    QQuickItem *label = Load("Rectangle { x: 10; y: 250; width: 100; height: 20; color: 'black' }");
    QVERIFY(label);
    // Moves the label over the video in the visual tree only; the content item still owns it.
    label->setParentItem(&video);
    const SceneDrawnAreas areas = SceneDrawnAreas::Collect(window->contentItem(), 1);
    // The video covers the whole scene and yet adds nothing of its own.
    QCOMPARE(RegionOf(areas.Within({{{0, 0}, {400, 300}}})), Grown({10, 250, 100, 20}));
}

void TestSceneDrawnAreas::manyPiecesCountAsEverywhere()
{
    QByteArray grid = "Item { anchors.fill: parent\n";
    // 144 squares with gaps of 20 and 14 pixels between them, too wide for the margins to bridge,
    // so the pieces cannot be joined into fewer.
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column)
            grid += QByteArray("Rectangle { x: ") + QByteArray::number(column * 30) + "; y: " + QByteArray::number(row * 24)
                + "; width: 10; height: 10; color: 'red' }\n";
    }
    QVERIFY(Load(grid + "}"));
    const SceneDrawnAreas areas = SceneDrawnAreas::Collect(window->contentItem(), 1);
    QVERIFY(areas.IsEverywhere());
    // Two layers that together make up the scene. Counting as everywhere means each comes back
    // whole.
    const std::vector<VkRect2D> layers = {{{0, 0}, {400, 150}}, {{0, 150}, {400, 150}}};
    QCOMPARE(RegionOf(areas.Within(layers)), QRegion(0, 0, 400, 300));

    // A scene never read is no different.
    QVERIFY(SceneDrawnAreas().IsEverywhere());
}

void TestSceneDrawnAreas::piecesOneOnAnotherJoin_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<int>("pieces"); // at most, over the whole scene

    // A frame takes 4 rectangles and its chip 1, so 2 tiles need at most 10 and 9 tiles at most
    // 45.
    QTest::newRow("a frame beside a chip") << FramedTiles(2, 1) << 10;
    QTest::newRow("nine framed tiles past the limit of bands") << FramedTiles(3, 3) << 45;
    // One pixel apart they stay two: joined, they would cover the row between them.
    QTest::newRow("a gap keeps its pieces apart")
        << QByteArray("Item { anchors.fill: parent\n"
                      "  Rectangle { x: 10; y: 10; width: 50; height: 20; color: 'black' }\n"
                      "  Rectangle { x: 10; y: 35; width: 50; height: 20; color: 'black' } }")
        << 2;
    // With their margins the two overlap in rows 28 to 31, but they end at x = 62 and x = 92. No
    // single rectangle covers just the two, so they stay two pieces.
    QTest::newRow("same edges, other widths") << QByteArray("Item { anchors.fill: parent\n"
                      "  Rectangle { x: 10; y: 10; width: 50; height: 20; color: 'black' }\n"
                      "  Rectangle { x: 10; y: 30; width: 80; height: 20; color: 'black' } }")
        << 2;
}

void TestSceneDrawnAreas::piecesOneOnAnotherJoin()
{
    QFETCH(QByteArray, qml);
    QFETCH(int, pieces);
    QVERIFY(Load(qml));
    const SceneDrawnAreas areas = SceneDrawnAreas::Collect(window->contentItem(), 1);
    QVERIFY(!areas.IsEverywhere());
    const QRegion whole(0, 0, 400, 300);
    const std::vector<VkRect2D> over = areas.Within({{{0, 0}, {400, 300}}});
    // An upper bound: fewer pieces are welcome as long as the checks below still find the same
    // pixels.
    QVERIFY2(int(over.size()) <= pieces, qPrintable(QString::number(over.size())));
    // Every drawn pixel once, and nothing more.
    const QRegion expected = areas.GetRegion() & whole;
    QCOMPARE(RegionOf(over), expected);
    QCOMPARE(AreaOf(over), AreaOf(expected));
}

// Makes the application object that a QQuickWindow cannot do without.
QTEST_MAIN(TestSceneDrawnAreas)
#include "tst_scenedrawnareas.moc"
