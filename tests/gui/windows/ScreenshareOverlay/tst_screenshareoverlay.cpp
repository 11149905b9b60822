/*
 * Checks a screen-share overlay and its control bar against real windows: where they sit, when
 * they stay on top, how they react to hiding, closing and dragging, and what a screen capture
 * shows of them. A typical test shows a coloured target window, builds the overlay over it, waits
 * until the controls' QML is ready, changes the target and then calls FollowCaptureTarget itself
 * so that the result can be compared right away. Window moves and activation go through the window
 * system, so they are polled for before that call. Published streams live in the process-wide
 * VideoRoom, which outlasts each test, so a test that leaves one published removes it.
 */
#include "CorvantaApp.h"
#include "ScreenGrabs.h"
#include "ShownMainWindow.h"

#include "room/LiveRoom.h"
#include "utils/TopLevelWindowUpkeep.h"
#include "windows/ScreenshareOverlay/ScreenshareControlsViewController.h"
#include "windows/ScreenshareOverlay/ScreenshareOverlayView.h"

#include <Corvanta/CaptureExclusion.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/XScreenCapture.h>
#include <Platform/NativeWindow.h>

#include <QBackingStore>
#include <QPainter>
#include <QQuickItem>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// A plain window in one colour: the shared window, or a known picture on the screen.
class ColourWindow : public QRasterWindow {
public:
    // Frameless, so the requested geometry is also the painted area and pixel checks need no
    // allowance for a title bar or border.
    ColourWindow(const QRect &geometry, QColor colour) : colour(colour)
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Painting uses window-local coordinates, so the rectangle starts at the origin and not at
        // the window's place on the screen.
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), colour);
    }

private:
    QColor colour;
};

// The colour of one screen pixel in a fresh capture of the first screen.
QColor CapturedAt(const QPoint &point)
{
    Corvanta::XScreenCapture capture(0);
    // An invalid QColor means that no reading was possible. Near() rejects it, and it also differs
    // from QColor(Qt::black), so a failed capture cannot pass for a blacked-out window.
    if (!capture.IsOpen())
        return {};
    const auto picture = capture.Grab();
    if (!picture || point.x() >= picture->GetWidth() || point.y() >= picture->GetHeight())
        return {};
    // Rows lie GetStride() bytes apart, which need not be width times 4, and a pixel takes four
    // bytes. The point (1300, 300) thus starts at 300 * stride + 5200. The first three bytes are
    // read as red, green and blue; the fourth is ignored.
    const uint8_t *pixel = picture->GetData() + point.y() * picture->GetStride() + point.x() * 4;
    return QColor(pixel[0], pixel[1], pixel[2]);
}

// Allows a difference of up to 7 in each channel: against (200, 40, 160), a red of 207 passes and
// 208 fails. Only the first colour is tested for validity, so the captured one goes first.
bool Near(const QColor &a, const QColor &b)
{
    return a.isValid() && std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 &&
           std::abs(a.blue() - b.blue()) < 8;
}

// Adds a screen share to the global manager and returns its id, the key for IsPublished() and
// RemoveStream(). Callers pass different core ids so that their streams stay apart in the one
// manager.
std::string PublishScreenShare(const std::string &coreId)
{
    const std::string id =
        Corvanta::StreamIdentifier(Corvanta::StreamType::Screenshare, "me", coreId).ToString(true);
    const auto manager = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    manager->AddStream(std::make_shared<Corvanta::OutgoingStream>(id, std::make_shared<Corvanta::StreamCapture>(1),
                                                                  Corvanta::OutgoingStreamSettings{1, "My screen"}));
    return id;
}

// Asks the manager afresh on each call, so it can be polled while a share is being ended.
bool IsPublished(const std::string &id)
{
    return Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(id) != nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name. The overlays are locals of the tests, while the target
// window is a member that cleanup() closes.
class TestScreenshareOverlay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void controlsSitAtTheTopCentre_data();
    void controlsSitAtTheTopCentre();
    void sharedScreenFollowsItsIndex_data();
    void sharedScreenFollowsItsIndex();
    void sharedWindowIsOnTopOnlyInFront();
    void hiddenControlsFreezeTheOverlay();
    void closedControlsLeaveTheOverlayFollowing();
    void draggedBarIsNeverMovedAgain();
    void stopSharingIsPostedAndNeedsTheRoom();
    void neitherWindowShowsInCaptures();
    void sharedScreenLeavesBothWindowsOutOfItsCapture();
    void overlayLeavesTheScreenShowing_data();
    void overlayLeavesTheScreenShowing();

private:
    // The shared window, shown.
    bool ShowTarget(const QRect &geometry);
    // The overlay over `target`, its controls made.
    std::unique_ptr<ScreenshareOverlayView> Share(const QWindow &target, const std::string &streamId = {},
                                                  std::weak_ptr<LiveRoom> room = {});
    static QQuickItem *ControlsRoot(const ScreenshareOverlayView &overlay);

    // The overlay knows this window only by its native id, so it has to stay alive while an
    // overlay follows it. Overlays are destroyed when the test function returns, and cleanup()
    // resets the target after that.
    std::unique_ptr<ColourWindow> target;
};

void TestScreenshareOverlay::initTestCase()
{
    // Comes before any window is made, because Qt Quick does not let its graphics API change once
    // a Quick window exists.
    CorvantaApp::SelectGraphicsApi();
    // As the client's application object does, so that screen grabs read the windows as it shows them.
    TopLevelWindowUpkeep::Install(*qGuiApp);
    // A skip in initTestCase leaves out all the tests of the class, not just one.
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
}

// Runs after each test and each data row, even when a QVERIFY has returned early, so no target
// window is left on the screen for the next one.
void TestScreenshareOverlay::cleanup()
{
    target.reset();
}

// Builds the overlay for a shared window: the 1 goes with a native window id, while the
// shared-screen tests pass 0 with a screen index. Returns null when the controls are not ready
// within 30 seconds, so callers verify the pointer first. The room is held weakly, which lets a
// test drop it while the overlay lives.
std::unique_ptr<ScreenshareOverlayView> TestScreenshareOverlay::Share(const QWindow &shared,
                                                                      const std::string &streamId,
                                                                      std::weak_ptr<LiveRoom> room)
{
    auto overlay = std::make_unique<ScreenshareOverlayView>(streamId, std::move(room), Corvanta::VideoRoom::Instance(),
                                                            1, int(shared.winId()));
    // The pointer is tested on each poll before it is used, and the wait keeps the event loop
    // running meanwhile.
    if (!QTest::qWaitFor([&] { return overlay->GetControls() && overlay->GetControls()->IsQmlReady(); }, 30000))
        return nullptr;
    return overlay;
}

bool TestScreenshareOverlay::ShowTarget(const QRect &geometry)
{
    // The colour matters: overlayLeavesTheScreenShowing looks for dark green inside the overlay's
    // frame.
    target = std::make_unique<ColourWindow>(geometry, Qt::darkGreen);
    target->show();
    return QTest::qWaitForWindowExposed(target.get());
}

// Returns null without controls or without a root item. The locked shared pointer is released at
// once, so the raw pointer is good only while the controls window itself keeps its root item.
QQuickItem *TestScreenshareOverlay::ControlsRoot(const ScreenshareOverlayView &overlay)
{
    return overlay.GetControls() ? overlay.GetControls()->GetRootItem().lock().get() : nullptr;
}

void TestScreenshareOverlay::controlsSitAtTheTopCentre_data()
{
    QTest::addColumn<QRect>("shared");
    QTest::addColumn<QPoint>("bar");
    // The bar is 564 wide, and its left edge is the target's x plus half the target's width minus
    // 282. Here that is 100 + 500 - 282 = 318. For the narrow row, 401 / 2 gives 200 in integers,
    // so 400 + 200 - 282 is 318 too; halving the difference of the widths with truncation would
    // give 319.
    QTest::newRow("wide") << QRect(100, 150, 1000, 500) << QPoint(318, 150);
    // A target narrower than the bar: the bar's left edge lies left of the target's.
    QTest::newRow("narrow") << QRect(400, 300, 401, 200) << QPoint(318, 300);
}

void TestScreenshareOverlay::controlsSitAtTheTopCentre()
{
    QFETCH(QRect, shared);
    QFETCH(QPoint, bar);
    QVERIFY(ShowTarget(shared));
    const auto overlay = Share(*target);
    QVERIFY(overlay);
    overlay->FollowCaptureTarget();
    QCOMPARE(overlay->geometry(), shared);
    QCOMPARE(overlay->GetControls()->size(), QSize(564, 54));
    QCOMPARE(overlay->GetControls()->position(), bar);

    // The overlay covers the whole target, so it must let clicks and focus through to it. The bar
    // is only checked for having no frame, since its buttons need input.
    QVERIFY(overlay->flags().testFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                                       Qt::NoDropShadowWindowHint | Qt::FramelessWindowHint));
    QVERIFY(overlay->GetControls()->flags().testFlag(Qt::FramelessWindowHint));
    // The controls document is wired to its window.
    QQuickItem *root = ControlsRoot(*overlay);
    QVERIFY(root);
    QCOMPARE(root->property("controller").value<QObject *>(), overlay->GetControls());
}

void TestScreenshareOverlay::sharedScreenFollowsItsIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("ends");
    QTest::newRow("first screen") << 0 << false;
    // Valid indexes end at size() - 1, so size() is the first one without a screen; with a single
    // screen that is 1.
    QTest::newRow("unplugged") << int(QGuiApplication::screens().size()) << true;
    QTest::newRow("far beyond") << 7 << true;
}

void TestScreenshareOverlay::sharedScreenFollowsItsIndex()
{
    QFETCH(int, index);
    QFETCH(bool, ends);
    // The index becomes part of the stream id, so a row never meets the stream of another row.
    const std::string id = PublishScreenShare("screen-" + std::to_string(index));
    // Made directly, without Share(): no event loop runs before the checks, so the constructor
    // alone must have placed the overlay or ended the share.
    ScreenshareOverlayView overlay(id, {}, Corvanta::VideoRoom::Instance(), 0, index);
    // With no such screen the overlay has taken the stream out of the manager itself, so nothing
    // remains to be removed.
    if (ends) {
        QVERIFY(!IsPublished(id));
        QVERIFY(!overlay.GetTargetRect().isValid());
        return;
    }
    QVERIFY(IsPublished(id));
    QCOMPARE(overlay.geometry(), QGuiApplication::screens().at(index)->geometry());
    // A shared screen keeps the overlay on top all the time.
    QVERIFY(overlay.flags().testFlag(Qt::WindowStaysOnTopHint));
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->RemoveStream(id);
}

void TestScreenshareOverlay::sharedWindowIsOnTopOnlyInFront()
{
    QVERIFY(ShowTarget(QRect(100, 100, 800, 500)));
    // Lies clear of the target, which ends at x 899 and y 599. Its only job is to take the
    // foreground away from the target.
    ColourWindow other(QRect(1000, 700, 200, 200), Qt::darkRed);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const auto overlay = Share(*target);
    QVERIFY(overlay);

    target->requestActivate();
    // requestActivate() only asks the window system. FollowCaptureTarget() must wait until the
    // foreground has really changed, or the flags would be worked out from the earlier state.
    QTRY_VERIFY(Platform::IsForegroundWindow(target->winId()));
    overlay->FollowCaptureTarget();
    QVERIFY(overlay->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(overlay->GetControls()->flags().testFlag(Qt::WindowStaysOnTopHint));

    other.requestActivate();
    QTRY_VERIFY(!Platform::IsForegroundWindow(target->winId()));
    overlay->FollowCaptureTarget();
    QVERIFY(!overlay->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!overlay->GetControls()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestScreenshareOverlay::hiddenControlsFreezeTheOverlay()
{
    QVERIFY(ShowTarget(QRect(100, 100, 800, 500)));
    const auto overlay = Share(*target);
    QVERIFY(overlay);
    ScreenshareControlsViewController *controls = overlay->GetControls();

    // "Hide" minimises the bar; the overlay goes and nothing follows the target any more.
    controls->setVisibility(QWindow::Minimized);
    QTRY_VERIFY(!overlay->isVisible());
    target->setPosition(300, 200);
    // Reads the native rectangle, because QWindow may already report the new position before the
    // window system has moved the window.
    QTRY_COMPARE(Platform::GetNativeWindowRect(target->winId()).topLeft(), QPoint(300, 200));
    overlay->FollowCaptureTarget();
    // The explicit call to follow must have no effect while the bar is minimised. The bar stays at
    // 100 + 400 - 282 = 218.
    QCOMPARE(overlay->geometry(), QRect(100, 100, 800, 500));
    QCOMPARE(controls->position(), QPoint(218, 100));

    // Brought back, the bar shows the overlay at the target's new place at once.
    controls->setVisibility(QWindow::Windowed);
    // There is no call to FollowCaptureTarget() here: showing the bar again must bring both
    // windows up to date by itself, with the bar at 300 + 400 - 282 = 418.
    QTRY_VERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), QRect(300, 200, 800, 500));
    QCOMPARE(controls->position(), QPoint(418, 200));
}

// Counterpart of hiddenControlsFreezeTheOverlay: a bar that is hidden, not minimised, leaves the
// overlay visible and still following the target.
void TestScreenshareOverlay::closedControlsLeaveTheOverlayFollowing()
{
    QVERIFY(ShowTarget(QRect(100, 100, 800, 500)));
    const auto overlay = Share(*target);
    QVERIFY(overlay);
    overlay->GetControls()->hide();
    // One turn of the event loop, so that a hide posted to the overlay would have arrived before
    // the check.
    QTest::qWait(0);
    QVERIFY(overlay->isVisible());
    target->setPosition(200, 150);
    QTRY_COMPARE(Platform::GetNativeWindowRect(target->winId()).topLeft(), QPoint(200, 150));
    overlay->FollowCaptureTarget();
    QCOMPARE(overlay->geometry(), QRect(200, 150, 800, 500));
}

void TestScreenshareOverlay::draggedBarIsNeverMovedAgain()
{
    QVERIFY(ShowTarget(QRect(100, 100, 800, 500)));
    const auto overlay = Share(*target);
    QVERIFY(overlay);
    QQuickItem *handle = ControlsRoot(*overlay)->findChild<QQuickItem *>(QStringLiteral("dragHandle"));
    QVERIFY(handle);
    // Emits the handle's signal by name, without mouse events. The call returns false when there
    // is no such signal, so a rename in the QML shows up here.
    QVERIFY(QMetaObject::invokeMethod(handle, "pressed"));
    QVERIFY(ControlsRoot(*overlay)->property("wasDragged").toBool());

    // Stands for the place where the user dropped the bar.
    overlay->GetControls()->setPosition(1200, 900);
    target->requestActivate();
    QTRY_VERIFY(Platform::IsForegroundWindow(target->winId()));
    target->setPosition(150, 120);
    QTRY_COMPARE(Platform::GetNativeWindowRect(target->winId()).topLeft(), QPoint(150, 120));
    overlay->FollowCaptureTarget();
    QCOMPARE(overlay->geometry(), QRect(150, 120, 800, 500));
    // Without the drag the bar would have been centred again, at x = 150 + 400 - 282 = 268 and y =
    // 120.
    QCOMPARE(overlay->GetControls()->position(), QPoint(1200, 900));
    // Its stays-on-top flag still follows the target.
    QVERIFY(overlay->GetControls()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestScreenshareOverlay::stopSharingIsPostedAndNeedsTheRoom()
{
    QVERIFY(ShowTarget(QRect(100, 100, 800, 500)));

    // The room has gone: "Stop sharing" does nothing.
    const std::string orphan = PublishScreenShare("orphan");
    {
        // Share() takes a weak pointer, so this is the test's only strong reference and the reset
        // below lets the room go while the overlay still exists.
        auto gone = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
        const auto overlay = Share(*target, orphan, gone);
        QVERIFY(overlay);
        QCOMPARE(overlay->GetControls()->GetStreamId(), orphan);
        gone.reset();
        overlay->GetControls()->stopSharing();
        // Stopping is posted to the event loop. Without this turn the stream would still be
        // published in any case and the check would prove nothing.
        QTest::qWait(0);
        QVERIFY(IsPublished(orphan));
    }
    // The overlay has gone with the block above, so the removal cannot reach it.
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->RemoveStream(orphan);

    const std::string shared = PublishScreenShare("shared");
    const auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    const auto overlay = Share(*target, shared, room);
    QVERIFY(overlay);
    overlay->GetControls()->stopSharing();
    // Not inside the click: the share ends after it has returned.
    QVERIFY(IsPublished(shared));
    QTRY_VERIFY(!IsPublished(shared));
}

void TestScreenshareOverlay::neitherWindowShowsInCaptures()
{
    // CapturedAt() gives an invalid colour when no capture can be opened, which would look like a
    // failure. The probe turns that case into a skip.
    Corvanta::XScreenCapture probe(0);
    if (!probe.IsOpen())
        QSKIP("No X server to capture");
    QVERIFY(ShowTarget(QRect(100, 100, 600, 400)));
    const QColor patternColour(200, 40, 160);
    ColourWindow pattern(QRect(1200, 200, 200, 200), patternColour);
    pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pattern));

    const auto overlay = Share(*target);
    QVERIFY(overlay);
    ScreenshareControlsViewController *controls = overlay->GetControls();
    // Away from the overlay, so that only the bar's own exclusion can hide it.
    ControlsRoot(*overlay)->setProperty("wasDragged", true);
    controls->setPosition(1200, 800);
    // Half of the bar's 564 by 54 size, which gives the point (1482, 827).
    const QPoint barCentre(1200 + 564 / 2, 800 + 54 / 2);
    const QColor barBlue("#1975d2");

    // The overlay put both windows on the list that the capture honours.
    QVERIFY(Corvanta::CaptureExclusion::Instance().Contains(controls->winId()));
    QVERIFY(Corvanta::CaptureExclusion::Instance().Contains(overlay->winId()));

    // Taken out of the list, the bar is seen: it has drawn itself.
    Platform::IncludeWindowInCapture(controls->winId());
    QTRY_VERIFY_WITH_TIMEOUT(Near(CapturedAt(QPoint(1200 + 4, 800 + 50)), barBlue), 20000);
    Platform::ExcludeWindowFromCapture(controls->winId());

    // The pattern window is on no exclusion list, so its colour shows that the capture works and
    // is not black all over.
    QVERIFY(Near(CapturedAt(QPoint(1300, 300)), patternColour));
    // Excluded windows come out as exact black, so these two checks need no tolerance.
    QCOMPARE(CapturedAt(QPoint(1200 + 4, 800 + 50)), QColor(Qt::black));
    QCOMPARE(CapturedAt(barCentre), QColor(Qt::black));
}

void TestScreenshareOverlay::overlayLeavesTheScreenShowing_data()
{
    // The same pixels are read in two ways, so each reader has to find the frame and the shared
    // window.
    QTest::addColumn<ScreenGrabs::Reader>("reader");
    QTest::newRow("screen") << ScreenGrabs::Reader::Screen;
    QTest::newRow("xwd") << ScreenGrabs::Reader::Xwd;
}

// Without a compositing manager (the test's X server runs none) the overlay is its blue frame alone,
// drawn, and the shared window shows inside it: nothing is covered black, on the screen or in a grab.
void TestScreenshareOverlay::overlayLeavesTheScreenShowing()
{
    QFETCH(ScreenGrabs::Reader, reader);
    QVERIFY(!Platform::WindowsCanBeSeenThrough());
    QVERIFY(ShowTarget(QRect(200, 150, 600, 400)));
    const auto overlay = Share(*target);
    QVERIFY(overlay);
    const QColor frameBlue("#1975d2");
    // The target covers x 200 to 799 and y 150 to 549, so 201 and 798 are the second columns from
    // its left and right edges. Only this first check waits; once the frame has been drawn the
    // others must hold at once.
    QTRY_VERIFY_WITH_TIMEOUT(ScreenGrabs::Shows(reader, QPoint(201, 400), frameBlue), 20000);
    QVERIFY(ScreenGrabs::Shows(reader, QPoint(798, 400), frameBlue));
    QVERIFY(ScreenGrabs::Shows(reader, QPoint(500, 400), QColor(Qt::darkGreen)));
    // A point near the bottom left corner, five pixels in from the left edge and four up from the
    // last row. It limits the frame's thickness: the frame may not reach this far in.
    QVERIFY(ScreenGrabs::Shows(reader, QPoint(205, 545), QColor(Qt::darkGreen)));
}

// A shared screen puts both windows on top at once, for which Qt makes their native windows anew: the
// capture leaves out the new ones, the bar and the overlay's frame, and what lies inside the frame stays.
void TestScreenshareOverlay::sharedScreenLeavesBothWindowsOutOfItsCapture()
{
    const QColor patternColour(200, 40, 160);
    // Fills the 1920 by 1080 area that the coordinates below count on, so each captured pixel is
    // either the pattern or something lying over it.
    ColourWindow pattern(QRect(0, 0, 1920, 1080), patternColour);
    pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pattern));
    ScreenshareOverlayView overlay("", {}, Corvanta::VideoRoom::Instance(), 0, 0);
    QVERIFY(QTest::qWaitFor([&] { return overlay.GetControls() && overlay.GetControls()->IsQmlReady(); }, 30000));
    ScreenshareControlsViewController *controls = overlay.GetControls();
    // Both windows must be on the screen before the capture, or there would be nothing to leave
    // out.
    QTRY_VERIFY(controls->isExposed() && overlay.isExposed());
    overlay.FollowCaptureTarget();
    QVERIFY(overlay.flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(Corvanta::CaptureExclusion::Instance().Contains(controls->winId()));
    QVERIFY(Corvanta::CaptureExclusion::Instance().Contains(overlay.winId()));
    // The bar is centred on the screen's top edge: (1920 - 564) / 2 = 678.
    QCOMPARE(controls->position(), QPoint((1920 - 564) / 2, 0));
    // The first point is the middle of the 54-pixel-high bar, the second is on the frame at the
    // left edge of the screen, and the third lies inside the frame, away from the bar.
    QCOMPARE(CapturedAt(QPoint(1920 / 2, 27)), QColor(Qt::black));
    QCOMPARE(CapturedAt(QPoint(1, 500)), QColor(Qt::black));
    QVERIFY(Near(CapturedAt(QPoint(500, 500)), patternColour));
}

// The macro makes the application object before the tests run, so initTestCase() can rely on
// qGuiApp.
QTEST_MAIN(TestScreenshareOverlay)
#include "tst_screenshareoverlay.moc"
