#include "DashboardGridHost.h"
#include "DashboardTiles.h"
#include "QmlViewFixture.h"

#include <Corvanta/Backend/BackendAPIService.h>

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

private:
    void SetRooms(const QJsonArray &rooms);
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
    QVERIFY(QQuickTest::qWaitForItemPolished(view->Find("dashboardRoomsGrid")));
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
    QJsonArray rooms;
    for (int i = 0; i < 1000; ++i)
        rooms.append(Room(QStringLiteral("Room %1").arg(i), false));
    SetRooms(rooms);
    QQuickItem *grid = view->Find("dashboardRoomsGrid");
    // 1280 wide: three columns of tiles about 377 by 212; the 800-high view shows four rows of them, and
    // keeps a few more made to scroll into.
    const auto made = [&] {
        int count = 0;
        for (QQuickItem *child : grid->property("contentItem").value<QQuickItem *>()->childItems())
            count += child->property("roomInfo").isValid() ? 1 : 0;
        return count;
    };
    QVERIFY2(made() <= 36, qPrintable(QString::number(made())));
    QCOMPARE(view->Find("roomName", Tile(0))->property("text").toString(), QStringLiteral("Room 0"));

    // Scrolled far down, the tiles are those of the rows there, still a screenful.
    grid->setProperty("contentY", 300 * 244.0);
    QVERIFY(QQuickTest::qWaitForItemPolished(grid));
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
}

QTEST_MAIN(TestDashboardRooms)
#include "tst_dashboardrooms.moc"
