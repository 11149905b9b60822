/*
 * Puts the LobbyTopBar component into a window with a real StreamRoom behind it and checks what
 * hovering and clicking do. Open() fills the room, loads the document, finds the controller that
 * the document created and attaches the room to it. PointAt() then moves a simulated pointer, and
 * the tests read the popups' state through their QML properties. Popups open and close over time,
 * so most of those reads are retried until they hold.
 */
#include "QmlViewFixture.h"
#include "TelemetryEvents.h"

#include "components/LobbyView/LobbyTopBarController.h"
#include "room/StreamRoom.h"

#include <Corvanta/VideoRoom.h>

#include <QTest>

namespace {

// The lobby view as the bar sees it: the bar across the top of a wider item.
const QByteArray host = R"(
import QtQuick
import gui
Item {
    width: 800
    height: 400
    LobbyTopBar {}
}
)";

} // namespace

// The bar's documents in a window: hovering the user's name, the help button and clicking the logo.
class TestLobbyTopBar : public QObject {
    Q_OBJECT
public:
    static void initMain()
    {
        // Both variables have to be in place before the application object exists. Hover is
        // switched on explicitly because Qt Quick Controls otherwise follows the platform's
        // default.
        qputenv("QT_QUICK_BACKEND", "software");
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void userCardOpensOnlyWithEmailOrUserId_data();
    void userCardOpensOnlyWithEmailOrUserId();
    void helpMenuAndUserCardCloseEachOther();
    void logoLeadsBackToTheDashboard();

private:
    // The bar on a room with these values; false when the document did not load.
    bool Open(const std::string &email, const std::string &userId, const std::string &authType);
    QQuickItem *Item(const char *objectName) const { return view->Find(objectName); }
    QObject *Popup(const char *objectName) const { return view->Find<QObject>(objectName); }
    void PointAt(const char *objectName) const;

    std::unique_ptr<QmlViewFixture> view;
    // Keeps the room alive for the test. The controller does not own it and reads empty values
    // once it is gone.
    std::shared_ptr<StreamRoom> room;
};

void TestLobbyTopBar::initTestCase()
{
    Corvanta::TelemetryService::Instance()->Init();
}

void TestLobbyTopBar::init()
{
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
}

void TestLobbyTopBar::cleanup()
{
    // The view goes before the room, so the bar still has its room while it is being destroyed.
    view.reset();
    room.reset();
}

bool TestLobbyTopBar::Open(const std::string &email, const std::string &userId, const std::string &authType)
{
    room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetRoomInformation("room-7", "hash-7");
    room->GetDetails().SetRoomName("Grading suite");
    room->GetDetails().SetUserDisplayName("Ann");
    room->GetDetails().SetUserEmail(email);
    room->GetDetails().SetUserId(userId);
    room->GetDetails().SetUserAuthType(authType);
    view = std::make_unique<QmlViewFixture>();
    if (!view->Load(host))
        return false;
    // The controller is created by the document, so it can be looked up only after loading, and
    // the room is attached last.
    auto *bar = view->Find<LobbyTopBarController>("topBarController");
    if (!bar)
        return false;
    bar->SetStreamRoom(room);
    return true;
}

void TestLobbyTopBar::PointAt(const char *objectName) const
{
    QQuickItem *item = Item(objectName);
    QVERIFY(item);
    // Pending layout work has to finish first, or the position computed below could be out of
    // date.
    QQuickTest::qWaitForPolish(view->window.get());
    // By way of an empty spot below the bar: a move to where the pointer already is enters nothing.
    QTest::mouseMove(view->window.get(), QPoint(1, view->window->height() - 1));
    // Aims at the middle of the item, converted to window coordinates: an item of 60 by 20 is hit
    // at its own point (30, 10).
    QTest::mouseMove(view->window.get(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

void TestLobbyTopBar::userCardOpensOnlyWithEmailOrUserId_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("authType");
    // The rows that the card must show. An empty list means that the card must stay closed.
    QTest::addColumn<QStringList>("rows");
    const QStringList all{"userEmailRow", "userIdRow", "userAuthTypeRow"};
    QTest::newRow("every value") << "ann@example.com" << "user-1" << "SSO" << all;
    QTest::newRow("e-mail only") << "ann@example.com" << "" << "" << QStringList{"userEmailRow"};
    QTest::newRow("user id only") << "" << "user-1" << "" << QStringList{"userIdRow"};
    QTest::newRow("user id and type") << "" << "user-1" << "Guest" << QStringList{"userIdRow", "userAuthTypeRow"};
    // The type of sign-in alone is not enough to open the card; it only adds a row when there is
    // an e-mail or a user id.
    QTest::newRow("type only: never opens") << "" << "" << "Okta" << QStringList();
    QTest::newRow("nothing: never opens") << "" << "" << "" << QStringList();
}

void TestLobbyTopBar::userCardOpensOnlyWithEmailOrUserId()
{
    QFETCH(QString, email);
    QFETCH(QString, userId);
    QFETCH(QString, authType);
    QFETCH(QStringList, rows);
    QVERIFY(Open(email.toStdString(), userId.toStdString(), authType.toStdString()));
    QCOMPARE(Item("userNameText")->property("text").toString(), "Ann");

    PointAt("userNameText");

    // Proves that the pointer arrived, so a card that stays closed below does so because of the
    // room's values.
    QVERIFY(Item("userNameMouseArea")->property("containsMouse").toBool());
    QObject *card = Popup("userDropdown");
    if (rows.isEmpty()) {
        QVERIFY(!card->property("visible").toBool());
        return;
    }
    // A popup reports "opened" only after its opening transition, hence the retry.
    QTRY_VERIFY(card->property("opened").toBool());
    // Goes through all three rows, so a row too many fails just like a missing one.
    for (const char *row : {"userEmailRow", "userIdRow", "userAuthTypeRow"})
        QCOMPARE(Item(row)->isVisible(), rows.contains(QLatin1String(row)));
}

void TestLobbyTopBar::helpMenuAndUserCardCloseEachOther()
{
    QVERIFY(Open("ann@example.com", "user-1", "SSO"));
    QObject *card = Popup("userDropdown");
    QObject *help = Popup("helpDropdown");

    PointAt("userNameText");
    QTRY_VERIFY(card->property("opened").toBool());

    PointAt("helpMenuButton");
    // The new popup must be visible at once, while the old one may take the time of its closing
    // transition.
    QVERIFY(help->property("visible").toBool());
    QTRY_VERIFY(!card->property("visible").toBool());

    PointAt("userNameText");
    QVERIFY(card->property("visible").toBool());
    QTRY_VERIFY(!help->property("visible").toBool());
}

void TestLobbyTopBar::logoLeadsBackToTheDashboard()
{
    QVERIFY(Open("ann@example.com", "user-1", ""));
    // Events from earlier tests may already be there, so only the increase by one is checked and
    // the newest entry is read.
    const auto before = TrackedEvents("room_lobby_left").count();

    view->Click(Item("lobbyLogoMouseArea"));

    const auto left = TrackedEvents("room_lobby_left");
    QCOMPARE(left.count(), before + 1);
    QCOMPARE(left.last()["room_id"].toString(), "room-7");
}

QTEST_MAIN(TestLobbyTopBar)
#include "tst_lobbytopbar.moc"
