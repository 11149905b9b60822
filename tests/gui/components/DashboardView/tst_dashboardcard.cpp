#include "DashboardGridHost.h"
#include "DashboardTiles.h"
#include "QmlViewFixture.h"

#include <QJsonArray>
#include <QQmlProperty>
#include <QSGRendererInterface>
#include <QTest>

#include <cmath>

using namespace DashboardGridHost;

// A room card as a graphics device draws it: its opaque inside and the blended pieces along its edge
// are drawn by different shaders, which must map the picture onto the card alike; a resting card draws
// the copy of its face, which must show what the face drawn in place shows.
class TestDashboardCard : public QObject {
    Q_OBJECT
private slots:
    void insideMeetsTheEdgeWithoutSeam_data();
    void insideMeetsTheEdgeWithoutSeam();
    void restingCopyShowsTheFace_data();
    void restingCopyShowsTheFace();
    void hoverGlowFadesFromThePicture_data();
    void hoverGlowFadesFromThePicture();
    void scrolledRowsLeaveOffAtTheGridsTop();
    void gridGoesQuietlyWithRowsKeptForReuse();
};

namespace {

int ChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The largest difference between the pixels of row (or column) `first` and the next one, along `span`.
int StepAcross(const QImage &shot, bool rows, int first, int spanFrom, int spanTo)
{
    int largest = 0;
    for (int along = spanFrom; along < spanTo; ++along)
        largest = std::max(largest, rows ? ChannelDifference(shot.pixel(along, first), shot.pixel(along, first + 1))
                                         : ChannelDifference(shot.pixel(first, along), shot.pixel(first + 1, along)));
    return largest;
}

// The grid with one room of each name; its cards in reading order, none where it did not settle.
QList<QQuickItem *> ShowRooms(QmlViewFixture &view, std::initializer_list<const char *> names,
                              const QString &participants = QStringLiteral("0"))
{
    QJsonArray rooms;
    for (const char *name : names)
        rooms.append(Room(QString::fromLatin1(name), false, participants));
    view.Find<QObject>("state")->setProperty("dashboardRooms", rooms.toVariantList());
    if (!QQuickTest::qWaitForItemPolished(view.Find("dashboardRoomsGrid")))
        return {};
    return TilesInOrder(view.Find("dashboardRoomsGrid"));
}

// What the window shows, once it has drawn a frame; null if it never did.
QImage Grab(QmlViewFixture &view)
{
    QImage shot;
    return QTest::qWaitFor([&] { return !(shot = view.window->grabWindow()).isNull(); }) ? shot : QImage();
}

} // namespace

void TestDashboardCard::insideMeetsTheEdgeWithoutSeam_data()
{
    // Three columns of a 1280-wide grid: the cards start at three different fractions of a pixel.
    QTest::addColumn<int>("card");
    QTest::newRow("first column") << 0;
    QTest::newRow("second column") << 1;
    QTest::newRow("third column") << 2;
}

// The picture varies smoothly, so across the line where the inside meets an edge piece it changes no
// more than between two neighbouring lines of the inside; a piece or an inside that placed the picture
// differently would show there as a step.
void TestDashboardCard::insideMeetsTheEdgeWithoutSeam()
{
    QFETCH(int, card);
    QmlViewFixture view;
    QVERIFY(view.Load(host));
    if (view.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        QSKIP("Qt Quick's software renderer draws no shaders");
    const QList<QQuickItem *> tiles = ShowRooms(view, {"Edit Bay", "Grading", "Mix Stage"});
    QCOMPARE(tiles.size(), 3);
    QQuickItem *fill = view.Find("roomCardFill", tiles[card]);
    QTRY_VERIFY(fill->isVisible());

    const QImage shot = Grab(view);
    QVERIFY(!shot.isNull());
    const QRectF inside = fill->mapRectToScene(QRectF(0, 0, fill->width(), fill->height()));
    // Whole pixels of the inside: those whose centre it covers.
    const int top = int(std::ceil(inside.top() - 0.5)), bottom = int(std::ceil(inside.bottom() - 0.5)) - 1;
    const int left = int(std::ceil(inside.left() - 0.5)), right = int(std::ceil(inside.right() - 0.5)) - 1;
    // Away from the rounded corners, where the edge pieces cover their pixels fully.
    const int fromX = left + 20, toX = right - 20, fromY = top + 10, toY = bottom - 10;

    const int rowStep = std::max(StepAcross(shot, true, top + 4, fromX, toX), StepAcross(shot, true, bottom - 5, fromX, toX));
    const int columnStep = std::max(StepAcross(shot, false, left + 4, fromY, toY), StepAcross(shot, false, right - 5, fromY, toY));
    const int tolerance = 3;
    QVERIFY2(StepAcross(shot, true, top - 1, fromX, toX) <= rowStep + tolerance, "top");
    QVERIFY2(StepAcross(shot, true, bottom, fromX, toX) <= rowStep + tolerance, "bottom");
    // Beside the inside a column of the picture is whole only where the card's edge lies half a pixel
    // or more beyond it; elsewhere that column is the smoothed edge.
    const QRectF picture = inside.adjusted(-1, 0, 1, 0);
    if (left - 0.5 - picture.left() >= 0.5)
        QVERIFY2(StepAcross(shot, false, left - 1, fromY, toY) <= columnStep + tolerance, "left");
    if (picture.right() - (right + 1.5) >= 0.5)
        QVERIFY2(StepAcross(shot, false, right, fromY, toY) <= columnStep + tolerance, "right");
}

void TestDashboardCard::restingCopyShowsTheFace_data()
{
    // The columns of a 1280-wide grid start at three fractions of a pixel, its second row at a fourth.
    QTest::addColumn<int>("card");
    QTest::newRow("first column") << 0;
    QTest::newRow("second column") << 1;
    QTest::newRow("third column") << 2;
    QTest::newRow("second row") << 4;
}

// The copy is drawn texel for device pixel over the grid's backdrop: a copy made or placed half a
// pixel off, or a backdrop of another colour or short of a pixel of the copy, differs from the face
// drawn in place over the grid by tens of steps. The smoothed pixels along the card's edge and its
// glyphs' edges may differ by a few: the copy keeps a blended pixel in 8 bits, and the copy's texts are
// placed from another origin.
void TestDashboardCard::restingCopyShowsTheFace()
{
    QFETCH(int, card);
    QmlViewFixture view;
    QVERIFY(view.Load(host));
    if (view.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        QSKIP("Qt Quick's software renderer draws no shaders");
    // A card under the pointer glows and draws its face in place.
    QTest::mouseMove(view.window.get(), QPoint(1, 1));
    const QList<QQuickItem *> tiles =
        ShowRooms(view, {"Edit Bay", "Grading", "Mix Stage", "Foley", "Conform"}, QStringLiteral("3"));
    QCOMPARE(tiles.size(), 5);
    QQuickItem *tile = tiles[card];
    QTRY_VERIFY(view.Find("roomCardFill", tile)->isVisible());
    QTRY_VERIFY(view.Find("roomCopyInside", tile));

    const QImage copied = Grab(view);
    // In place the face lies over the grid itself, not over the backdrop the copy is drawn on.
    QQmlProperty::write(view.Find("roomCardFace", tile), QStringLiteral("layer.enabled"), false);
    QQmlProperty::write(view.Find("roomCardBackdrop", tile), QStringLiteral("visible"), false);
    QTRY_VERIFY(!view.Find("roomCopyInside", tile));
    const QImage inPlace = Grab(view);
    QVERIFY(!copied.isNull() && !inPlace.isNull());

    const QRect area = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height())).toAlignedRect().adjusted(-2, -2, 2, 2);
    int largest = 0, differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int difference = ChannelDifference(copied.pixel(x, y), inPlace.pixel(x, y));
            largest = std::max(largest, difference);
            differing += difference > 0;
        }
    QVERIFY2(largest <= 4, qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(largest)));
}

void TestDashboardCard::hoverGlowFadesFromThePicture_data()
{
    // Pixels above the picture's top edge, in the card's own measure (it is drawn grown), and how much of
    // the white glow shows there over the black grid: the picture's outline blurred with a deviation of
    // 6.3 pixels, at 1 / 0.804² of its strength up to full. A glow drawn as a band of full white before it
    // fades shows twice as bright a deviation out; above the first row, the grid's edge 20 pixels over the
    // row would cut off whatever lies further out than about 10.
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("strength");
    QTest::newRow("beside the border") << 4.0 << 0.407;
    QTest::newRow("a deviation out") << 6.3 << 0.246;
    QTest::newRow("two deviations out") << 12.6 << 0.0352;
    QTest::newRow("beyond its radius") << 22.0 << 0.0;
}

// The first row's middle card under the pointer, at the grid's top.
void TestDashboardCard::hoverGlowFadesFromThePicture()
{
    QFETCH(double, distance);
    QFETCH(double, strength);
    QmlViewFixture view;
    QVERIFY(view.Load(host));
    if (view.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        QSKIP("Qt Quick's software renderer draws no shaders");
    QTest::mouseMove(view.window.get(), QPoint(1, 1));
    const QList<QQuickItem *> tiles = ShowRooms(view, {"Edit Bay", "Grading", "Mix Stage"});
    QCOMPARE(tiles.size(), 3);
    QQuickItem *tile = tiles[1];
    // Straight to its hovered look.
    tile->setProperty("animated", false);
    QTest::mouseMove(view.window.get(), tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint());
    QTRY_COMPARE(tile->property("hover").toDouble(), 1.0);
    QQuickItem *picture = view.Find("roomImage", tile);

    const QImage shot = Grab(view);
    QVERIFY(!shot.isNull());
    // The pixel whose centre lies nearest.
    const QPointF point = picture->mapToScene(QPointF(picture->width() / 2, -distance));
    const QPoint at(int(std::floor(point.x())), int(std::floor(point.y())));
    const int level = qGray(shot.pixel(at));
    const double expected = 255 * strength;
    QVERIFY2(std::abs(level - expected) <= std::max(4.0, 0.1 * expected),
             qPrintable(QStringLiteral("%1 at %2, %3 expected").arg(level).arg(at.y()).arg(expected)));
}

// Above the first row the grid leaves room for a hovered card's glow; a row scrolled up into that room is
// still cut at the grid's top, 10 below the bar above, as though the grid clipped itself.
void TestDashboardCard::scrolledRowsLeaveOffAtTheGridsTop()
{
    QmlViewFixture view;
    QVERIFY(view.Load(host));
    if (view.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        QSKIP("Qt Quick's software renderer draws no shaders");
    QTest::mouseMove(view.window.get(), QPoint(1, 1));
    const QList<QQuickItem *> tiles = ShowRooms(view, {"Edit Bay", "Grading", "Mix Stage", "Foley", "Conform", "Stems", "Dub"});
    QCOMPARE(tiles.size(), 7);
    QQuickItem *grid = view.Find("dashboardRoomsGrid");
    for (const double scrolled : {5.0, 30.0}) {
        grid->setProperty("contentY", grid->property("originY").toDouble() - grid->property("topMargin").toDouble() + scrolled);
        QVERIFY(QQuickTest::qWaitForItemPolished(grid));
        const QImage shot = Grab(view);
        QVERIFY(!shot.isNull());
        const int top = int(std::round(grid->mapToScene(QPointF(0, 0)).y()));
        const QPointF middle = tiles[1]->mapToScene(QPointF(tiles[1]->width() / 2, 0));
        const int x = int(middle.x());
        // The card's own top edge, or the grid's top where the card is cut.
        const int cardTop = std::max(top, int(std::ceil(middle.y())) + 1);
        for (int y = top - 12; y < top; ++y)
            QVERIFY2(qGray(shot.pixel(x, y)) <= 1, qPrintable(QStringLiteral("scrolled %1: row %2 shows").arg(scrolled).arg(y)));
        QVERIFY2(qGray(shot.pixel(x, cardTop + 2)) > 40, qPrintable(QStringLiteral("scrolled %1: no card").arg(scrolled)));
    }
}

// The grid taken down while it keeps rows for reuse: their cards go with their copies and effects
// without reading the properties the rows have already given up.
void TestDashboardCard::gridGoesQuietlyWithRowsKeptForReuse()
{
    auto view = std::make_unique<QmlViewFixture>();
    QVERIFY(view->Load(host));
    if (view->window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        QSKIP("Qt Quick's software renderer makes no shader effects");
    QJsonArray rooms;
    for (int i = 0; i < 200; ++i)
        rooms.append(Room(QStringLiteral("Room %1").arg(i), false));
    view->Find<QObject>("state")->setProperty("dashboardRooms", rooms.toVariantList());
    QQuickItem *grid = view->Find("dashboardRoomsGrid");
    QVERIFY(QQuickTest::qWaitForItemPolished(grid));
    QVERIFY(!Grab(*view).isNull());
    for (const double rows : {30.0, 0.0}) {
        grid->setProperty("contentY", rows * grid->property("cellHeight").toDouble());
        QVERIFY(QQuickTest::qWaitForItemPolished(grid));
        QVERIFY(!Grab(*view).isNull());
    }
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
    view.reset();
    // The rows kept for reuse go once the events are next handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestDashboardCard)
#include "tst_dashboardcard.moc"
