/*
 * Loads the LoadingRoom component into a small QML document with a simple controller object and
 * checks its bar, its messages, its room modes and its way back. Open() builds a new document, the
 * test then makes the screen visible, and Tick() emits the timers' signals by hand, so the results
 * depend on a number of ticks and not on elapsed time. The helpers read through the view that
 * Open() sets and cleanup() drops, so a test has to call Open() before it uses them.
 */
#include "QmlViewFixture.h"

#include <QColor>
#include <QTest>

namespace {

// The lobby as the screen sees it: a controller with a room mode and a way back, and the screen
// hidden until the test shows it. The host never turns the event loop while the screen is shown, so
// its timers fire only when the test ticks them.
QByteArray Host(int roomMode)
{
    // The digits of the mode are spliced between two raw literals and finish the property line:
    // Host(3) yields "property int roomMode: 3".
    return QByteArrayLiteral(R"(
import QtQuick
import gui
Item {
    width: 1280
    height: 720
    QtObject {
        id: lobby
        objectName: "lobby"
        property int roomMode: )") + QByteArray::number(roomMode) + QByteArrayLiteral(R"(
        property int backCalls: 0
        function backToDashboard() { backCalls += 1; }
    }
    LoadingRoom {
        objectName: "loadingRoom"
        controller: lobby
        visible: false
    }
}
)");
}

// Plain ints, because the document declares the mode as a QML int and Host() writes the number
// into its text.
constexpr int Conference = 0;
constexpr int Recording = 3;

// What the glow shows at the ends of its path: orange with its centre at 0, blue with its centre
// at 474 or 480.
const QColor orange(255, 107, 0);
const QColor blue(0, 102, 255);

} // namespace

class TestLoadingRoom : public QObject {
    Q_OBJECT
public:
    // Qt Test calls initMain() before it creates the application object, so the variable is set
    // before Qt Quick picks its renderer. The software renderer needs no graphics device.
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void init();
    void cleanup();

    void barFillsThenGlowSweeps_data();
    void barFillsThenGlowSweeps();
    void messagesAdvanceAndStayOnTheLast_data();
    void messagesAdvanceAndStayOnTheLast();
    void hidingPausesAndShowingContinues();
    void recordingShowsOnlyLogoAndBar_data();
    void recordingShowsOnlyLogoAndBar();
    void backReturnsToTheDashboard();

private:
    bool Open(int roomMode = Conference);
    QQuickItem *Item(const char *objectName) const { return view->Find(objectName); }
    QObject *Object(const char *objectName) const { return view->Find<QObject>(objectName); }
    void Tick(const char *timer, int times) const;
    QColor GlowColor() const { return Item("loadingRoom")->property("glowColor").value<QColor>(); }

    // Null outside a test. Item() and Object() dereference it without a check.
    std::unique_ptr<QmlViewFixture> view;
};

void TestLoadingRoom::init()
{
    // Qt Test forgets these patterns when a test ends, so they are set again each time, and before
    // Open() so that warnings during loading count too.
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
}

void TestLoadingRoom::cleanup()
{
    view.reset();
}

bool TestLoadingRoom::Open(int roomMode)
{
    view = std::make_unique<QmlViewFixture>();
    // The lookup runs only after a successful load; a document without the screen counts as not
    // opened.
    return view->Load(Host(roomMode)) && Item("loadingRoom");
}

// As the timer's interval passing would, without waiting for it.
void TestLoadingRoom::Tick(const char *timer, int times) const
{
    QObject *found = Object(timer);
    QVERIFY(found);
    // The signal is emitted directly, so the handlers have run when the call returns, whether or
    // not the timer is running. Zero times leaves the start state.
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(found, "triggered");
}

void TestLoadingRoom::barFillsThenGlowSweeps_data()
{
    // The bar is 480 wide and grows by 6 a tick, so it is full after 480 / 6 = 80 ticks.
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("barWidth");
    QTest::addColumn<double>("glowCentre");
    QTest::addColumn<QColor>("glowColor");
    // Filling: 6 px a tick, the glow at the bar's tip in the gradient's colour at 95 % of the bar.
    QTest::newRow("start") << 0 << 0.0 << 0.0 << QColor(Qt::transparent);
    QTest::newRow("first tick") << 1 << 6.0 << 6.0 << QColor(255, 103, 7);
    QTest::newRow("half") << 40 << 240.0 << 240.0 << QColor(178, 0, 232);
    QTest::newRow("full") << 80 << 480.0 << 480.0 << blue;
    // Then the glow sweeps over the full bar, staying one tick at each end before it turns.
    QTest::newRow("starts oscillating") << 81 << 480.0 << 480.0 << blue;
    QTest::newRow("first step left") << 82 << 480.0 << 474.0 << blue;
    // Tick 81 leaves the glow at 480, and from there the centre is 480 - 6 * (ticks - 81): 474 at
    // tick 82 and 0 at tick 161.
    QTest::newRow("left end") << 161 << 480.0 << 0.0 << orange;
    QTest::newRow("turned right") << 162 << 480.0 << 6.0 << QColor(255, 103, 7);
    // On the way right the centre is 6 * (ticks - 161), which gives 6 at tick 162 and 480 at tick
    // 241.
    QTest::newRow("right end") << 241 << 480.0 << 480.0 << blue;
    QTest::newRow("turned left") << 242 << 480.0 << 474.0 << blue;
}

void TestLoadingRoom::barFillsThenGlowSweeps()
{
    QFETCH(int, ticks);
    QFETCH(double, barWidth);
    QFETCH(double, glowCentre);
    QFETCH(QColor, glowColor);
    QVERIFY(Open());
    Item("loadingRoom")->setVisible(true);

    Tick("loadingTimer", ticks);

    QCOMPARE(Item("loadingBarBase")->width(), 480.0);
    QCOMPARE(Item("loadingBar")->width(), barWidth);
    const QQuickItem *glow = Item("loadingGlow");
    // An item's x is its left edge, so half the width is added to get the centre that the rows
    // give.
    QCOMPARE(glow->x() + glow->width() / 2, glowCentre);
    const QColor shown = GlowColor();
    // One step of difference in a colour channel is allowed for rounding. Alpha has to match
    // exactly, since it separates the transparent start from a visible glow.
    QVERIFY2(qAbs(shown.red() - glowColor.red()) <= 1 && qAbs(shown.green() - glowColor.green()) <= 1
                 && qAbs(shown.blue() - glowColor.blue()) <= 1 && shown.alpha() == glowColor.alpha(),
             qPrintable(shown.name(QColor::HexArgb) + " instead of " + glowColor.name(QColor::HexArgb)));

    // For a developer's look: the screen half way, after the checks, since grabbing runs the event loop.
    const QByteArray folder = qgetenv("CORVANTA_SCREENSHOT_DIR");
    // Only the "half" row has 40 ticks, so a run writes at most one picture, and none when the
    // variable is unset.
    if (!folder.isEmpty() && ticks == 40)
        view->Grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/loading-room.png"));
}

void TestLoadingRoom::messagesAdvanceAndStayOnTheLast_data()
{
    // A message tick stands for three seconds, hence the row names. Three ticks reach the fourth
    // and last message, and ten ticks must still show it.
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("message");
    QTest::newRow("start") << 0 << "Welcome! We are starting up your room.";
    QTest::newRow("3 s") << 1 << "Thanks for waiting, your room is loading.";
    QTest::newRow("6 s") << 2 << QString::fromUtf8("Almost there! We’re getting your room ready.");
    QTest::newRow("9 s") << 3 << "Your room will be available in a moment.";
    QTest::newRow("30 s") << 10 << "Your room will be available in a moment.";
}

void TestLoadingRoom::messagesAdvanceAndStayOnTheLast()
{
    QFETCH(int, ticks);
    QFETCH(QString, message);
    QVERIFY(Open());
    Item("loadingRoom")->setVisible(true);

    Tick("loadingMessageTimer", ticks);

    QCOMPARE(Item("loadingMessage")->property("text").toString(), message);
}

void TestLoadingRoom::hidingPausesAndShowingContinues()
{
    QVERIFY(Open());
    QQuickItem *screen = Item("loadingRoom");
    QObject *barTimer = Object("loadingTimer");
    QObject *messageTimer = Object("loadingMessageTimer");
    // The document starts with the screen hidden, and neither timer may run before it is shown.
    QVERIFY(!barTimer->property("running").toBool());
    QVERIFY(!messageTimer->property("running").toBool());

    screen->setVisible(true);
    QVERIFY(barTimer->property("running").toBool());
    QVERIFY(messageTimer->property("running").toBool());
    Tick("loadingTimer", 40);
    Tick("loadingMessageTimer", 1);
    screen->setVisible(false);
    QVERIFY(!barTimer->property("running").toBool());
    QVERIFY(!messageTimer->property("running").toBool());

    screen->setVisible(true);
    QVERIFY(barTimer->property("running").toBool());
    QCOMPARE(Item("loadingBar")->width(), 240.0);
    Tick("loadingTimer", 1);
    Tick("loadingMessageTimer", 1);
    // 41 ticks in all give 41 * 6 = 246; a bar that started over after hiding would be at 6. The
    // message likewise moves on from the second to the third.
    QCOMPARE(Item("loadingBar")->width(), 246.0);
    QCOMPARE(Item("loadingMessage")->property("text").toString(),
             QString::fromUtf8("Almost there! We’re getting your room ready."));
}

void TestLoadingRoom::recordingShowsOnlyLogoAndBar_data()
{
    QTest::addColumn<int>("roomMode");
    QTest::addColumn<bool>("backAndMessageShown");
    QTest::newRow("conference") << Conference << true;
    QTest::newRow("stream only") << 1 << true;
    QTest::newRow("recording") << Recording << false;
}

void TestLoadingRoom::recordingShowsOnlyLogoAndBar()
{
    QFETCH(int, roomMode);
    QFETCH(bool, backAndMessageShown);
    QVERIFY(Open(roomMode));
    Item("loadingRoom")->setVisible(true);

    // isVisible() also takes the parents into account, so the screen has to be shown before these
    // checks mean anything.
    QCOMPARE(Item("loadingBackButton")->isVisible(), backAndMessageShown);
    QCOMPARE(Item("loadingMessage")->isVisible(), backAndMessageShown);
    QVERIFY(Item("loadingBar")->isVisible());
    // The message timer runs in every row, even where the message itself is hidden.
    QVERIFY(Object("loadingMessageTimer")->property("running").toBool());
}

void TestLoadingRoom::backReturnsToTheDashboard()
{
    QVERIFY(Open());
    Item("loadingRoom")->setVisible(true);
    QQuickItem *back = Item("loadingBackButton");
    QCOMPARE(back->property("actionText").toString(), "BACK");

    view->Click(back);

    // The document's backToDashboard() adds one to this counter, so 1 means that a single click
    // called it exactly once.
    QCOMPARE(Object("lobby")->property("backCalls").toInt(), 1);
}

QTEST_MAIN(TestLoadingRoom)
#include "tst_loadingroom.moc"
