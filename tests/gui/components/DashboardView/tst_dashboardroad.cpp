#include "DashboardTestSupport.h"
#include "DashboardTiles.h"

#include "room/LiveRoom.h"

#include <Corvanta/Testing.h>

#include <QSignalSpy>

#include <algorithm>
#include <set>

using namespace ShownMainWindow;
using namespace DashboardTest;
using ViewType = MainWindow::ViewType;

namespace {

// The tiles of the grid in list order.
QList<QQuickItem *> Tiles(QQuickItem *grid)
{
    return TilesInOrder(grid);
}

QString TileName(QQuickItem *tile)
{
    auto *name = tile->findChild<QQuickItem *>(QStringLiteral("roomName"));
    return name ? name->property("text").toString() : QString();
}

// How many tiles share the first row.
int TilesInFirstRow(const QList<QQuickItem *> &tiles)
{
    return int(std::count_if(tiles.begin(), tiles.end(),
                             [&](QQuickItem *tile) { return TilePlace(tile).y() == TilePlace(tiles.first()).y(); }));
}

} // namespace

// The signed-in user's road through the dashboard on a shown main window: the grid of rooms, its
// columns as the window's width changes, the tile menu, and a tile click that reaches the lobby.
class tst_DashboardRoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridShowsTheRooms();
    void columnsFollowTheWidth_data();
    void columnsFollowTheWidth();
    void columnCount_data();
    void columnCount();
    void cardPicture_data();
    void cardPicture();
    void newRoomAppearsOnTheNextPoll();
    void menuShowsWhatTheRightsAllow();
    void tileClickReachesTheLobby();

private:
    // A click on a tile's mouse area, as the area reports it.
    static void Click(QQuickItem *mouseArea)
    {
        QVERIFY(mouseArea);
        void *event = nullptr;
        QVERIFY(QMetaObject::invokeMethod(mouseArea, "clicked", QGenericArgument("QQuickMouseEvent*", &event)));
    }
    QQuickItem *Grid() const { return InView(view, "dashboardRoomsGrid"); }
    QQuickItem *StudioTile() const
    {
        for (QQuickItem *tile : Tiles(Grid()))
            if (TileName(tile) == QStringLiteral("Studio A"))
                return tile;
        return nullptr;
    }

    std::shared_ptr<MainWindow> window;
    QPointer<DashboardViewController> view;
};

void tst_DashboardRoad::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
}

void tst_DashboardRoad::init()
{
    QVERIFY(RoomAccessTest::ResetDemo());
    RoomAccessTest::SignIn(EditorEmail);
    // As the client starts: the cached account leads straight to the dashboard.
    window = Make();
    window->ShowWithPendingLink(std::nullopt);
    QVERIFY(WaitForScene(*window));
    QTRY_VERIFY_WITH_TIMEOUT((view = ViewOf(*window))
                                 && view->GetViewState() == DashboardViewController::Dashboard,
                             Timeout);
    HoldPolls(view);
    QVERIFY(Grid());
    // The scene takes the window's size when its first frame is rendered, which a loaded machine may
    // bring after the rooms are there: until then the grid lays its tiles out for a width of nothing,
    // one to a row, and makes all of them anew for the real width's columns.
    QTRY_COMPARE_WITH_TIMEOUT(view->size().toSize(), window->size(), Timeout);
    // The grid makes its tiles when it next lays itself out, not when the state changes.
    QTRY_COMPARE_WITH_TIMEOUT(Tiles(Grid()).size(), 5, Timeout);
}

void tst_DashboardRoad::cleanup()
{
    if (window)
        window->close();
    window.reset();
    QTest::qWait(50);
}

void tst_DashboardRoad::gridShowsTheRooms()
{
    QStringList names;
    for (QQuickItem *tile : Tiles(Grid()))
        names << TileName(tile);
    QCOMPARE(names.size(), 5);
    for (const char *room : {"Studio A", "Review Room", "Private Room", "Secure Room", "Theater"})
        QVERIFY2(names.contains(QString::fromLatin1(room)), room);
    QCOMPARE(InView(view, "greeting")->property("text").toString(), QStringLiteral("Welcome back, Demo Editor"));
    SaveScreenshot(QStringLiteral("dashboard-grid"), window.get());
}

void tst_DashboardRoad::columnsFollowTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("wide") << 2000 << 4;
    QTest::newRow("large") << 1500 << 3;
    QTest::newRow("small") << 900 << 2;
}

void tst_DashboardRoad::columnsFollowTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    window->resize(width, 900);
    QTRY_COMPARE_WITH_TIMEOUT(int(view->width()), width, Timeout);
    QTRY_COMPARE(Grid()->property("columns").toInt(), columns);
    // A new column count makes the tiles anew: they are read once the rows hold the new ones.
    QTRY_COMPARE(TilesInFirstRow(Tiles(Grid())), columns);
    const auto tiles = Tiles(Grid());
    // The tiles share the width left after the margins and the gaps between them.
    // The layout places tiles on whole pixels.
    const double tileWidth = (width - 98 - (columns - 1) * 32) / double(columns);
    QVERIFY2(qAbs(tiles.first()->width() - tileWidth) <= 1, qPrintable(QString::number(tiles.first()->width())));
    QVERIFY(qAbs(tiles.first()->height() - tileWidth / 1.777) <= 1);
}

void tst_DashboardRoad::columnCount_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    for (const auto &[width, columns] : {std::pair{1920, 4}, {1919, 3}, {1080, 3}, {1079, 2}, {480, 2}, {479, 1}})
        QTest::addRow("%d", width) << width << columns;
}

void tst_DashboardRoad::columnCount()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(InView(view, "dashboardRooms"), "getGridColumns",
                                      Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, width)));
    QCOMPARE(result.toInt(), columns);
}

void tst_DashboardRoad::cardPicture_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("picture");
    const QString gold = QStringLiteral("qrc:/images/room-card-bg-gold.png");
    const QString green = QStringLiteral("qrc:/images/room-card-bg-green.png");
    const QString purple = QStringLiteral("qrc:/images/room-card-bg-purple.png");
    QTest::newRow("zeros") << "x0000" << gold;
    QTest::newRow("one") << "x0001" << green;
    QTest::newRow("two") << "x0002" << purple;
    QTest::newRow("letter a") << "x000a" << green;
    QTest::newRow("four f") << "xffff" << gold;
    QTest::newRow("uuid") << "7d3f5a2e-0b1c-4e8a-9f6d-2c4b8e1a4000" << green;
    QTest::newRow("empty") << "" << gold;
    QTest::newRow("one character") << "7" << gold;
    QTest::newRow("first never counts") << "ab" << purple;
    QTest::newRow("negative sum") << "x-1" << purple;
}

void tst_DashboardRoad::cardPicture()
{
    QFETCH(QString, roomId);
    QFETCH(QString, picture);
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(Tiles(Grid()).first(), "getBackgroundImageFromId", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, roomId)));
    QCOMPARE(result.toUrl().toString(), picture);
}

void tst_DashboardRoad::newRoomAppearsOnTheNextPoll()
{
    Corvanta::Testing::AddDashboardRoom(
        EditorEmail, R"({"id": "room-new", "hash": "new-hash", "name": "Edit Bay", "owner": "Ada Lovelace"})");
    Corvanta::Testing::SetRoomParticipantCount("room-new", 3);
    QVERIFY(PollNow(*DashboardOf(view)->GetDashboardState()));
    QQuickItem *tile = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QQuickItem *candidate : Tiles(Grid()))
                if (TileName(candidate) == QStringLiteral("Edit Bay"))
                    tile = candidate;
            return tile != nullptr;
        }(),
        Timeout);
    QCOMPARE(view->GetViewState(), DashboardViewController::Dashboard);
    QVERIFY(tile->findChild<QQuickItem *>(QStringLiteral("sessionStatusRow"))->isVisible());
    QCOMPARE(tile->findChild<QQuickItem *>(QStringLiteral("participantCount"))->property("text").toString(),
             QStringLiteral("3"));
}

void tst_DashboardRoad::menuShowsWhatTheRightsAllow()
{
    QPointer<QQuickItem> studio = StudioTile();
    QVERIFY(studio);
    Click(studio->findChild<QQuickItem *>(QStringLiteral("roomOptionsMouseArea")));

    QObject *menu = view->findChild<QObject *>(QStringLiteral("roomOptionsDropdown"));
    QVERIFY(menu);
    QTRY_VERIFY(IsOpen(menu));
    // Opening the menu leaves the tiles as they were.
    QCOMPARE(StudioTile(), studio.data());
    const auto *room = qvariant_cast<DashboardRoomInfo *>(studio->property("roomInfo"));
    QVERIFY(room);
    QCOMPARE(menu->property("roomName").toString(), QStringLiteral("Studio A"));
    const auto shown = [&](const char *entry) {
        auto *item = InView(view, entry);
        return item && item->isVisible();
    };
    QVERIFY(shown("copyRoomLinkItem") && shown("recordingsItem") && shown("streamOnlyItem"));
    QCOMPARE(shown("roomAccessItem"), room->property("canInvite").toBool());
    QCOMPARE(shown("roomSettingsItem"), room->property("canUpdate").toBool());
    QCOMPARE(shown("appleTVItem"), room->property("canAttachDevice").toBool());
    QCOMPARE(shown("deleteRoomItem"), room->property("canDelete").toBool());
    QCOMPARE(shown("removeRoomItem"), !room->property("canDelete").toBool());
    SaveScreenshot(QStringLiteral("dashboard-menu"), window.get());
}

void tst_DashboardRoad::tileClickReachesTheLobby()
{
    QQuickItem *studio = StudioTile();
    QVERIFY(studio);
    Click(studio->findChild<QQuickItem *>(QStringLiteral("roomMouseArea")));
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurrentView(), ViewType::Lobby, Timeout);
    QCOMPARE(window->GetRoom().lock()->GetDetails().GetRoomMode(), RoomMode::Conference);
}

QTEST_MAIN(tst_DashboardRoad)
#include "tst_dashboardroad.moc"
