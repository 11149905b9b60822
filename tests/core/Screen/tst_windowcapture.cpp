// A window share shows the window's own contents and nothing of any other window, stays alive while the
// window is hidden and ends when it is destroyed; a screen share reads the screen with and without
// shared memory and leaves excluded windows out. Each test runs on an X server of its own.
#include "Corvanta/CaptureExclusion.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/ScreenshareSettings.h"
#include "Corvanta/XScreenCapture.h"
#include "Streams/PublishedMedia.h"

#include <PrivateXServer.h>
#include <XcbTestDisplay.h>

#include <QTest>

#include <xcb/composite.h>
#include <xcb/shape.h>

#include <atomic>
#include <optional>
#include <string>

namespace {

constexpr uint32_t Red = 0xff0000, Green = 0x00ff00, Blue = 0x0000ff, Yellow = 0xffff00, Black = 0x000000;

uint32_t PixelAt(const Corvanta::RGBFrameBuffer &picture, int x, int y)
{
    const uint8_t *pixel = picture.GetData() + y * picture.GetStride() + x * 4;
    return uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2];
}

bool Contains(const Corvanta::RGBFrameBuffer &picture, uint32_t colour)
{
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (PixelAt(picture, x, y) == colour)
                return true;
    return false;
}

// What a compositing manager does that the capture relies on: it owns the screen's selection and keeps
// every top-level window in a pixmap of its own (which this one never paints to the screen).
class CompositingManager {
public:
    explicit CompositingManager(XcbTestDisplay &display) : display(display)
    {
        xcb_connection_t *c = display.Get();
        owner = display.MakeWindow({0, 0, 1, 1}, Black);
        xcb_unmap_window(c, owner);
        const std::string name = "_NET_WM_CM_S0";
        const auto atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(name.size()), name.c_str()), nullptr);
        selection = atom->atom;
        std::free(atom);
        xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
        xcb_composite_redirect_subwindows(c, display.Root(), XCB_COMPOSITE_REDIRECT_MANUAL);
        display.Sync();
    }
    ~CompositingManager()
    {
        xcb_composite_unredirect_subwindows(display.Get(), display.Root(), XCB_COMPOSITE_REDIRECT_MANUAL);
        xcb_set_selection_owner(display.Get(), XCB_WINDOW_NONE, selection, XCB_CURRENT_TIME);
        display.Destroy(owner);
    }

private:
    XcbTestDisplay &display;
    xcb_window_t owner = XCB_WINDOW_NONE;
    xcb_atom_t selection = XCB_ATOM_NONE;
};

} // namespace

class tst_WindowCapture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void coveringWindowNeverShows_data();
    void coveringWindowNeverShows();
    void excludedChildIsBlanked_data();
    void excludedChildIsBlanked();
    void partOffTheScreen_data();
    void partOffTheScreen();
    void ownPixmapLastsAsLongAsTheCapture();
    void excludedShapedWindowCoversItsShape();
    void hiddenWindowKeepsTheShareAlive();
    void windowMediaEndsWithItsWindow_data();
    void windowMediaEndsWithItsWindow();
    void screenIsReadWithAndWithoutSharedMemory_data();
    void screenIsReadWithAndWithoutSharedMemory();

private:
    std::optional<PrivateXServer> server;
};

void tst_WindowCapture::initTestCase()
{
    server.emplace();
    QVERIFY2(server->IsRunning(), server->Error().constData());
}

void tst_WindowCapture::cleanupTestCase()
{
    server.reset();
}

void tst_WindowCapture::coveringWindowNeverShows_data()
{
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<bool>("coverExcluded");
    QTest::addColumn<uint32_t>("covered");
    // With a compositing manager the shared window's own pixmap holds all of it; without one the
    // capture has the server keep one. Only without the Composite extension is the screen read,
    // which holds the other window's pixels where it covers the shared one: those are blanked.
    QTest::newRow("no compositing manager") << false << true << false << Red;
    QTest::newRow("compositing manager") << true << true << false << Red;
    QTest::newRow("no Composite extension") << false << false << false << Black;
    // The share's own notice over the shared window, left out of captures, spoils nothing either.
    QTest::newRow("excluded notice, no compositing manager") << false << true << true << Red;
}

void tst_WindowCapture::coveringWindowNeverShows()
{
    QFETCH(bool, compositor);
    QFETCH(bool, composite);
    QFETCH(bool, coverExcluded);
    QFETCH(uint32_t, covered);
    std::optional<PrivateXServer> without;
    if (!composite) {
        without.emplace(QStringList{"-extension", "Composite"});
        QVERIFY2(without->IsRunning(), without->Error().constData());
    }
    XcbTestDisplay display;
    QVERIFY(display.IsOpen());
    std::optional<CompositingManager> manager;
    if (compositor)
        manager.emplace(display);
    const xcb_window_t shared = display.MakeWindow({50, 40, 200, 150}, Red);
    const xcb_window_t cover = display.MakeWindow({150, 100, 100, 100}, Green);
    if (coverExcluded)
        Corvanta::CaptureExclusion::Instance().Add(cover);

    const auto capture = Corvanta::XScreenCapture::ForWindow(shared);
    QVERIFY(capture->IsOpen());
    const auto picture = capture->Grab();
    Corvanta::CaptureExclusion::Instance().Remove(cover);
    QVERIFY(picture);
    QCOMPARE(picture->GetWidth(), 200);
    QCOMPARE(picture->GetHeight(), 150);
    QVERIFY(!Contains(*picture, Green));
    QCOMPARE(PixelAt(*picture, 10, 10), Red);
    QCOMPARE(PixelAt(*picture, 150, 100), covered);
    const Corvanta::CaptureArea area = capture->GetSurface()->Get();
    QCOMPARE(QRect(area.x, area.y, area.width, area.height), QRect(50, 40, 200, 150));
    QCOMPARE(area.window, shared);
    QVERIFY(area.shown);
}

void tst_WindowCapture::excludedChildIsBlanked_data()
{
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<bool>("excluded");
    QTest::newRow("child shown") << false << false;
    QTest::newRow("excluded child") << false << true;
    QTest::newRow("excluded child, compositing manager") << true << true;
}

// A window of this client's that lies inside the shared one (and so inside its pixmap) stays out.
void tst_WindowCapture::excludedChildIsBlanked()
{
    QFETCH(bool, compositor);
    QFETCH(bool, excluded);
    XcbTestDisplay display;
    std::optional<CompositingManager> manager;
    if (compositor)
        manager.emplace(display);
    const xcb_window_t shared = display.MakeWindow({20, 20, 160, 120}, Red);
    const xcb_window_t child = display.MakeWindow({20, 20, 40, 40}, Yellow, shared);
    if (excluded)
        Corvanta::CaptureExclusion::Instance().Add(child);
    const auto picture = Corvanta::XScreenCapture::ForWindow(shared)->Grab();
    Corvanta::CaptureExclusion::Instance().Remove(child);
    QVERIFY(picture);
    QCOMPARE(PixelAt(*picture, 30, 30), excluded ? Black : Yellow);
    QCOMPARE(PixelAt(*picture, 100, 100), Red);
}

void tst_WindowCapture::partOffTheScreen_data()
{
    QTest::addColumn<bool>("composite");
    QTest::addColumn<uint32_t>("offScreen");
    QTest::newRow("own pixmap") << true << Red;
    QTest::newRow("no Composite extension") << false << Black;
}

void tst_WindowCapture::partOffTheScreen()
{
    QFETCH(bool, composite);
    QFETCH(uint32_t, offScreen);
    std::optional<PrivateXServer> without;
    if (!composite)
        without.emplace(QStringList{"-extension", "Composite"});
    XcbTestDisplay display;
    const xcb_window_t shared = display.MakeWindow({-50, 10, 200, 100}, Red);
    const auto capture = Corvanta::XScreenCapture::ForWindow(shared);
    const auto picture = capture->Grab();
    QVERIFY(picture);
    QCOMPARE(picture->GetWidth(), 200);
    QCOMPARE(PixelAt(*picture, 49, 50), offScreen);
    QCOMPARE(PixelAt(*picture, 50, 50), Red);
    QCOMPARE(capture->GetSurface()->Get().x, -50);
}

// The server keeps the shared window's pixmap only while the capture runs, and shows the window as
// before meanwhile: the screen still holds what covers it.
void tst_WindowCapture::ownPixmapLastsAsLongAsTheCapture()
{
    XcbTestDisplay display;
    const xcb_window_t shared = display.MakeWindow({20, 20, 100, 100}, Red);
    display.MakeWindow({60, 60, 100, 100}, Green);
    const auto redirected = [&] {
        const xcb_pixmap_t pixmap = xcb_generate_id(display.Get());
        xcb_generic_error_t *error =
            xcb_request_check(display.Get(), xcb_composite_name_window_pixmap_checked(display.Get(), shared, pixmap));
        const bool named = !error;
        std::free(error);
        if (named)
            xcb_free_pixmap(display.Get(), pixmap);
        return named;
    };
    {
        const auto capture = Corvanta::XScreenCapture::ForWindow(shared);
        QVERIFY(capture->Grab());
        QVERIFY(redirected());
        Corvanta::XScreenCapture screen(0);
        const auto picture = screen.Grab();
        QVERIFY(picture);
        QCOMPARE(PixelAt(*picture, 30, 30), Red);
        QCOMPARE(PixelAt(*picture, 80, 80), Green);
    }
    display.Sync();
    QVERIFY(!redirected());
}

// A screen share leaves out an excluded window's shape only: the overlay that keeps only its frame
// where no compositing manager runs blanks that frame, not the screen inside it.
void tst_WindowCapture::excludedShapedWindowCoversItsShape()
{
    XcbTestDisplay display;
    display.MakeWindow({0, 0, 640, 480}, Blue);
    const xcb_window_t frame = display.MakeWindow({100, 100, 200, 200}, Yellow);
    const xcb_rectangle_t edges[] = {{0, 0, 200, 4}, {0, 196, 200, 4}, {0, 4, 4, 192}, {196, 4, 4, 192}};
    xcb_shape_rectangles(display.Get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, frame, 0,
                         0, 4, edges);
    display.Sync();
    Corvanta::CaptureExclusion::Instance().Add(frame);
    Corvanta::XScreenCapture capture(0);
    const auto picture = capture.Grab();
    Corvanta::CaptureExclusion::Instance().Remove(frame);
    QVERIFY(picture);
    QCOMPARE(PixelAt(*picture, 101, 150), Black);
    QCOMPARE(PixelAt(*picture, 298, 150), Black);
    QCOMPARE(PixelAt(*picture, 200, 200), Blue);
    QCOMPARE(PixelAt(*picture, 50, 50), Blue);
}

void tst_WindowCapture::hiddenWindowKeepsTheShareAlive()
{
    XcbTestDisplay display;
    const xcb_window_t shared = display.MakeWindow({30, 30, 120, 80}, Red);
    const auto capture = Corvanta::XScreenCapture::ForWindow(shared);
    const auto first = capture->Grab();
    QVERIFY(first);

    display.Map(shared, false);
    const auto hidden = capture->Grab();
    QVERIFY(hidden);
    // A picture of its own: the share numbers each one it sends.
    QVERIFY(hidden != first);
    QCOMPARE(PixelAt(*hidden, 60, 40), Red);
    QVERIFY(!capture->GetSurface()->Get().shown);
    QVERIFY(capture->IsOpen());

    display.Paint(shared, Blue);
    display.Map(shared, true);
    const auto back = capture->Grab();
    QVERIFY(back);
    QCOMPARE(PixelAt(*back, 60, 40), Blue);
    QVERIFY(capture->GetSurface()->Get().shown);

    display.Destroy(shared);
    QVERIFY(!capture->Grab());
    QVERIFY(!capture->IsOpen());
}

void tst_WindowCapture::windowMediaEndsWithItsWindow_data()
{
    // A window shared from the screen-share dialog, or a window published as an App Share, which
    // hears when its window is gone.
    QTest::addColumn<bool>("appShare");
    QTest::newRow("window share") << false;
    QTest::newRow("app share") << true;
}

// The media of a window delivers the window's pictures; once the window is gone the pictures end, and
// an App Share hears it once however often its media is started again.
void tst_WindowCapture::windowMediaEndsWithItsWindow()
{
    QFETCH(bool, appShare);
    XcbTestDisplay display;
    const xcb_window_t shared = display.MakeWindow({10, 10, 96, 64}, Red);
    std::atomic<int> gone = 0;
    const auto open = [&](uint32_t window) {
        if (appShare)
            return Corvanta::PublishedMedia::ForWindow(window, 15, [&gone] { ++gone; });
        Corvanta::ScreenshareParameters parameters;
        parameters.sourceKind = 1;
        parameters.sourceId = int32_t(window);
        parameters.captureAudio = false;
        return Corvanta::PublishedMedia::ForSettings(Corvanta::ScreenshareSettings(parameters));
    };
    QVERIFY(!open(shared + 4711));

    const auto media = open(shared);
    QVERIFY(media);
    std::atomic<int> pictures = 0;
    std::atomic<int> width = 0;
    const auto sink = [&](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
        ++pictures;
        width = frame->GetWidth();
    };
    // The first picture goes out as the media starts, before any wait for the next.
    media->Start(sink);
    media->Stop();
    QCOMPARE(pictures.load(), 1);
    QCOMPARE(width.load(), 96);
    QCOMPARE(gone.load(), 0);

    display.Destroy(shared);
    for (int start = 0; start < 2; ++start) {
        media->Start(sink);
        media->Stop();
    }
    QCOMPARE(pictures.load(), 1);
    QCOMPARE(gone.load(), appShare ? 1 : 0);
}

void tst_WindowCapture::screenIsReadWithAndWithoutSharedMemory_data()
{
    QTest::addColumn<QStringList>("serverArguments");
    QTest::newRow("shared memory") << QStringList();
    QTest::newRow("protocol only") << QStringList{"-extension", "MIT-SHM"};
}

void tst_WindowCapture::screenIsReadWithAndWithoutSharedMemory()
{
    QFETCH(QStringList, serverArguments);
    PrivateXServer own(serverArguments, "320x240x24");
    QVERIFY2(own.IsRunning(), own.Error().constData());
    XcbTestDisplay display;
    display.MakeWindow({100, 50, 60, 40}, Blue);
    Corvanta::XScreenCapture capture(0);
    QVERIFY(capture.IsOpen());
    for (int round = 0; round < 2; ++round) {
        const auto picture = capture.Grab();
        QVERIFY(picture);
        QCOMPARE(picture->GetWidth(), 320);
        QCOMPARE(PixelAt(*picture, 120, 60), Blue);
        QCOMPARE(PixelAt(*picture, 10, 10), Black);
    }
}

QTEST_GUILESS_MAIN(tst_WindowCapture)
#include "tst_windowcapture.moc"
