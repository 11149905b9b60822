/*
 * Checks the native window helpers against a real X server, and the coordinate mapping by
 * arithmetic alone. Tests that need X11 skip themselves on other platforms. Where a window manager
 * or compositing manager is needed, the test plays that part over its own xcb connection, so the
 * helpers see it as another program. Requests from separate connections are not ordered with each
 * other, so a test either forces a round trip before it checks or polls until the state changes.
 */
#include <Platform/NativeWindow.h>

#include <DestroyNativeWindow.h>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

class TestNativeWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test. A slot ending in _data fills the table for its
    // namesake, which then runs once per row.
    void physicalToLogical_data();
    void physicalToLogical();
    void measuresAShownWindow();
    void foregroundWindow();
    void unknownWindowIsNotMeasured();
    void destroyedWindowIsGone();
    void seenThroughOnlyWithACompositingManager();
    void windowManagerAnnouncesItself();
    void onlyTheScreenVisualTakesTheScreenColormap_data();
    void onlyTheScreenVisualTakesTheScreenColormap();
};

void TestNativeWindow::physicalToLogical_data()
{
    QTest::addColumn<QRect>("physical");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<double>("scale");
    // The corner becomes origin + (physical - origin) / scale, and the size is divided by scale.
    // On the second monitor x is 1920 + (2120 - 1920) / 2 = 2020 and the width is 800 / 2 = 400.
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
    // Activation is asynchronous, so this polls. Once the first window is in front the second
    // cannot be, and a plain check is enough for it.
    QTRY_VERIFY(Platform::IsForegroundWindow(first.winId()));
    QVERIFY(!Platform::IsForegroundWindow(second.winId()));
    second.requestActivate();
    QTRY_VERIFY(Platform::IsForegroundWindow(second.winId()));
}

void TestNativeWindow::unknownWindowIsNotMeasured()
{
    // Zero is never a valid X window id. This test has no platform skip, so these answers are
    // expected wherever it runs.
    QVERIFY(Platform::GetNativeWindowRect(0).isNull());
    QVERIFY(!Platform::IsForegroundWindow(0));
    // X11 has no border style for client windows: the window draws its own.
    QVERIFY(!Platform::AddWindowBorder(0));
    // Returns nothing to compare: the test only requires that the call comes back.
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
    // Shows that the window is found while it lives, so the later negative answer can only come
    // from its destruction.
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
    // Holds only if no compositing manager already runs on the display, which also makes the later
    // positive answer meaningful.
    QVERIFY(!Platform::WindowsCanBeSeenThrough());
    xcb_connection_t *compositor = xcb_connect(nullptr, nullptr);
    const xcb_window_t owner = xcb_generate_id(compositor);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(compositor)).data;
    // This tiny input-only window is never mapped. It exists because a selection needs a window as
    // its owner.
    xcb_create_window(compositor, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The suffix S0 stands for screen 0. The length passed below is sizeof(name) - 1, since atom
    // names are sent without the closing zero byte.
    const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(compositor, xcb_intern_atom(compositor, false, sizeof(name) - 1, name), nullptr);
    QVERIFY(atom);
    // Waiting for the check forces a round trip, so the server has handled the ownership request
    // before the helper asks. The result is null on success, which free accepts.
    std::free(xcb_request_check(compositor, xcb_set_selection_owner_checked(compositor, owner, atom->atom,
                                                                            XCB_CURRENT_TIME)));
    std::free(atom);
    QVERIFY(Platform::WindowsCanBeSeenThrough());
    // Closing the connection destroys its window, and the selection loses its owner with it. The
    // server notices the close in its own time, hence the polling.
    xcb_disconnect(compositor);
    QTRY_VERIFY(!Platform::WindowsCanBeSeenThrough());
}

// A stand-in window manager: another connection names its check window on the root and on itself.
void TestNativeWindow::windowManagerAnnouncesItself()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X11 display");
    QVERIFY(!Platform::WindowManagerRuns());
    xcb_connection_t *manager = xcb_connect(nullptr, nullptr);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(manager)).data;
    const xcb_window_t check = xcb_generate_id(manager);
    xcb_create_window(manager, XCB_COPY_FROM_PARENT, check, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(manager, xcb_intern_atom(manager, false, sizeof(name) - 1, name), nullptr);
    QVERIFY(atom);
    // Both windows carry the check window's id. The copy on the check window disappears with it,
    // while the root's copy stays behind.
    for (const xcb_window_t holder : {screen->root, check})
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, holder, atom->atom, XCB_ATOM_WINDOW, 32, 1, &check);
    // The focus itself is of no interest: waiting for any reply sends the buffered requests and
    // proves that the server has processed them.
    std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    QVERIFY(Platform::WindowManagerRuns());
    // A manager that ended leaves the root's property naming a window that is gone.
    xcb_disconnect(manager);
    QTRY_VERIFY(!Platform::WindowManagerRuns());
    xcb_connection_t *cleaner = xcb_connect(nullptr, nullptr);
    xcb_delete_property(cleaner, xcb_setup_roots_iterator(xcb_get_setup(cleaner)).data->root, atom->atom);
    std::free(atom);
    xcb_disconnect(cleaner);
}

void TestNativeWindow::onlyTheScreenVisualTakesTheScreenColormap_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::newRow("screen visual") << false;
    // A see-through window has a visual of its own, whose colormap it keeps.
    QTest::newRow("32-bit visual") << true;
}

void TestNativeWindow::onlyTheScreenVisualTakesTheScreenColormap()
{
    QFETCH(bool, alpha);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs an X11 display");
    QWindow window;
    QSurfaceFormat format;
    // Eight alpha bits ask for a visual with transparency. The format has to be set before show()
    // creates the native window, because a window's visual is fixed at creation.
    format.setAlphaBufferSize(alpha ? 8 : 0);
    window.setFormat(format);
    window.setGeometry(0, 0, 200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Asks the server afresh on each call, so the values before and after can be compared. A
    // failed request yields XCB_NONE.
    const auto colormap = [&] {
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window.winId())), nullptr);
        const xcb_colormap_t held = attributes ? attributes->colormap : XCB_NONE;
        std::free(attributes);
        return held;
    };
    const xcb_colormap_t before = colormap();
    // The toolkit's own, even for the screen's visual: what colormap-aware screen grabs trip over.
    QVERIFY(before != screen->default_colormap);
    Platform::UseScreenColormap(window.winId());
    // Compared without polling, so the change must have reached the server when UseScreenColormap
    // returns. The row with alpha expects no change.
    QCOMPARE(colormap(), alpha ? before : screen->default_colormap);
    xcb_disconnect(c);
}

// QWindow needs a running GUI application, which this main function creates. The moc output is
// included because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestNativeWindow)
#include "tst_nativewindow.moc"
