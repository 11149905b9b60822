/*
 * Checks how the main window chooses, saves and restores its geometry, using one Configuration
 * property as the shared state between windows. The tests set sizes and states directly and send
 * the matching events by hand, so the order in which the platform would report them is fixed by
 * each test. Saving writes one line of text, position, size and state, and restoring must read it
 * back or leave the window as it was. Several tests depend on event order, because the saved
 * geometry is the normal one from before a maximise or full screen.
 */
#include "SettingsKeys.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/VideoRoom.h>
#include <LogCapture.h>

#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindowStateChangeEvent>

namespace {

std::string SavedState()
{
    return Corvanta::Configuration::GetPropertyString(Corvanta::Settings::MainWindowState, {});
}

// What the platform tells a window when its geometry or state changes.
void Resized(MainWindow &window, const QRect &geometry)
{
    // The geometry is set before the event goes out, so a handler that reads the window sees the
    // new position as well as the new size. sendEvent delivers synchronously, and callers can
    // check the outcome on the next line.
    window.setGeometry(geometry);
    QResizeEvent resize(geometry.size(), QSize());
    QCoreApplication::sendEvent(&window, &resize);
}

void StateChanged(MainWindow &window, Qt::WindowState state)
{
    // Must be read before setWindowState, since QWindowStateChangeEvent carries the old state and
    // the handler reads the new one from the window.
    const Qt::WindowStates old = window.windowStates();
    window.setWindowState(state);
    QWindowStateChangeEvent change(old);
    QCoreApplication::sendEvent(&window, &change);
}

} // namespace

class TestMainWindowGeometry : public QObject {
    Q_OBJECT
private slots:
    void init();

    void defaultSize_data();
    void defaultSize();
    void resizeTakesTheDefaultForMissingSides();
    void centresOnTheAvailableArea();
    void restore_data();
    void restore();
    void saveWithoutGeometryKeepsTheOldValue();
    void maximisedWindowSavesItsNormalGeometry();
    void resizeReportedBeforeTheStateChangeIsTakenBack();
    void fullScreenOfItsOwn();
    void closingInFullScreenSavesTheNormalWindow();

private:
    std::shared_ptr<MainWindow> window;
};

void TestMainWindowGeometry::init()
{
    // QTest runs init before each test function and each data row. Dropping the property first
    // keeps text saved by one test from reaching the next.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::MainWindowState);
    window = MainWindow::Create(Corvanta::VideoRoom::Instance());
}

void TestMainWindowGeometry::defaultSize_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("expected");
    // Each side is nine tenths of the available one, rounded: 1366 gives 1229.4, so 1229, and 768
    // gives 691.2, so 691.
    QTest::newRow("laptop") << QSize(1366, 768) << QSize(1229, 691);
    // Nine tenths would be 2304 by 1260. Both sides exceed their limits, so the result is 1920 by
    // 1112.
    QTest::newRow("large screen is capped") << QSize(2560, 1400) << QSize(1920, 1112);
    // 904.5 becomes 905 and 544.5 becomes 545. Rounding halves to even would give 904 and 544 and
    // fail here.
    QTest::newRow("halves round away from zero") << QSize(1005, 605) << QSize(905, 545);
}

void TestMainWindowGeometry::defaultSize()
{
    QFETCH(QSize, available);
    QFETCH(QSize, expected);
    QCOMPARE(MainWindow::DefaultSizeFor(available), expected);
}

void TestMainWindowGeometry::resizeTakesTheDefaultForMissingSides()
{
    const QSize fallback = window->DefaultSize();
    QCOMPARE(fallback, MainWindow::DefaultSizeFor(window->screen()->availableSize()));
    // A side of zero or less is replaced by the default for that side alone, and the valid side is
    // kept.
    window->ResizeWindow(0, 900);
    QCOMPARE(window->size(), QSize(fallback.width(), 900));
    window->ResizeWindow(1024, -5);
    QCOMPARE(window->size(), QSize(1024, fallback.height()));
    window->ApplyMinimumSize();
    QCOMPARE(window->minimumSize(), QSize(800, 600));
}

void TestMainWindowGeometry::centresOnTheAvailableArea()
{
    window->resize(400, 300);
    window->CenterOnScreen();
    const QPoint centre = window->screen()->availableGeometry().center();
    // Half of 400 by 300 is 200 by 150, so the top left corner lies that far from the centre of
    // the available area.
    QCOMPARE(window->position(), QPoint(centre.x() - 200, centre.y() - 150));

    // Starting maximised shows that applying the default geometry also returns the window to the
    // normal state.
    window->setWindowState(Qt::WindowMaximized);
    window->ApplyDefaultGeometry();
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QCOMPARE(window->size(), window->DefaultSize());
}

void TestMainWindowGeometry::restore_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("state");
    // The fields are x, y, width, height and the numeric Qt::WindowState, where 2 is maximised and
    // 4 is full screen. The rows below fix the parsing: at least five numbers, split by single
    // spaces, with anything after the fifth ignored.
    QTest::newRow("maximised") << "100 80 1280 720 2" << true << QRect(100, 80, 1280, 720) << 2;
    QTest::newRow("platform full screen") << "0 0 1920 1080 4" << true << QRect(0, 0, 1920, 1080) << 4;
    QTest::newRow("later parts are ignored") << "100 80 1280 720 0 7" << true << QRect(100, 80, 1280, 720) << 0;
    QTest::newRow("negative position") << "-1200 -40 1024 768 0" << true << QRect(-1200, -40, 1024, 768) << 0;
    QTest::newRow("four numbers") << "100 80 1280 720" << false << QRect() << 0;
    // The second space is not skipped, so the whole text is refused.
    QTest::newRow("two spaces") << "100  80 1280 720 0" << false << QRect() << 0;
    QTest::newRow("not numbers") << "a b c d e" << false << QRect() << 0;
    QTest::newRow("commas") << "100,80,1280,720,0" << false << QRect() << 0;
    QTest::newRow("nothing saved") << "" << false << QRect() << 0;
}

void TestMainWindowGeometry::restore()
{
    QFETCH(QString, saved);
    QFETCH(bool, restored);
    QFETCH(QRect, geometry);
    QFETCH(int, state);
    if (!saved.isEmpty())
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::MainWindowState, saved.toStdString());
    // Rows that must be refused compare against this, proving that a failed restore does not apply
    // part of the text.
    const QRect before = window->geometry();

    QCOMPARE(window->RestoreWindowState(), restored);
    QCOMPARE(window->geometry(), restored ? geometry : before);
    QCOMPARE(int(window->windowState()), state);
}

void TestMainWindowGeometry::saveWithoutGeometryKeepsTheOldValue()
{
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::MainWindowState, "1 2 3 4 0");
    // The window is maximised before any normal geometry was reported, so there is nothing valid
    // to write. The save must log that and leave the earlier text alone.
    window->setWindowState(Qt::WindowMaximized);
    LogCapture log;
    window->SaveWindowState();
    QVERIFY(log.Contains(2, "No geometry available to save"));
    QCOMPARE(SavedState(), std::string("1 2 3 4 0"));
}

void TestMainWindowGeometry::maximisedWindowSavesItsNormalGeometry()
{
    Resized(*window, {100, 80, 1280, 720});
    StateChanged(*window, Qt::WindowMaximized);
    // Moves and resizes while maximised are not the normal geometry.
    Resized(*window, {0, 0, 1920, 1080});
    window->SaveWindowState();
    QCOMPARE(SavedState(), std::string("100 80 1280 720 2"));

    // A second window reads what the first one saved. It gets the normal rectangle together with
    // the maximised state, so leaving that state later has a sensible size to return to.
    auto next = MainWindow::Create(Corvanta::VideoRoom::Instance());
    QVERIFY(next->RestoreWindowState());
    QCOMPARE(next->geometry(), QRect(100, 80, 1280, 720));
    QCOMPARE(next->windowState(), Qt::WindowMaximized);
}

void TestMainWindowGeometry::resizeReportedBeforeTheStateChangeIsTakenBack()
{
    Resized(*window, {10, 10, 900, 700});   // A
    Resized(*window, {20, 20, 1000, 750});  // B
    // The platform reports the maximised size first, while the state still reads normal.
    Resized(*window, {0, 0, 1920, 1080});
    // When the maximised state arrives, the latest rectangle turns out to be the maximised one and
    // is dropped. The result must be B, the one just before it, and not A, so one step back is
    // enough.
    StateChanged(*window, Qt::WindowMaximized);
    window->SaveWindowState();
    QCOMPARE(SavedState(), std::string("20 20 1000 750 2"));
}

void TestMainWindowGeometry::fullScreenOfItsOwn()
{
    QSignalSpy changed(window.get(), &MainWindow::FullScreenChanged);
    Resized(*window, {50, 60, 1000, 700});
    StateChanged(*window, Qt::WindowMaximized);

    window->SetFullScreen(true);
    // A repeated request changes nothing and emits no second signal. It must not record the full
    // screen rectangle as the one to return to either.
    window->SetFullScreen(true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(window->IsFullScreen());
    // Full screen here is a frameless window on top that covers the screen, so the platform state
    // reads normal even though the window was maximised before.
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Without the window system's frame the window draws a border of its own.
    QVERIFY(window->GetWindowBorder().IsDrawn());
    QCOMPARE(window->geometry(), window->screen()->geometry());

    window->SetFullScreen(false);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!window->flags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!window->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!window->GetWindowBorder().IsDrawn());
    // The geometry from before comes back first, then the state: a maximised window ends maximised.
    QCOMPARE(window->windowState(), Qt::WindowMaximized);
    // Leaving the maximised state exposes the normal rectangle, which has to survive both the
    // maximise and the full screen.
    window->setWindowState(Qt::WindowNoState);
    QCOMPARE(window->geometry(), QRect(50, 60, 1000, 700));
}

void TestMainWindowGeometry::closingInFullScreenSavesTheNormalWindow()
{
    Resized(*window, {50, 60, 1000, 700});
    window->SetFullScreen(true);
    // The state reads normal during this kind of full screen, so state alone cannot tell this
    // resize from an ordinary one. The save must still write the earlier rectangle, with state 0.
    Resized(*window, window->screen()->geometry());
    window->SaveWindowState();
    QCOMPARE(SavedState(), std::string("50 60 1000 700 0"));
}

QTEST_MAIN(TestMainWindowGeometry)
#include "tst_mainwindowgeometry.moc"
