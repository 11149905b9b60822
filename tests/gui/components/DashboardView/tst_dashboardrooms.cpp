#include "DashboardGridHost.h"
#include "DashboardTiles.h"
#include "QmlViewFixture.h"

#include "components/DashboardView/DashboardRoomsModel.h"

#include <Corvanta/Backend/BackendAPIService.h>

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

using namespace DashboardGridHost;

// The room grid with its tiles, the tile menu and the two confirmations, on plain values.
class TestDashboardRooms : public QObject {
    Q_OBJECT
public:
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void init();
    void cleanup();

    void tileShowsItsRoom_data();
    void tileShowsItsRoom();
    void tileWithoutRoom();
    void cardPiecesDrawTheEdgeOnce();
    void creditsAndCreateButton_data();
    void creditsAndCreateButton();
    void emptyDashboardSaysHowToJoin_data();
    void emptyDashboardSaysHowToJoin();
    void menuEntries_data();
    void menuEntries();
    void menuCopiesTheLinkAndCloses();
    void removalFollowsTheLatestRoom();
    void deleteConfirmation();
    void longListMakesTilesForTheScreenOnly();
    void rowsFollowTheRooms_data();
    void rowsFollowTheRooms();
    void scrollingReusesRows();
    void reusedCardShowsAtRest();
    void newColumnCountKeepsTheRoomsInView();

private:
    void SetRooms(const QJsonArray &rooms);
    // Rooms "Room 0" to "Room 999", set and returned.
    QJsonArray SetThousandRooms();
    QQuickItem *Tile(int index) const;
    QObject *Menu() const { return view->Find<QObject>("roomOptionsDropdown"); }
    void OpenMenu(int index);
    QStringList ShownEntries() const;

    std::unique_ptr<QmlViewFixture> view;
};

void TestDashboardRooms::init()
{
    view = std::make_unique<QmlViewFixture>();
    QVERIFY(view->Load(host));
}

void TestDashboardRooms::cleanup()
{
    view.reset();
}

void TestDashboardRooms::SetRooms(const QJsonArray &rooms)
{
    view->Find<QObject>("state")->setProperty("dashboardRooms", rooms.toVariantList());
    // The grid makes its tiles when it is next laid out.
    QVERIFY(QQuickTest::qWaitForPolish(view->Find("dashboardRoomsGrid")));
}

QJsonArray TestDashboardRooms::SetThousandRooms()
{
    QJsonArray rooms;
    for (int i = 0; i < 1000; ++i)
        rooms.append(Room(QStringLiteral("Room %1").arg(i), false));
    SetRooms(rooms);
    return rooms;
}

QQuickItem *TestDashboardRooms::Tile(int index) const
{
    const QList<QQuickItem *> tiles = TilesInOrder(view->Find("dashboardRoomsGrid"));
    return index < tiles.size() ? tiles[index] : nullptr;
}

void TestDashboardRooms::OpenMenu(int index)
{
    view->Click(view->Find("roomOptionsButton", Tile(index)));
    QTRY_VERIFY(Menu()->property("opened").toBool());
}

QStringList TestDashboardRooms::ShownEntries() const
{
    QStringList shown;
    for (const char *entry : {"copyRoomLinkItem", "roomAccessItem", "roomSettingsItem", "recordingsItem",
                              "removeRoomItem", "appleTVItem", "streamOnlyItem", "deleteRoomItem"}) {
        auto *item = view->Find(entry, Menu());
        if (item && item->isVisible())
            shown << item->property("buttonText").toString();
    }
    return shown;
}

void TestDashboardRooms::tileShowsItsRoom_data()
{
    QTest::addColumn<QString>("participants");
    QTest::addColumn<bool>("inSession");
    QTest::newRow("five") << "5" << true;
    QTest::newRow("none") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no number") << "many" << false;
}

void TestDashboardRooms::tileShowsItsRoom()
{
    QFETCH(QString, participants);
    QFETCH(bool, inSession);
    SetRooms({Room("Edit Bay", false, participants)});
    QQuickItem *tile = Tile(0);
    QVERIFY(tile);
    QCOMPARE(view->Find("roomName", tile)->property("text").toString(), QStringLiteral("Edit Bay"));
    QCOMPARE(view->Find("roomOwner", tile)->property("text").toString(), QStringLiteral("Room owner: Ada"));
    QCOMPARE(view->Find("participantIcon", tile)->isVisible(), inSession);
    QCOMPARE(view->Find("participantCount", tile)->isVisible(), inSession);
    QCOMPARE(view->Find("sessionStatusRow", tile)->isVisible(), inSession);
    QVERIFY(!view->Find("sanctumLogo", tile)->isVisible());

    view->Click(view->Find("roomName", tile));
    QCOMPARE(view->root->property("joined").toStringList(), QStringList{"hash-Edit Bay"});
}

void TestDashboardRooms::tileWithoutRoom()
{
    SetRooms({QJsonValue()});
    QQuickItem *tile = Tile(0);
    QVERIFY(tile);
    QCOMPARE(view->Find("roomName", tile)->property("text").toString(), QString());
    QCOMPARE(view->Find("roomOwner", tile)->property("text").toString(), QString());
    QCOMPARE(view->Find("roomImage", tile)->property("source").toUrl(), QUrl());
    QVERIFY(!view->Find("participantIcon", tile)->isVisible());
    QVERIFY(!view->Find("sessionStatusRow", tile)->isVisible());

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("No dashboard state or room info"));
    view->Click(tile);
    QCOMPARE(view->root->property("joined").toStringList(), QStringList());

    // The menu refuses an empty room and stays closed.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("No room info"));
    view->Click(view->Find("roomOptionsButton", tile));
    QVERIFY(!Menu()->property("opened").toBool());
}

// The card is drawn in pieces: an opaque fill for its inside and, around it, pieces of the blended effect
// for the rounded corners and the smoothed edge. A pixel the fill might cover must lie where the card is
// fully opaque, and a pixel of the edge drawn by two pieces would be blended twice, too bright.
void TestDashboardRooms::cardPiecesDrawTheEdgeOnce()
{
    SetRooms({Room("Edit Bay", false)});
    QQuickItem *tile = Tile(0);
    QVERIFY(tile);
    QQuickItem *image = view->Find("roomImage", tile);
    QQuickItem *fill = view->Find("roomCardFill", tile);
    QList<QRectF> pieces;
    for (QQuickItem *piece : view->Find("roomCardFace", tile)->childItems())
        if (piece->objectName() == QLatin1String("roomCardEdge"))
            pieces << QRectF(piece->position(), piece->size());
    QCOMPARE(pieces.size(), 4);
    const QRectF card(image->position(), image->size());
    const QRectF inside(fill->position(), fill->size());
    const qreal radius = 10;
    QVERIFY2(card.adjusted(1 - 1e-6, radius - 1e-6, -1 + 1e-6, -radius + 1e-6).contains(inside),
             qPrintable(QStringLiteral("fill %1,%2 %3x%4").arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())));

    // Every point of the card and of the pixel around its edge is drawn, and by one piece at most.
    const auto holds = [](const QRectF &rect, qreal x, qreal y) {
        return x >= rect.left() && x < rect.right() && y >= rect.top() && y < rect.bottom();
    };
    const QRectF area = card.adjusted(-1, -1, 1, 1);
    QString wrong;
    for (qreal y = area.top() + 0.25; y < area.bottom() && wrong.isEmpty(); y += 0.5)
        for (qreal x = area.left() + 0.25; x < area.right() && wrong.isEmpty(); x += 0.5) {
            const auto drawnBy =
                std::count_if(pieces.begin(), pieces.end(), [&](const QRectF &piece) { return holds(piece, x, y); });
            if (drawnBy > 1 || (drawnBy == 0 && !holds(inside, x, y)))
                wrong = QStringLiteral("%1 pieces at %2,%3").arg(drawnBy).arg(x).arg(y);
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestDashboardRooms::creditsAndCreateButton_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<int>("credits");
    QTest::addColumn<bool>("shown");
    QTest::newRow("three credits") << false << 3 << true;
    QTest::newRow("no credits") << false << 0 << false;
    QTest::newRow("guest") << true << 3 << false;
}

void TestDashboardRooms::creditsAndCreateButton()
{
    QFETCH(bool, guest);
    QFETCH(int, credits);
    QFETCH(bool, shown);
    QObject *state = view->Find<QObject>("state");
    state->setProperty("isUserGuest", guest);
    state->setProperty("unusedCreditsCount", credits);
    QCOMPARE(view->Find("creditsText")->isVisible(), shown);
    QCOMPARE(view->Find("createRoomButton")->isVisible(), shown);
    if (shown)
        QCOMPARE(view->Find("creditsText")->property("text").toString(), QStringLiteral("Room credits: 3"));
    QCOMPARE(view->Find("greeting")->property("text").toString(), QStringLiteral("Welcome back, Ann"));
}

void TestDashboardRooms::emptyDashboardSaysHowToJoin_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<int>("credits");
    QTest::addColumn<int>("rooms");
    QTest::addColumn<QString>("hint");
    QTest::newRow("guest") << true << 0 << 0 << QStringLiteral("As a guest you join rooms by their link");
    QTest::newRow("member who may create") << false << 2 << 0 << QStringLiteral("or create one with the + button.");
    QTest::newRow("member without credits") << false << 0 << 0 << QStringLiteral("\"Join with room link\" above.");
    QTest::newRow("rooms listed") << false << 2 << 1 << QString();
}

void TestDashboardRooms::emptyDashboardSaysHowToJoin()
{
    QFETCH(bool, guest);
    QFETCH(int, credits);
    QFETCH(int, rooms);
    QFETCH(QString, hint);
    QObject *state = view->Find<QObject>("state");
    state->setProperty("isUserGuest", guest);
    state->setProperty("unusedCreditsCount", credits);
    SetRooms(rooms ? QJsonArray{Room("Edit Bay", true)} : QJsonArray{});
    QCOMPARE(view->Find("emptyDashboard")->isVisible(), !hint.isEmpty());
    if (!hint.isEmpty())
        QVERIFY(view->Find("emptyDashboardHint")->property("text").toString().endsWith(hint)
                || view->Find("emptyDashboardHint")->property("text").toString().startsWith(hint));
}

void TestDashboardRooms::menuEntries_data()
{
    QTest::addColumn<bool>("rights");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("no rights") << false
                               << QStringList{"Copy room link", "Recordings", "Remove room from dashboard", "Stream only"};
    QTest::newRow("every right") << true
                                 << QStringList{"Copy room link", "Room access", "Room settings", "Recordings",
                                                "Apple TV sign-in", "Stream only", "Delete room"};
}

void TestDashboardRooms::menuEntries()
{
    QFETCH(bool, rights);
    QFETCH(QStringList, entries);
    SetRooms({Room("Edit Bay", rights), Room("Colour", !rights)});
    OpenMenu(0);
    QCOMPARE(ShownEntries(), entries);

    // Another room while the menu is open: its entries at once, the menu still open.
    OpenMenu(1);
    QCOMPARE(Menu()->property("roomName").toString(), QStringLiteral("Colour"));
    QVERIFY(ShownEntries() != entries);
}

void TestDashboardRooms::menuCopiesTheLinkAndCloses()
{
    SetRooms({Room("Edit Bay", false)});
    OpenMenu(0);
    view->Click(view->Find("copyRoomLinkItem", Menu()));
    const QString host = QString::fromStdString(Corvanta::Backend::BackendAPIService::Instance()->GetHostname());
    QCOMPARE(QGuiApplication::clipboard()->text(), "https://" + host + "/rooms/hash-Edit Bay");
    QTRY_VERIFY(!Menu()->property("opened").toBool());
}

void TestDashboardRooms::removalFollowsTheLatestRoom()
{
    SetRooms({Room("Edit Bay", false), Room("Colour", false)});
    OpenMenu(0);
    view->Click(view->Find("removeRoomItem", Menu()));
    QObject *confirmation = view->Find<QObject>("removeRoomPopup");
    QTRY_VERIFY(confirmation->property("opened").toBool());
    QTRY_VERIFY(!Menu()->property("opened").toBool());
    QVERIFY(confirmation->property("description").toString().contains("(Edit Bay)"));

    // The confirmation is no modal: the menu of another room retargets it.
    OpenMenu(1);
    QVERIFY(confirmation->property("description").toString().contains("(Colour)"));
    QVERIFY(confirmation->property("opened").toBool());
    QVERIFY(QMetaObject::invokeMethod(confirmation, "cancel"));
    QTRY_VERIFY(!confirmation->property("opened").toBool());
}

void TestDashboardRooms::deleteConfirmation()
{
    SetRooms({Room("<b>Edit Bay</b>", true)});
    OpenMenu(0);
    QSignalSpy asked(Menu(), SIGNAL(deleteRoomPopup(QString, QString)));
    view->Click(view->Find("deleteRoomItem", Menu()));
    QCOMPARE(asked.count(), 1);
    QTRY_VERIFY(!Menu()->property("opened").toBool());

    QObject *confirmation = view->Find<QObject>("deleteRoomPopup");
    QTRY_VERIFY(confirmation->property("opened").toBool());
    QCOMPARE(confirmation->property("description").toString(),
             QStringLiteral("This room will be permantenly deleted: <b>Edit Bay</b>"));
    // A room's name is shown as it was typed, never read as markup.
    QCOMPARE(confirmation->property("descriptionFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(confirmation->property("roomId").toString(), QStringLiteral("id-<b>Edit Bay</b>"));
    QVERIFY(QMetaObject::invokeMethod(confirmation, "cancel"));
    QTRY_VERIFY(!confirmation->property("opened").toBool());
}

void TestDashboardRooms::longListMakesTilesForTheScreenOnly()
{
    QJsonArray rooms = SetThousandRooms();
    QQuickItem *grid = view->Find("dashboardRoomsGrid");
    // 1280 wide: three columns of tiles about 377 by 212; the 800-high view shows four rows of them, and
    // keeps a few more made to scroll into.
    const auto made = [&] { return int(TilesMade(grid).size()); };
    QVERIFY2(made() <= 36, qPrintable(QString::number(made())));
    QCOMPARE(view->Find("roomName", Tile(0))->property("text").toString(), QStringLiteral("Room 0"));

    // Scrolled far down, the tiles are those of the rows there, still a screenful.
    grid->setProperty("contentY", 300 * 244.0);
    QVERIFY(QQuickTest::qWaitForPolish(grid));
    QVERIFY2(made() <= 36, qPrintable(QString::number(made())));
    const QString shown = view->Find("roomName", Tile(0))->property("text").toString();
    QVERIFY2(shown.mid(5).toInt() >= 890, qPrintable(shown));

    // A new list of the same rooms, one on screen renamed, keeps the place and shows the new name.
    const int onScreen = view->Find("roomName", Tile(4))->property("text").toString().mid(5).toInt();
    QJsonObject renamed = Room(QStringLiteral("Renamed"), false);
    renamed["id"] = rooms[onScreen].toObject().value("id");
    rooms[onScreen] = renamed;
    const double y = grid->property("contentY").toDouble();
    SetRooms(rooms);
    QCOMPARE(grid->property("contentY").toDouble(), y);
    QStringList names;
    for (QQuickItem *tile : TilesInOrder(grid))
        names << view->Find("roomName", tile)->property("text").toString();
    QVERIFY2(names.contains(QStringLiteral("Renamed")), qPrintable(names.join(", ")));

    // A room more at the start moves every room on by one place, and the grid stays where it was.
    const QString firstShown = view->Find("roomName", Tile(0))->property("text").toString();
    rooms.prepend(Room(QStringLiteral("Newest"), false));
    SetRooms(rooms);
    QCOMPARE(grid->property("contentY").toDouble(), y);
    QCOMPARE(grid->property("count").toInt(), 334);
    QCOMPARE(view->Find("roomName", Tile(0))->property("text").toString(),
             QStringLiteral("Room %1").arg(firstShown.mid(5).toInt() - 1));
}

namespace {

QVariantList RoomsOf(const QString &ids, bool asObjects, QObject *owner)
{
    QVariantList rooms;
    for (const QChar id : ids) {
        if (asObjects) {
            auto *room = new QObject(owner);
            room->setProperty("id", QString(id));
            rooms << QVariant::fromValue(room);
        } else {
            rooms << QVariantMap{{"id", QString(id)}};
        }
    }
    return rooms;
}

QString IdsOf(const QVariantList &rooms)
{
    QString ids;
    for (const QVariant &room : rooms)
        ids += room.value<QObject *>() ? room.value<QObject *>()->property("id").toString()
                                       : room.toMap().value("id").toString();
    return ids;
}

// The rooms the cards show in reading order, or what breaks it: each card shows the room after the one
// before it, and a row starts with a multiple of the column count. Empty when nothing is shown.
QString ReadingOrderFault(const QList<QQuickItem *> &tiles, int columns)
{
    int previous = -1;
    for (QQuickItem *tile : tiles) {
        const QString name = tile->findChild<QQuickItem *>(QStringLiteral("roomName"))->property("text").toString();
        const int number = name.mid(5).toInt();
        if (previous < 0 ? number % columns != 0 : number != previous + 1)
            return QStringLiteral("%1 after room %2").arg(name).arg(previous);
        previous = number;
    }
    return QString();
}

} // namespace

void TestDashboardRooms::rowsFollowTheRooms_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("columnsBefore");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("columnsAfter");
    QTest::addColumn<bool>("asObjects");
    // What the model announces, in order.
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("same rooms") << "abcde" << 2 << "abcde" << 2 << false << QStringList{};
    QTest::newRow("same rooms as new objects") << "abc" << 2 << "abc" << 2 << true << QStringList{"changed 0-1"};
    QTest::newRow("one room replaced") << "abcde" << 2 << "abXde" << 2 << false << QStringList{"changed 1-1"};
    QTest::newRow("room fills the last row") << "abc" << 2 << "abcd" << 2 << false << QStringList{"changed 1-1"};
    QTest::newRow("room opens a row") << "abcd" << 2 << "abcde" << 2 << false << QStringList{"inserted 2-2"};
    QTest::newRow("room at the front") << "abcd" << 2 << "zabcd" << 2 << false
                                       << QStringList{"inserted 2-2", "changed 0-1"};
    QTest::newRow("first room gone") << "abcde" << 2 << "bcde" << 2 << false << QStringList{"removed 2-2", "changed 0-1"};
    QTest::newRow("every room gone") << "abc" << 2 << "" << 2 << false << QStringList{"removed 0-1"};
    QTest::newRow("first rooms") << "" << 2 << "abc" << 2 << false << QStringList{"inserted 0-1"};
    QTest::newRow("more columns") << "abcdefg" << 2 << "abcdefg" << 3 << false << QStringList{"removed 3-3", "changed 0-2"};
    QTest::newRow("fewer columns") << "abcde" << 3 << "abcde" << 2 << false << QStringList{"inserted 2-2", "changed 0-1"};
    QTest::newRow("no columns is one") << "abc" << 2 << "abc" << 0 << false << QStringList{"inserted 2-2", "changed 0-1"};
}

// A list of rooms laid out in rows: changes announced as rows added or removed at the end and rows that
// hold other rooms, never as a new start, so that the view keeps its place.
void TestDashboardRooms::rowsFollowTheRooms()
{
    QFETCH(QString, before);
    QFETCH(int, columnsBefore);
    QFETCH(QString, after);
    QFETCH(int, columnsAfter);
    QFETCH(bool, asObjects);
    QFETCH(QStringList, changes);
    QObject owner;
    DashboardRoomsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColumns(columnsBefore);
    model.SetRooms(RoomsOf(before, asObjects, &owner));

    QStringList announced;
    const auto range = [&](const char *what, int first, int last) {
        announced << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
    };
    connect(&model, &QAbstractItemModel::rowsInserted, &owner, [&](auto, int first, int last) { range("inserted", first, last); });
    connect(&model, &QAbstractItemModel::rowsRemoved, &owner, [&](auto, int first, int last) { range("removed", first, last); });
    connect(&model, &QAbstractItemModel::dataChanged, &owner,
            [&](const QModelIndex &first, const QModelIndex &last) { range("changed", first.row(), last.row()); });
    connect(&model, &QAbstractItemModel::modelReset, &owner, [&] { announced << QStringLiteral("reset"); });
    model.SetColumns(columnsAfter);
    model.SetRooms(RoomsOf(after, asObjects, &owner));
    QCOMPARE(announced, changes);

    const int columns = std::max(1, columnsAfter);
    QString shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariantList rooms = model.data(model.index(row), DashboardRoomsModel::RowRoomsRole).toList();
        QVERIFY(rooms.size() == columns || (row == model.rowCount() - 1 && rooms.size() < columns));
        shown += IdsOf(rooms);
    }
    QCOMPARE(shown, after);
}

// The grid fills the rows that scroll out with the rooms of those that scroll in: it builds no row while
// it scrolls, and every card shows the room of its place.
void TestDashboardRooms::scrollingReusesRows()
{
    SetThousandRooms();
    QQuickItem *grid = view->Find("dashboardRoomsGrid");
    const double cellWidth = grid->property("cellWidth").toDouble(), cellHeight = grid->property("cellHeight").toDouble();
    QObject watch;
    QSet<QObject *> rows;
    int destroyed = 0;
    const auto noteRows = [&] {
        for (QQuickItem *tile : TilesMade(grid))
            if (!rows.contains(tile->parentItem())) {
                rows.insert(tile->parentItem());
                connect(tile->parentItem(), &QObject::destroyed, &watch, [&] { ++destroyed; });
            }
    };
    // Sixty rows down, a third of a row at a time, and back up at once. Ten rows down the grid holds rows
    // above the screen as well as below it; from there on it makes none.
    qsizetype rowsTenDown = 0;
    for (int step = 1; step <= 181; ++step) {
        if (step == 31)
            rowsTenDown = rows.size();
        grid->setProperty("contentY", step <= 180 ? grid->property("contentY").toDouble() + cellHeight / 3 : 0.0);
        QVERIFY(QQuickTest::qWaitForPolish(grid));
        noteRows();
        const QList<QQuickItem *> tiles = TilesInOrder(grid);
        QVERIFY(!tiles.isEmpty());
        const QString fault = ReadingOrderFault(tiles, 3);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Each card lies at its room's place, counted from the first card's row: after a jump the list
        // places its rows from an estimate, so the content's origin moves, never the rows against each other.
        const int first = view->Find("roomName", tiles.first())->property("text").toString().mid(5).toInt();
        for (QQuickItem *tile : tiles) {
            const int room = view->Find("roomName", tile)->property("text").toString().mid(5).toInt();
            const QPointF place = TilePlace(tile) - QPointF(0, TilePlace(tiles.first()).y());
            QVERIFY2(qAbs(place.x() - room % 3 * cellWidth) < 1e-6
                         && qAbs(place.y() - (room / 3 - first / 3) * cellHeight) < 1e-6,
                     qPrintable(QStringLiteral("room %1 at %2,%3").arg(room).arg(place.x()).arg(place.y())));
        }
    }
    QCOMPARE(destroyed, 0);
    QCOMPARE(rows.size(), rowsTenDown);
}

// A card that glowed where its row was before shows at rest where the row is used again, though the
// glow was still fading.
void TestDashboardRooms::reusedCardShowsAtRest()
{
    SetThousandRooms();
    QQuickItem *grid = view->Find("dashboardRoomsGrid");
    QPointer<QQuickItem> card = Tile(1);
    QVERIFY(card);
    QTest::mouseMove(view->window.get(), card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
    QTRY_VERIFY(card->property("hover").toDouble() > 0);
    QTest::mouseMove(view->window.get(), QPoint(1, 1));
    QVERIFY(!card->property("resting").toBool());

    grid->setProperty("contentY", 100 * grid->property("cellHeight").toDouble());
    QVERIFY(QQuickTest::qWaitForPolish(grid));
    QVERIFY(card);
    QVERIFY2(TilesInOrder(grid).contains(card), "the card's row was not used again");
    // Row 100 at the top, and a row or two above it made to scroll into.
    QVERIFY(view->Find("roomName", card)->property("text").toString().mid(5).toInt() >= 290);
    QCOMPARE(card->property("hover").toDouble(), 0.0);
    QVERIFY(card->property("resting").toBool());
}

// The room at the top of the grid stays in view when the grid takes another number of columns.
void TestDashboardRooms::newColumnCountKeepsTheRoomsInView()
{
    SetThousandRooms();
    QQuickItem *grid = view->Find("dashboardRoomsGrid");
    grid->setProperty("contentY", 100 * grid->property("cellHeight").toDouble());
    QVERIFY(QQuickTest::qWaitForPolish(grid));
    const auto inView = [&] {
        QStringList names;
        const double top = grid->property("contentY").toDouble(), bottom = top + grid->height();
        for (QQuickItem *tile : TilesInOrder(grid))
            if (TilePlace(tile).y() + tile->height() > top && TilePlace(tile).y() < bottom)
                names << view->Find("roomName", tile)->property("text").toString();
        return names;
    };
    QVERIFY2(inView().startsWith(QStringLiteral("Room 300")), qPrintable(inView().join(", ")));

    for (const auto &[width, columns] : {std::pair{2000, 4}, {900, 2}, {1280, 3}}) {
        view->root->setProperty("width", width);
        QTRY_COMPARE(grid->property("count").toInt(), (1000 + columns - 1) / columns);
        QTRY_VERIFY2(inView().contains(QStringLiteral("Room 300")), qPrintable(inView().join(", ")));
        const QString fault = ReadingOrderFault(TilesInOrder(grid), columns);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

QTEST_MAIN(TestDashboardRooms)
#include "tst_dashboardrooms.moc"
