/*
 * Loads the dashboard's top bar over two fake QML objects and checks it from outside. A test sets
 * properties of the fake state or controller, which the bar's bindings follow, then reads items by
 * object name, or clicks them and reads the calls the fake controller has recorded. init builds a
 * new view for each test function and data row and cleanup drops it, so calls and properties do
 * not carry over. External https addresses end in a slot of the test object instead of a browser.
 * Menu items can be checked or clicked only after OpenMenu, as the items of a closed menu are not
 * visible.
 */
#include "QmlViewFixture.h"

#include <QDesktopServices>
#include <QTest>

namespace {

// The dashboard view as the bar sees it: a controller and a state that answer the bar's reads and
// record its calls, and the bar across the top of a wider item.
const QByteArray host = R"(
import QtQuick
import gui
Item {
    width: 1280
    height: 400

    QtObject {
        id: fakeController

        property string hostUrl
        property bool podiumEnabled: false
        property bool settingsEnabled: false
        property var calls: []

        function record(name) { calls = calls.concat([name]) }
        function goToDashboard() { record("goToDashboard") }
        function showAlerts() { record("showAlerts") }
        function showLiveChatModal() { record("showLiveChatModal") }
        function showHelpCenterModal() { record("showHelpCenterModal") }
        function openAbout() { record("openAbout") }
        function goToAccount() { record("goToAccount") }
        function openSubscriptions() { record("openSubscriptions") }
        function streamToPodium() { record("streamToPodium") }
        function openSettings() { record("openSettings") }
        function logOut() { record("logOut") }

        objectName: "fakeController"
    }

    QtObject {
        id: fakeState

        property string userDisplayName: "Ada Lovelace"
        property string userId: "user-1"
        property string userEmail: "ada@example.com"
        property bool isUserGuest: false
        property bool didUserLogInWithSSO: false
        property bool isUserAuthVerified: false
        property bool canViewAdminPortal: false

        objectName: "fakeState"
    }

    DashboardTopBar {
        objectName: "topBar"
        dashboardViewController: fakeController
        dashboardState: fakeState
    }
}
)";

// Top to bottom as the menu stacks them. VisibleMenuItems reports in this order, so the expected
// lists in offersMenuItems_data must follow it; the same test also takes neighbours in those lists
// as neighbours on screen.
const QStringList menuItems{"aboutItem",         "accountItem",  "subscriptionsItem", "adminPortalItem",
                            "streamToPodiumItem", "settingsItem", "signOutItem"};

} // namespace

// The bar in a window: what it shows of the state, the account menu's items and where each leads.
class TestDashboardTopBar : public QObject {
    Q_OBJECT
public:
    static void initMain()
    {
        qputenv("QT_QUICK_BACKEND", "software");
        // Hover in Qt Quick Controls can be off by default depending on the platform, and
        // helpButtonClosesMenu works by moving the mouse alone.
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    }

public slots:
    // The default browser, as Qt's external URL opening reaches it.
    void openUrl(const QUrl &url) { openedUrls << url; }

private slots:
    void init();
    void cleanup();

    void showsAccount();
    void showsSignInPills_data();
    void showsSignInPills();
    void showsInitials_data();
    void showsInitials();
    void offersMenuItems_data();
    void offersMenuItems();
    void menuItemCallsControllerAndCloses_data();
    void menuItemCallsControllerAndCloses();
    void adminPortalOpensInBrowser();
    void helpButtonClosesMenu();
    void logoAndAlertsReachController();
    void showsNothingWithoutState();

private:
    QQuickItem *Item(const char *objectName) const { return view->Find(objectName); }
    // For what is not a QQuickItem: the two fakes and the menus, which are pop-ups.
    QObject *Object(const char *objectName) const { return view->Find<QObject>(objectName); }
    QStringList Calls() const { return Object("fakeController")->property("calls").toStringList(); }
    void SetState(const char *property, const QVariant &value) const
    {
        Object("fakeState")->setProperty(property, value);
    }
    void OpenMenu();
    QStringList VisibleMenuItems() const;

    std::unique_ptr<QmlViewFixture> view;
    QList<QUrl> openedUrls;
};

void TestDashboardTopBar::init()
{
    // Called in init, this holds for the test function that follows; set before Load, it also
    // covers warnings from loading the document.
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
    view = std::make_unique<QmlViewFixture>();
    QVERIFY(view->Load(host));
    QVERIFY(Item("topBar"));
    // Set here: moc reads a URL inside the host's raw string as the start of a comment.
    Object("fakeController")->setProperty("hostUrl", "https://app.example/");
    openedUrls.clear();
    // Qt calls the handler by its name, so openUrl has to be a slot. It is a public one because
    // QTest runs the private slots as tests. The handler is global to the application, which is
    // why cleanup takes it back.
    QDesktopServices::setUrlHandler("https", this, "openUrl");
}

void TestDashboardTopBar::cleanup()
{
    QDesktopServices::unsetUrlHandler("https");
    view.reset();
}

void TestDashboardTopBar::OpenMenu()
{
    view->Click(Item("accountMenuMouseArea"));
    // opened turns true once the enter transition has ended, so later clicks and position checks
    // meet a menu at rest.
    QTRY_VERIFY(Object("dashboardMenuDropdown")->property("opened").toBool());
}

QStringList TestDashboardTopBar::VisibleMenuItems() const
{
    QStringList visible;
    for (const QString &name : menuItems)
        if (Item(qPrintable(name))->isVisible())
            visible << name;
    return visible;
}

void TestDashboardTopBar::showsAccount()
{
    QCOMPARE(Item("topBar")->height(), 68.0);
    // The host sets no width on the bar, so this is the width it takes from its parent.
    QCOMPARE(Item("topBar")->width(), 1280.0);
    QCOMPARE(Item("userNameAndIdText")->property("text").toString(), "Ada Lovelace | ID user-1");
    QCOMPARE(Item("userEmailText")->property("text").toString(), "ada@example.com");

    // Names come from outside: markup in them is shown as it is written.
    SetState("userDisplayName", "<b>Ada</b>");
    QCOMPARE(Item("userNameAndIdText")->property("text").toString(), "<b>Ada</b> | ID user-1");
    QCOMPARE(Item("userNameAndIdText")->property("textFormat").toInt(), 0); // Text.PlainText
}

void TestDashboardTopBar::showsSignInPills_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("sso");
    QTest::addColumn<bool>("mfa");
    QTest::addColumn<QStringList>("pills");

    QTest::newRow("none") << false << false << false << QStringList{};
    QTest::newRow("guest") << true << false << false << QStringList{"guestPill"};
    QTest::newRow("sso and mfa") << false << true << true << QStringList{"ssoPill", "mfaPill"};
    QTest::newRow("all") << true << true << true << QStringList{"guestPill", "ssoPill", "mfaPill"};
}

void TestDashboardTopBar::showsSignInPills()
{
    QFETCH(bool, guest);
    QFETCH(bool, sso);
    QFETCH(bool, mfa);
    QFETCH(QStringList, pills);
    SetState("isUserGuest", guest);
    SetState("didUserLogInWithSSO", sso);
    SetState("isUserAuthVerified", mfa);
    // Rows place their children when the window polishes its items; positions read earlier could
    // still be those of the previous state.
    QQuickTest::qWaitForPolish(view->window.get());

    for (const char *pill : {"guestPill", "ssoPill", "mfaPill"})
        QCOMPARE(Item(pill)->isVisible(), pills.contains(QLatin1String(pill)));
    QCOMPARE(Item("signInPills")->isVisible(), !pills.isEmpty());

    // Each pill is 8 pixels wider than its label on either side; neighbours stand 6 pixels apart.
    for (int i = 0; i < pills.size(); ++i) {
        QQuickItem *pill = Item(qPrintable(pills[i]));
        const QQuickItem *label = pill->childItems().first();
        // The 16 is the 8 pixels on both sides. The label must be the pill's first child; the
        // tolerance leaves room for fractional text widths.
        QVERIFY(qAbs(pill->width() - (label->implicitWidth() + 16)) < 1);
        if (i > 0) {
            QQuickItem *previous = Item(qPrintable(pills[i - 1]));
            QCOMPARE(pill->x() - (previous->x() + previous->width()), 6.0);
        }
    }

    // A hidden row takes no space: the alerts button follows the account text after one gap.
    QQuickItem *account = Item("userEmailText")->parentItem();
    QQuickItem *alerts = Item("alertsButton");
    // Both x values count from the parent, so this is a distance as long as the account column and
    // the button share one. With a pill row 100 pixels wide it is 36 + 100 + 36 = 172, without
    // pills 36.
    const qreal gap = alerts->x() - (account->x() + account->width());
    if (pills.isEmpty())
        QCOMPARE(gap, 36.0);
    else
        QCOMPARE(gap, 36.0 + Item("signInPills")->width() + 36.0);
}

// The expected texts fit a split at single blanks that uses the first two parts. "Ada  Lovelace"
// gives "Ada" and an empty part, and " Ada Lovelace" an empty part and "Ada", so both end as "A".
void TestDashboardTopBar::showsInitials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");

    QTest::newRow("two words, lower case") << "ada lovelace" << "AL";
    QTest::newRow("three words") << "Ada King Lovelace" << "AK";
    QTest::newRow("one word") << "Ada" << "A";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("two blanks between") << "Ada  Lovelace" << "A";
    QTest::newRow("leading blank") << " Ada Lovelace" << "A";
    QTest::newRow("accented") << QString::fromUtf8("\xc3\xa9mile zola") << QString::fromUtf8("\xc3\x89Z");
    // Such a character takes two QChars in a QString; an initial made of the first QChar alone
    // would be half a character.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("\xf0\x9d\x90\x80x y") << QString::fromUtf8("\xf0\x9d\x90\x80Y");
}

void TestDashboardTopBar::showsInitials()
{
    QFETCH(QString, name);
    QFETCH(QString, initials);
    SetState("userDisplayName", name);
    QCOMPARE(Item("initialsText")->property("text").toString(), initials);
}

void TestDashboardTopBar::offersMenuItems_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("adminPortal");
    QTest::addColumn<bool>("podiumAndSettings");
    QTest::addColumn<QStringList>("items");

    // Subscriptions are a macOS item: never here.
    QTest::newRow("member") << false << false << false << QStringList{"aboutItem", "accountItem", "signOutItem"};
    QTest::newRow("guest") << true << false << false << QStringList{"aboutItem", "signOutItem"};
    QTest::newRow("admin") << false << true << false
                           << QStringList{"aboutItem", "accountItem", "adminPortalItem", "signOutItem"};
    // One column drives both controller flags, so the two items are tested together; both flags
    // are false in the host.
    QTest::newRow("controller offers podium and settings")
        << false << false << true
        << QStringList{"aboutItem", "accountItem", "streamToPodiumItem", "settingsItem", "signOutItem"};
}

void TestDashboardTopBar::offersMenuItems()
{
    QFETCH(bool, guest);
    QFETCH(bool, adminPortal);
    QFETCH(bool, podiumAndSettings);
    QFETCH(QStringList, items);
    SetState("isUserGuest", guest);
    SetState("canViewAdminPortal", adminPortal);
    Object("fakeController")->setProperty("podiumEnabled", podiumAndSettings);
    Object("fakeController")->setProperty("settingsEnabled", podiumAndSettings);
    OpenMenu();
    QQuickTest::qWaitForPolish(view->window.get());

    QCOMPARE(VisibleMenuItems(), items);
    // Hidden items take no room: the visible ones stand one under the other.
    for (int i = 1; i < items.size(); ++i) {
        QQuickItem *above = Item(qPrintable(items[i - 1]));
        QCOMPARE(Item(qPrintable(items[i]))->y(), above->y() + above->height());
    }
    // The menu hangs 9 pixels below the initials square, right edges aligned.
    QQuickItem *square = Item("accountMenuButton");
    QObject *menu = Object("dashboardMenuDropdown");
    QCOMPARE(menu->property("y").toReal(), square->height() + 9);
    // The menu's position counts from the square. A menu 200 wide on a square 40 wide would have x
    // = -160, and -160 + 200 = 40.
    QCOMPARE(menu->property("x").toReal() + menu->property("width").toReal(), square->width());
}

// The admin portal has its own test, as it opens an address instead of calling the controller.
void TestDashboardTopBar::menuItemCallsControllerAndCloses_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("call");

    QTest::newRow("about") << "aboutItem" << "openAbout";
    QTest::newRow("account") << "accountItem" << "goToAccount";
    QTest::newRow("podium") << "streamToPodiumItem" << "streamToPodium";
    QTest::newRow("settings") << "settingsItem" << "openSettings";
    QTest::newRow("sign out") << "signOutItem" << "logOut";
}

void TestDashboardTopBar::menuItemCallsControllerAndCloses()
{
    QFETCH(QString, item);
    QFETCH(QString, call);
    // Podium and settings are hidden by default, and a hidden item cannot be clicked.
    Object("fakeController")->setProperty("podiumEnabled", true);
    Object("fakeController")->setProperty("settingsEnabled", true);
    OpenMenu();

    view->Click(Item(qPrintable(item)));

    QCOMPARE(Calls(), QStringList{call});
    // visible stays true until the exit transition has ended, hence the retry.
    QTRY_VERIFY(!Object("dashboardMenuDropdown")->property("visible").toBool());
}

void TestDashboardTopBar::adminPortalOpensInBrowser()
{
    SetState("canViewAdminPortal", true);
    OpenMenu();

    view->Click(Item("adminPortalItem"));

    // The address is the hostUrl set in init, which ends in a slash, followed by "admin/". The
    // handler runs within the opening call, so no wait is needed.
    QCOMPARE(openedUrls, QList<QUrl>{QUrl("https://app.example/admin/")});
    QVERIFY(Calls().isEmpty());
    QTRY_VERIFY(!Object("dashboardMenuDropdown")->property("visible").toBool());
}

void TestDashboardTopBar::helpButtonClosesMenu()
{
    OpenMenu();
    QQuickItem *help = Item("helpMenuButton");
    QQuickTest::qWaitForPolish(view->window.get());
    // The pointer is first parked in the lower left corner, so that the next move enters the help
    // button. No click follows: hovering alone has to close the account menu and open the help
    // one.
    QTest::mouseMove(view->window.get(), QPoint(1, view->window->height() - 1));
    QTest::mouseMove(view->window.get(), help->mapToScene(QPointF(help->width() / 2, help->height() / 2)).toPoint());

    QTRY_VERIFY(!Object("dashboardMenuDropdown")->property("visible").toBool());
    QVERIFY(Object("helpDropdown")->property("visible").toBool());
}

void TestDashboardTopBar::logoAndAlertsReachController()
{
    view->Click(Item("dashboardLogoMouseArea"));
    view->Click(Item("alertsButton"));
    QCOMPARE(Calls(), (QStringList{"goToDashboard", "showAlerts"}));
}

void TestDashboardTopBar::showsNothingWithoutState()
{
    // An invalid QVariant leaves the bar without a state. The warning check from init is still in
    // force, so a binding that reads the absent state and logs a matching warning fails this test
    // too.
    Item("topBar")->setProperty("dashboardState", QVariant());

    QCOMPARE(Item("userEmailText")->property("text").toString(), "");
    QCOMPARE(Item("initialsText")->property("text").toString(), "");
    QVERIFY(!Item("signInPills")->isVisible());
    OpenMenu();
    // Without a state the menu is that of a plain member: the account item stays and the admin
    // portal is hidden.
    QCOMPARE(VisibleMenuItems(), (QStringList{"aboutItem", "accountItem", "signOutItem"}));
}

QTEST_MAIN(TestDashboardTopBar)
#include "tst_dashboardtopbar.moc"
