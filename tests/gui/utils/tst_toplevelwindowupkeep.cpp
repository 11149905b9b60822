// The client's windows on a plain X server (the test's own: no window manager, no compositing manager),
// made under the client's application object as the client makes them: a window over the main window
// shows its own pixels on the screen and in screen grabs that read the screen by visual and colormap,
// and one that stays on top comes back over a main window that was raised over it.
#include "CorvantaApp.h"
#include "ScreenGrabs.h"
#include "VulkanTestSupport.h"

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <Platform/NativeWindow.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

const QColor MainColour(40, 160, 60);
const QColor OverColour(200, 40, 160);
const QRect MainGeometry(100, 100, 900, 600);
const QRect OverGeometry(400, 300, 240, 160);
const QPoint OnMain(150, 150);
const QPoint OnOver(OverGeometry.center());

enum class Kind { VulkanWindow, QuickWindow };

using ScreenGrabs::Reader;
using ScreenGrabs::Shows;

// `madeFirst`: its native window is made before the flags are set, as the thumbnails window and the
// share's windows are made; Qt then makes it anew, under another id, as it shows the window.
std::unique_ptr<VulkanWindow> ShowVulkanWindow(const QRect &geometry, const QColor &colour, Qt::WindowFlags flags,
                                               bool madeFirst = false)
{
    auto window = std::make_unique<VulkanWindow>(
        QUrl::fromLocalFile(QStringLiteral(CORVANTA_TEST_DATA_DIR "/Colour.qml")));
    const WId first = madeFirst ? window->winId() : 0;
    window->setFlags(flags);
    window->setGeometry(geometry);
    window->show();
    if (!QTest::qWaitFor([&] { return window->IsQmlReady(); }, 30000) || (madeFirst && window->winId() == first))
        return nullptr;
    window->GetRootItem().lock()->setProperty("color", colour);
    return window;
}

// Whether the window has the screen's default colormap, which screen grabs read as the root's.
bool HasScreenColormap(WId window)
{
    xcb_connection_t *c = ScreenGrabs::QtConnection();
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window)), nullptr);
    const bool screens = attributes && attributes->colormap == xcb_setup_roots_iterator(xcb_get_setup(c)).data->default_colormap;
    std::free(attributes);
    return screens;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestTopLevelWindowUpkeep : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowOverTheMainWindowShowsItself_data();
    void windowOverTheMainWindowShowsItself();
    void windowThatStaysOnTopComesBackOverARaisedMainWindow_data();
    void windowThatStaysOnTopComesBackOverARaisedMainWindow();

private:
    // The main window, and one of the kind over it (with `flags`), both showing their colours.
    bool ShowBoth(Kind kind, Qt::WindowFlags flags, bool madeFirst = false);

    std::unique_ptr<VulkanWindow> mainWindow;
    std::unique_ptr<QWindow> over;
};

void TestTopLevelWindowUpkeep::initTestCase()
{
    CV_SKIP_WITHOUT_VULKAN();
    QVERIFY2(!Platform::WindowManagerRuns(), "The test's X server is to run without a window manager");
    QVERIFY2(!Platform::WindowsCanBeSeenThrough(), "The test's X server is to run without a compositing manager");
}

void TestTopLevelWindowUpkeep::cleanup()
{
    over.reset();
    mainWindow.reset();
}

bool TestTopLevelWindowUpkeep::ShowBoth(Kind kind, Qt::WindowFlags flags, bool madeFirst)
{
    mainWindow = ShowVulkanWindow(MainGeometry, MainColour, Qt::Window | Qt::FramelessWindowHint);
    if (!mainWindow || !QTest::qWaitFor([&] { return Shows(Reader::Screen, OnOver, MainColour); }, 20000))
        return false;
    if (kind == Kind::VulkanWindow) {
        over = ShowVulkanWindow(OverGeometry, OverColour, flags, madeFirst);
    } else {
        // Drawn by Qt Quick itself, as the client's menus and the frames of its secondary windows are.
        auto quick = std::make_unique<QQuickWindow>();
        quick->setColor(OverColour);
        quick->setFlags(flags);
        quick->setGeometry(OverGeometry);
        quick->show();
        over = std::move(quick);
    }
    return over && QTest::qWaitFor([&] { return Shows(Reader::Screen, OnOver, OverColour); }, 20000);
}

void TestTopLevelWindowUpkeep::windowOverTheMainWindowShowsItself_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<bool>("madeAnew");
    QTest::newRow("Vulkan window, screen") << Kind::VulkanWindow << Reader::Screen << false;
    QTest::newRow("Vulkan window, xwd") << Kind::VulkanWindow << Reader::Xwd << false;
    QTest::newRow("Qt Quick window, screen") << Kind::QuickWindow << Reader::Screen << false;
    QTest::newRow("Qt Quick window, xwd") << Kind::QuickWindow << Reader::Xwd << false;
    QTest::newRow("Vulkan window made anew on top, xwd") << Kind::VulkanWindow << Reader::Xwd << true;
}

void TestTopLevelWindowUpkeep::windowOverTheMainWindowShowsItself()
{
    QFETCH(Kind, kind);
    QFETCH(Reader, reader);
    QFETCH(bool, madeAnew);
    QVERIFY(ShowBoth(kind, Qt::Window | Qt::FramelessWindowHint | (madeAnew ? Qt::WindowStaysOnTopHint : Qt::Widget),
                     madeAnew));
    QTRY_VERIFY(HasScreenColormap(mainWindow->winId()) && HasScreenColormap(over->winId()));
    QTRY_VERIFY_WITH_TIMEOUT(Shows(reader, OnOver, OverColour), 10000);
    QVERIFY(Shows(reader, OnMain, MainColour));
}

void TestTopLevelWindowUpkeep::windowThatStaysOnTopComesBackOverARaisedMainWindow_data()
{
    QTest::addColumn<Kind>("kind");
    // The thumbnails window and the share's windows are Vulkan windows, the menus Qt Quick's.
    QTest::newRow("Vulkan window") << Kind::VulkanWindow;
    QTest::newRow("Qt Quick window") << Kind::QuickWindow;
}

void TestTopLevelWindowUpkeep::windowThatStaysOnTopComesBackOverARaisedMainWindow()
{
    QFETCH(Kind, kind);
    QVERIFY(ShowBoth(kind, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    // As a link handed over by a second start brings the main window forward.
    mainWindow->raise();
    ScreenGrabs::SyncWithServer();
    const std::vector<WId> stacked{mainWindow->winId(), over->winId()};
    QTRY_VERIFY_WITH_TIMEOUT(Platform::InStackingOrder(stacked) == stacked, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(Shows(Reader::Screen, OnOver, OverColour), 10000);
    QVERIFY(Shows(Reader::Screen, OnMain, MainColour));
}

int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    // Again, as the client's start does before its first window: with the web view's back end installed,
    // making the application object switches Qt Quick to OpenGL.
    CorvantaApp::SelectGraphicsApi();
    TestTopLevelWindowUpkeep test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toplevelwindowupkeep.moc"
