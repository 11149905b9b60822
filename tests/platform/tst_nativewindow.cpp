#include <Platform/NativeWindow.h>

#include <DestroyNativeWindow.h>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

class TestNativeWindow : public QObject {
    Q_OBJECT
private slots:
    void physicalToLogical_data();
    void physicalToLogical();
    void measuresAShownWindow();
    void foregroundWindow();
    void unknownWindowIsNotMeasured();
    void destroyedWindowIsGone();
    void seenThroughOnlyWithACompositingManager();
};

void TestNativeWindow::physicalToLogical_data()
{
    QTest::addColumn<QRect>("physical");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("unscaled") << QRect(100, 50, 800, 600) << QPoint(0, 0) << 1.0 << QRect(100, 50, 800, 600);
    QTest::newRow("150 %") << QRect(300, 150, 1200, 900) << QPoint(0, 0) << 1.5 << QRect(200, 100, 800, 600);
    // The monitor's own corner stays where it is; distances from it shrink.
    QTest::newRow("second monitor at 200 %") << QRect(2120, 100, 800, 400) << QPoint(1920, 0) << 2.0
                                             << QRect(2020, 50, 400, 200);
}

void TestNativeWindow::physicalToLogical()
{
    QFETCH(QRect, physical);
    QFETCH(QPoint, origin);
    QFETCH(double, scale);
    QFETCH(QRect, expected);
    QCOMPARE(Platform::MapPhysicalRectToLogical(physical, origin, scale), expected);
}

void TestNativeWindow::measuresAShownWindow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X11 display");
    QWindow window;
    window.setGeometry(120, 90, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without a window manager there is no frame: the window's own rectangle.
    QTRY_COMPARE(Platform::GetNativeWindowRect(window.winId()), window.geometry());
}

void TestNativeWindow::foregroundWindow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X11 display");
    QWindow first;
    QWindow second;
    first.setGeometry(0, 0, 200, 200);
    second.setGeometry(300, 0, 200, 200);
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    first.requestActivate();
    QTRY_VERIFY(Platform::IsForegroundWindow(first.winId()));
    QVERIFY(!Platform::IsForegroundWindow(second.winId()));
    second.requestActivate();
    QTRY_VERIFY(Platform::IsForegroundWindow(second.winId()));
}

void TestNativeWindow::unknownWindowIsNotMeasured()
{
    QVERIFY(Platform::GetNativeWindowRect(0).isNull());
    QVERIFY(!Platform::IsForegroundWindow(0));
    // X11 has no border style for client windows: the window draws its own.
    QVERIFY(!Platform::AddWindowBorder(0));
    Platform::ExcludeWindowFromCapture(0);
}

void TestNativeWindow::destroyedWindowIsGone()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X11 display");
    QWindow window;
    window.setGeometry(0, 0, 200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(Platform::NativeWindowExists(window.winId()));
    DestroyNativeWindowFromOutside(window.winId());
    // The other connection's request reaches the server in its own time.
    QTRY_VERIFY(!Platform::NativeWindowExists(window.winId()));
}

// A stand-in compositing manager: another connection owns the selection while it is open.
void TestNativeWindow::seenThroughOnlyWithACompositingManager()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X11 display");
    QVERIFY(!Platform::WindowsCanBeSeenThrough());
    xcb_connection_t *compositor = xcb_connect(nullptr, nullptr);
    const xcb_window_t owner = xcb_generate_id(compositor);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(compositor)).data;
    xcb_create_window(compositor, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(compositor, xcb_intern_atom(compositor, false, sizeof(name) - 1, name), nullptr);
    QVERIFY(atom);
    std::free(xcb_request_check(compositor, xcb_set_selection_owner_checked(compositor, owner, atom->atom,
                                                                            XCB_CURRENT_TIME)));
    std::free(atom);
    QVERIFY(Platform::WindowsCanBeSeenThrough());
    xcb_disconnect(compositor);
    QTRY_VERIFY(!Platform::WindowsCanBeSeenThrough());
}

QTEST_MAIN(TestNativeWindow)
#include "tst_nativewindow.moc"
