/*
 * Feeds the thumbnail strip's planning script with counts and sizes and compares the returned
 * columns, rows, tile size and cell positions with known numbers. A small QML object imports the
 * script and forwards to it, so no window or strip is needed. Plan packs its arguments into one
 * script object, calls that forwarder and hands back the script's result. The table covers grids,
 * a row and a column in a single pass each, and the last test feeds one pass's result into the
 * next.
 */
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

// The strip's layout arithmetic, through the script the view runs.
class TestThumbnailGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void plansTheTiles_data();
    void plansTheTiles();
    void shapeSettlesOnTheSecondPass();

private:
    // The layout numbers are those of the table's rows: 0 for the row, 1 for the column, 2 for the
    // grids.
    QJSValue Plan(int count, QSizeF size, int spacing, int layout, bool attachedGrid, int maxCount, bool ratioLarge);

    // Declared before the planner, so it is destroyed after it: the planner is an object of this
    // engine and must not outlive it.
    QQmlEngine engine;
    std::unique_ptr<QObject> planner;
};

void TestThumbnailGrid::initTestCase()
{
    QQmlComponent component(&engine);
    // The script is reached through a QML import, and the wrapper's plan function makes it
    // callable from C++ by name. The import path is absolute, so the component needs no base URL.
    component.setData("import QtQml\n"
                      "import \"qrc:/corvanta/gui/components/Thumbnails/ThumbnailGrid.js\" as ThumbnailGrid\n"
                      "QtObject { function plan(p) { return ThumbnailGrid.plan(p) } }",
                      QUrl());
    planner.reset(component.create());
    // create returns null when the import or the source has an error; the component's message then
    // names the cause.
    QVERIFY2(planner, qPrintable(component.errorString()));
}

QJSValue TestThumbnailGrid::Plan(int count, QSizeF size, int spacing, int layout, bool attachedGrid, int maxCount,
                                 bool ratioLarge)
{
    QJSValue input = engine.newObject();
    input.setProperty("count", count);
    input.setProperty("width", size.width());
    input.setProperty("height", size.height());
    input.setProperty("spacing", spacing);
    input.setProperty("layout", layout);
    input.setProperty("attachedGrid", attachedGrid);
    input.setProperty("maxCount", maxCount);
    input.setProperty("ratioLarge", ratioLarge);
    QVariant result;
    QMetaObject::invokeMethod(planner.get(), "plan", Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, QVariant::fromValue(input)));
    // When the call fails, the variant stays empty and this gives an undefined value, which
    // plansTheTiles tests for before it reads anything.
    return result.value<QJSValue>();
}

// Positions follow from the tile size. In the first row three tiles of 498 and two gaps of 20 take
// 1534 of 1600, so the left margin is 33 and the next tiles start at 551 and 1069. The heights
// take 3 x 280 + 40 = 880 of 900, which leaves 10 above.
void TestThumbnailGrid::plansTheTiles_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("attachedGrid");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<bool>("ratioLarge");
    // columns, rows, tiles with a cell, tile width, tile height, overflow tile, 16:9 kept
    QTest::addColumn<QList<int>>("grid");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::addColumn<int>("maxContentHeight");

    // 16:9 and 4:3 both give 3 x 3 (16:9 kept); nine cells for twelve tiles: eight tiles and the "+4" tile.
    QTest::newRow("main grid, 12 tiles, at most 9")
        << 12 << QSizeF(1600, 900) << 20 << 2 << true << 9 << true << QList<int>{3, 3, 8, 498, 280, 1, 1}
        << QList<QPoint>{{33, 10}, {551, 10}, {1069, 10}, {33, 310}, {551, 310}, {1069, 310}, {33, 610},
                         {551, 610}, {1069, 610}}
        << -1;
    // Four cells for five tiles: three tiles are shown and the fourth cell stands for the other
    // two.
    QTest::newRow("main grid, no maximum: side 2")
        << 5 << QSizeF(1600, 900) << 20 << 2 << true << 0 << true << QList<int>{2, 2, 3, 764, 430, 1, 1}
        << QList<QPoint>{{26, 10}, {810, 10}, {26, 460}, {810, 460}} << -1;
    // Each row is centred on its own cell count.
    QTest::newRow("main grid, 5 tiles, at most 25")
        << 5 << QSizeF(1600, 900) << 20 << 2 << true << 25 << true << QList<int>{3, 2, 5, 513, 289, 0, 1}
        << QList<QPoint>{{11, 151}, {544, 151}, {1077, 151}, {277, 460}, {810, 460}} << -1;
    // Taller than wide: the rows are counted first, the columns from what they leave.
    QTest::newRow("main grid, portrait")
        << 6 << QSizeF(500, 900) << 20 << 2 << true << 9 << true << QList<int>{2, 3, 6, 230, 129, 0, 1}
        << QList<QPoint>{{10, 237}, {260, 237}, {10, 386}, {260, 386}, {10, 535}, {260, 535}} << -1;
    // The seventh tile is alone in its row: (800 - 259) / 2 = 270.5, rounded to 271. The two
    // detached grids are the rows that expect a maximum content height, 480 for three rows of
    // tiles and 160 for one.
    QTest::newRow("detached grid, 7 tiles")
        << 7 << QSizeF(800, 600) << 6 << 2 << false << 0 << false << QList<int>{3, 3, 7, 259, 194, 0, 0}
        << QList<QPoint>{{6, 3}, {271, 3}, {536, 3}, {6, 203}, {271, 203}, {536, 203}, {271, 403}} << 480;
    QTest::newRow("detached grid, 1 tile")
        << 1 << QSizeF(800, 600) << 6 << 2 << false << 0 << false << QList<int>{1, 1, 1, 792, 594, 0, 0}
        << QList<QPoint>{{4, 3}} << 160;
    QTest::newRow("row")
        << 3 << QSizeF(1000, 160) << 6 << 0 << false << 0 << false << QList<int>{3, 1, 3, 213, 160, 0, 0}
        << QList<QPoint>{{175, 0}, {394, 0}, {613, 0}} << -1;
    // Three tiles of 160 and two gaps of 6 need 492, more than the 400 there are. The column then
    // starts at 0 instead of being centred at a negative position.
    QTest::newRow("column")
        << 3 << QSizeF(300, 400) << 6 << 1 << false << 0 << false << QList<int>{1, 3, 3, 213, 160, 0, 0}
        << QList<QPoint>{{44, 0}, {44, 166}, {44, 332}} << -1;
}

void TestThumbnailGrid::plansTheTiles()
{
    QFETCH(int, count);
    QFETCH(QSizeF, size);
    QFETCH(int, spacing);
    QFETCH(int, layout);
    QFETCH(bool, attachedGrid);
    QFETCH(int, maxCount);
    QFETCH(bool, ratioLarge);
    QFETCH(QList<int>, grid);
    QFETCH(QList<QPoint>, cells);
    QFETCH(int, maxContentHeight);

    const QJSValue plan = Plan(count, size, spacing, layout, attachedGrid, maxCount, ratioLarge);
    QVERIFY(!plan.isUndefined());
    // Same order as the "grid" column, with the two flags turned into 1 or 0 so that a single
    // comparison covers the lot.
    const QList<int> found{plan.property("columns").toInt(),      plan.property("rows").toInt(),
                           plan.property("thumbsToShow").toInt(), plan.property("width").toInt(),
                           plan.property("height").toInt(),       plan.property("overflow").toBool() ? 1 : 0,
                           plan.property("ratioLarge").toBool() ? 1 : 0};
    QCOMPARE(found, grid);
    QList<QPoint> placed;
    const QJSValue list = plan.property("cells");
    // Comparing whole lists checks the number and the order of the cells as well. The overflow
    // tile's cell is part of the list: nine cells where eight tiles are shown.
    for (int index = 0; index < list.property("length").toInt(); ++index)
        placed << QPoint(list.property(index).property("x").toInt(), list.property(index).property("y").toInt());
    // toInt cuts off fractions, so a rounded-up position such as 175 has to come out of the script
    // that way.
    QCOMPARE(placed, cells);
    QCOMPARE(plan.property("maxContentHeight").toInt(), maxContentHeight);
}

// The first pass of a new strip still uses the 16:9 shape; every later one the shape the pass left.
void TestThumbnailGrid::shapeSettlesOnTheSecondPass()
{
    // At 16:9 a width of 213 gives a height of 120, which leaves 20 above and below in the 160
    // there are.
    const QJSValue first = Plan(3, {1000, 160}, 6, 0, false, 0, true);
    QCOMPARE(first.property("width").toInt(), 213);
    QCOMPARE(first.property("height").toInt(), 120);
    QCOMPARE(first.property("cells").property(0).property("y").toInt(), 20);
    QVERIFY(!first.property("ratioLarge").toBool());
    // The flag the first pass returned goes in here, as a strip would carry it from pass to pass.
    // Now the tile fills the height: 160 at 4:3 is 213 wide.
    const QJSValue second = Plan(3, {1000, 160}, 6, 0, false, 0, first.property("ratioLarge").toBool());
    QCOMPARE(second.property("height").toInt(), 160);
    // The content reaches to the right edge of the last tile and includes the left margin: 175 + 3
    // x 213 + 2 x 6 = 826.
    QCOMPARE(second.property("contentWidth").toInt(), 826);
    QCOMPARE(second.property("contentHeight").toInt(), 160);
}

QTEST_MAIN(TestThumbnailGrid)
#include "tst_thumbnailgrid.moc"
