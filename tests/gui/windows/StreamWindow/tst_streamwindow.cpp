/*
 * Checks the separate window of a popped-out stream: its first geometry, its own full-screen and
 * maximised states, the bindings of its QML scene, resizing at the edges, fading overlays,
 * metadata and closing. For most tests init() builds a room, a stream marked as popped out and a
 * shown window, then waits until the scene is ready and has the window's size, so that tests can
 * measure items at once. The tests drive either the window or a QML item and check that the other
 * side follows. Layout changes need a further frame and are polled for, while state changes are
 * compared directly.
 */
#include "CorvantaApp.h"
#include "ShownMainWindow.h"

#include "components/PlayBar/PlayBarController.h"
#include "components/Stream/StreamController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "windows/StreamWindow/StreamWindow.h"
#include "windows/StreamWindow/StreamWindowController.h"

#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoFrameMetadataHandler.h>
#include <Corvanta/VideoFrameMetadataManager.h>
#include <Corvanta/VideoRoom.h>

#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestStreamWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialGeometry_data();
    void initialGeometry();
    void controllerSettersAreQuietForTheSameValue();

    void sceneBindsTileAndPlayBar();
    void fullScreenFromNormalRestoresGeometry();
    void fullScreenFromMaximizedReturnsToMaximized();
    void playBarFullScreenButtonDrivesTheWindow();
    void maximizeButtonInFullScreenLeavesFullScreen();
    void restoreToMouseKeepsTheGrabPoint();
    void minimizeKeepsTheOwnState();
    void dragAreaEdgesAndCursor_data();
    void dragAreaEdgesAndCursor();
    void overlaysFadeUnlessHovered();
    void metadataGoesToTheStreamsHandlers();
    void closingTurnsPoppedOutOff();
    void goneRoomLeavesTheSceneUnready();

private:
    QQuickItem *Named(const char *name) const;

    // Listed in the order in which they are built; cleanup() releases them in the reverse order.
    std::shared_ptr<LiveRoom> room;
    std::shared_ptr<StreamItem> stream;
    std::shared_ptr<StreamWindow> window;
};

void TestStreamWindow::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
}

void TestStreamWindow::init()
{
    // The table tests need no window or device.
    const QByteArray test = QTest::currentTestFunction();
    // Tests are told apart by function name here and again further down, so renaming one of them
    // means changing the string too.
    if (test == "initialGeometry" || test == "controllerSettersAreQuietForTheSameValue")
        return;
    // A skip in init() affects only the current test, so the two table tests above still run on a
    // machine without Vulkan.
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    room->Init();
    const std::string id =
        Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "peer-a", "camera").ToString(true);
    stream = std::make_shared<StreamItem>(room, id, Corvanta::StreamType::Participant,
                                          Corvanta::StreamDirection::Incoming, "Ann", true, nullptr);
    // Set before the window exists, so that closingTurnsPoppedOutOff can see the close turn it
    // off.
    stream->SetPoppedOut(true);
    // This test gets the room and the stream but makes its own window, because the waits below
    // would never succeed without a room in it.
    if (test == "goneRoomLeavesTheSceneUnready")
        return;
    window = std::make_shared<StreamWindow>(room);
    window->SetStream(stream);
    window->ShowFrameless();
    QVERIFY(QTest::qWaitFor([&] { return window->IsQmlReady(); }, 30000));
    // The scene takes the window's size with the next frame.
    QVERIFY(QTest::qWaitFor([&] {
        const auto root = window->GetRootItem().lock();
        return root && root->size() == QSizeF(window->size());
    }));
}

void TestStreamWindow::cleanup()
{
    // The window goes first, as it shows the stream, and the stream was made with the room.
    // Resetting an empty pointer is harmless, so tests that built nothing pass through here as
    // well.
    window.reset();
    stream.reset();
    room.reset();
}

// Returns null when the scene has no root item or no item of that name. Needs the window from
// init().
QQuickItem *TestStreamWindow::Named(const char *name) const
{
    const auto root = window->GetRootItem().lock();
    return root ? root->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

void TestStreamWindow::initialGeometry_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    // The window takes 0.7 of the available width and height and is centred: 1920 gives 1344 and
    // 1040 gives 728, leaving (1920 - 1344) / 2 = 288 and (1040 - 728) / 2 = 156. With the
    // truncated height of 1007 in the next row, (1440 - 1007) / 2 is 216 in integers.
    QTest::newRow("1920x1040") << QRect(0, 0, 1920, 1040) << QRect(288, 156, 1344, 728);
    // 0.7 * 1440 lies just below 1008 in double precision and is truncated.
    QTest::newRow("1440 high") << QRect(0, 0, 2560, 1440) << QRect(384, 216, 1792, 1007);
    // The area's own origin is added: 1920 + 288 = 2208 and 40 + 156 = 196.
    QTest::newRow("second screen") << QRect(1920, 40, 1920, 1040) << QRect(2208, 196, 1344, 728);
}

void TestStreamWindow::initialGeometry()
{
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QCOMPARE(StreamWindow::InitialGeometry(available), expected);
}

void TestStreamWindow::controllerSettersAreQuietForTheSameValue()
{
    StreamWindowController controller;
    // Without a root window there is no screen to ask, so the result is an empty rectangle.
    QCOMPARE(controller.GetAvailableScreenGeometry(), QRect());
    QSignalSpy tile(&controller, &StreamWindowController::StreamControllerChanged);
    QSignalSpy fullScreen(&controller, &StreamWindowController::fullScreenChanged);
    QSignalSpy root(&controller, &StreamWindowController::RootWindowChanged);
    StreamController held;
    controller.SetStreamController(&held);
    // Each setter is called twice with one value, and only the first call may signal.
    controller.SetStreamController(&held);
    controller.SetIsFullScreen(true);
    controller.SetIsFullScreen(true);
    QWindow shown;
    controller.SetRootWindow(&shown);
    controller.SetRootWindow(&shown);
    QCOMPARE(tile.count(), 1);
    QCOMPARE(fullScreen.count(), 1);
    QCOMPARE(root.count(), 1);
    QCOMPARE(controller.GetAvailableScreenGeometry(), shown.screen()->availableGeometry());
}

void TestStreamWindow::sceneBindsTileAndPlayBar()
{
    StreamWindowController *controller = window->GetController();
    QVERIFY(controller);
    QCOMPARE(controller->GetRootWindow(), window.get());
    // Links the window to the table test: it must open at the rectangle that InitialGeometry()
    // gives for its screen.
    QCOMPARE(window->geometry(), StreamWindow::InitialGeometry(window->screen()->availableGeometry()));
    QCOMPARE(window->minimumSize(), QSize(600, 400));

    StreamController *tile = window->GetTile();
    QVERIFY(tile);
    QCOMPARE(controller->GetStreamController(), tile);
    QCOMPARE(tile->parentItem(), Named("streamContainer"));
    QVERIFY(tile->IsDetached());
    QVERIFY(tile->IsDrawingEnabled());
    QCOMPARE(tile->GetStream(), stream);
    // Anchored to fill the container.
    QTRY_COMPARE(tile->size(), Named("streamContainer")->size());

    // The cast gives null both for a missing item and for one of another type.
    auto *playBar = qobject_cast<PlayBarController *>(Named("windowPlayBarController"));
    QVERIFY(playBar);
    QVERIFY(playBar->IsPlayBarPoppedOut());
}

void TestStreamWindow::fullScreenFromNormalRestoresGeometry()
{
    const QRect normal = window->geometry();
    QSignalSpy layout(window->GetController(), &StreamWindowController::fullScreenChanged);
    // Frameless, the window draws its own border, in full screen and out of it.
    QVERIFY(window->GetWindowBorder().IsDrawn());
    window->SetIsFullScreen(true);
    QCOMPARE(window->GetWindowState(), int(Qt::WindowFullScreen));
    // Full screen takes the whole screen, including the part that availableGeometry() leaves out.
    QCOMPARE(window->geometry(), window->screen()->geometry());
    // Full screen is the window's own record, never the window system's state.
    QVERIFY(!window->windowStates().testFlag(Qt::WindowFullScreen));
    QVERIFY(window->GetController()->IsFullScreen());
    auto *playBar = qobject_cast<PlayBarController *>(Named("windowPlayBarController"));
    QVERIFY(playBar->IsFullScreen());

    // A repeated request must not signal again, so the count stays at 1 until full screen is left.
    window->SetIsFullScreen(true);
    QCOMPARE(layout.count(), 1);

    window->SetIsFullScreen(false);
    QCOMPARE(window->GetWindowState(), int(Qt::WindowNoState));
    QCOMPARE(window->geometry(), normal);
    QVERIFY(!window->GetController()->IsFullScreen());
    QVERIFY(!playBar->IsFullScreen());
    QCOMPARE(layout.count(), 2);
    QVERIFY(window->GetWindowBorder().IsDrawn());
}

void TestStreamWindow::fullScreenFromMaximizedReturnsToMaximized()
{
    const QRect normal = window->geometry();
    window->SetIsMaximized(true);
    QCOMPARE(window->GetWindowState(), int(Qt::WindowMaximized));
    // The geometry to return to is recorded on leaving the normal state. Going on from maximised
    // to full screen must not replace it with the maximised rectangle.
    QCOMPARE(window->GetRestoreGeometry(), normal);
    QVERIFY(window->windowStates().testFlag(Qt::WindowMaximized));

    window->SetIsFullScreen(true);
    QCOMPARE(window->GetRestoreGeometry(), normal);
    window->SetIsFullScreen(false);
    QCOMPARE(window->GetWindowState(), int(Qt::WindowMaximized));
    // Unlike full screen, maximised is also a state of the window system, so both records must
    // agree again.
    QVERIFY(window->windowStates().testFlag(Qt::WindowMaximized));
    QCOMPARE(window->GetRestoreGeometry(), normal);

    window->SetIsMaximized(false);
    QCOMPARE(window->GetWindowState(), int(Qt::WindowNoState));
    QCOMPARE(window->geometry(), normal);
}

void TestStreamWindow::playBarFullScreenButtonDrivesTheWindow()
{
    auto *playBar = qobject_cast<PlayBarController *>(Named("windowPlayBarController"));
    QVERIFY(playBar);
    // The request starts at the play bar here, the opposite way to
    // fullScreenFromNormalRestoresGeometry.
    playBar->SetIsFullScreen(true);
    QVERIFY(window->IsFullScreen());
    QVERIFY(window->GetController()->IsFullScreen());
    // The margins go; the title bar floats centred over the picture, 400 wide, above an 820-wide row.
    QQuickItem *container = Named("streamContainer");
    QQuickItem *titleBar = Named("actionBar");
    // The scene is laid out with a later frame, hence the wait; the items checked next are read
    // once it has arrived.
    QTRY_COMPARE(container->size(), QSizeF(window->size()));
    QCOMPARE(titleBar->width(), 400.0);
    QCOMPARE(titleBar->x() + titleBar->width() / 2, container->x() + container->width() / 2);
    QCOMPARE(Named("playBarContainer")->width(), 820.0);

    playBar->SetIsFullScreen(false);
    QVERIFY(!window->IsFullScreen());
    // Out of full screen the margins take 12 from the width and 42 from the height: a window of
    // 1344 by 728 leaves a picture of 1332 by 686.
    QTRY_COMPARE(container->size(), QSizeF(window->width() - 12, window->height() - 42));
    // The title bar starts 12 further right and is 12 narrower, so its right edge meets that of
    // the picture.
    QCOMPARE(titleBar->x(), container->x() + 12);
    QCOMPARE(titleBar->width(), container->width() - 12);
}

void TestStreamWindow::maximizeButtonInFullScreenLeavesFullScreen()
{
    QQuickItem *button = Named("maximizeButton");
    QVERIFY(button);
    window->SetIsFullScreen(true);
    // In full screen the first click only leads back to the normal state. Maximising takes a
    // second click, and a third undoes it.
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QCOMPARE(window->GetWindowState(), int(Qt::WindowNoState));
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QCOMPARE(window->GetWindowState(), int(Qt::WindowMaximized));
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QCOMPARE(window->GetWindowState(), int(Qt::WindowNoState));
}

void TestStreamWindow::restoreToMouseKeepsTheGrabPoint()
{
    // Outside full screen nothing moves.
    const QPoint normal = window->position();
    window->restoreToMouse(300, 20);
    QCOMPARE(window->position(), normal);

    // Read before full screen, while the window still has its normal width.
    const int restoredWidth = window->width();
    window->SetIsFullScreen(true);
    const QPoint full = window->position();
    const int fullWidth = window->width();
    window->restoreToMouse(300, 20);
    QVERIFY(!window->IsFullScreen());
    QCOMPARE(window->width(), restoredWidth);
    // The pointer keeps its relative place along the width. With a full width of 1920 and a
    // restored one of 1344, a grab at 300 falls 1344 * 300 / 1920 = 210 into the restored window,
    // so its left edge goes to 300 - 210 = 90 from the screen's left. Multiplying before dividing
    // keeps the integer result exact enough. The top edge stays where it was.
    QCOMPARE(window->position(), QPoint(full.x() - (restoredWidth * 300) / fullWidth + 300, full.y()));
}

void TestStreamWindow::minimizeKeepsTheOwnState()
{
    window->SetIsFullScreen(true);
    window->minimize();
    QVERIFY(window->windowStates().testFlag(Qt::WindowMinimized));
    // Minimising changes only the window system's state; the window's own record still says full
    // screen.
    QCOMPARE(window->GetWindowState(), int(Qt::WindowFullScreen));
}

void TestStreamWindow::dragAreaEdgesAndCursor_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("cursor");
    QTest::newRow("inside") << QPoint(300, 200) << 0 << int(Qt::ArrowCursor);
    // The rows also fix how far an edge reaches: 5 from the left and 12 from the top still count.
    QTest::newRow("left") << QPoint(5, 200) << int(Qt::LeftEdge) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(300, 12) << int(Qt::TopEdge) << int(Qt::SizeVerCursor);
    QTest::newRow("top left") << QPoint(0, 0) << int(Qt::TopEdge | Qt::LeftEdge) << int(Qt::SizeFDiagCursor);
    // Opposite corners share a cursor, as both resize along the same diagonal.
    QTest::newRow("bottom right") << QPoint(-1, -1) << int(Qt::BottomEdge | Qt::RightEdge) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top right") << QPoint(-1, 3) << int(Qt::TopEdge | Qt::RightEdge) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom left") << QPoint(3, -1) << int(Qt::BottomEdge | Qt::LeftEdge) << int(Qt::SizeBDiagCursor);
}

void TestStreamWindow::dragAreaEdgesAndCursor()
{
    QFETCH(QPoint, position);
    QFETCH(int, edges);
    QFETCH(int, cursor);
    QQuickItem *area = Named("windowDragArea");
    QVERIFY(area);
    // -1 stands for the far edge.
    const int x = position.x() < 0 ? int(area->width()) - 1 : position.x();
    const int y = position.y() < 0 ? int(area->height()) - 1 : position.y();
    QVariant found;
    // Functions written in QML take and return QVariant, so the arguments and the result must be
    // passed as that type for the call to be found.
    QVERIFY(QMetaObject::invokeMethod(area, "edgesAt", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, x),
                                      Q_ARG(QVariant, y)));
    QCOMPARE(found.toInt(), edges);
    QVariant shape;
    QVERIFY(QMetaObject::invokeMethod(area, "cursorFor", Q_RETURN_ARG(QVariant, shape), Q_ARG(QVariant, found)));
    QCOMPARE(shape.toInt(), cursor);

    // Maximised, the edges only ever show the arrow; a fixed-size window has no edges at all.
    window->SetIsMaximized(true);
    QVERIFY(QMetaObject::invokeMethod(area, "cursorFor", Q_RETURN_ARG(QVariant, shape), Q_ARG(QVariant, found)));
    QCOMPARE(shape.toInt(), int(Qt::ArrowCursor));
    window->SetIsMaximized(false);
    // Equal smallest and largest sizes are what make the window fixed in size. The same point that
    // was an edge before must now give 0.
    window->setMaximumSize(window->minimumSize());
    QVERIFY(QMetaObject::invokeMethod(area, "edgesAt", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, x),
                                      Q_ARG(QVariant, y)));
    QCOMPARE(found.toInt(), 0);
}

void TestStreamWindow::overlaysFadeUnlessHovered()
{
    StreamWindowController *root = window->GetController();
    QObject *playBarTimer = root->findChild<QObject *>(QStringLiteral("playBarTimer"));
    QVERIFY(playBarTimer);
    QVERIFY(!root->property("inactiveMouse").toBool());
    // Fires the timer's signal directly, so the test does not wait for its interval.
    QVERIFY(QMetaObject::invokeMethod(playBarTimer, "triggered"));
    QVERIFY(root->property("inactiveMouse").toBool());
    QCOMPARE(root->state(), QString("OVERLAYHIDDEN"));

    // A movement anywhere brings them back, also over the tile.
    QTest::mouseMove(window.get(), QPoint(window->width() / 2, window->height() / 3));
    QTRY_VERIFY(!root->property("inactiveMouse").toBool());
    QCOMPARE(root->state(), QString("OVERLAYVISIBLE"));

    // Resting on the play bar keeps them.
    QQuickItem *playBar = Named("windowPlayBarController");
    // mouseMove() takes window coordinates, so the play bar's centre is mapped out of the item's
    // own.
    const QPointF centre = playBar->mapToScene(QPointF(playBar->width() / 2, playBar->height() / 2));
    QTest::mouseMove(window.get(), centre.toPoint());
    // The hover must have registered before the timer fires, or the overlays would hide as they
    // did above.
    QTRY_VERIFY(playBar->property("hovered").toBool());
    QVERIFY(QMetaObject::invokeMethod(playBarTimer, "triggered"));
    QVERIFY(!root->property("inactiveMouse").toBool());
}

void TestStreamWindow::metadataGoesToTheStreamsHandlers()
{
    const auto manager = room->GetServices().GetVideoFrameMetadataManager();
    QVERIFY(manager);
    // Two handlers for the same window under different stream ids: only the one registered under
    // this stream's id may receive anything.
    const auto own = std::make_shared<Corvanta::VideoFrameMetadataHandler>(window.get());
    const auto other = std::make_shared<Corvanta::VideoFrameMetadataHandler>(window.get());
    manager->AddHandler(stream->GetId().toStdString(), own);
    manager->AddHandler("1:peer-b:screen", other);
    manager->RequestUpdate();
    QTRY_VERIFY(own->GetMetadata().has_value());
    // Checked only after the first handler has its data, so the update has demonstrably run by
    // then.
    QVERIFY(!other->GetMetadata().has_value());
}

void TestStreamWindow::closingTurnsPoppedOutOff()
{
    QVERIFY(stream->IsPoppedOut());
    window->close();
    // Checked with no event loop in between: the flag must be off by the time close() returns.
    QVERIFY(!stream->IsPoppedOut());
}

// Without a room the scene is never marked ready: the window shows nothing of the stream.
void TestStreamWindow::goneRoomLeavesTheSceneUnready()
{
    window = std::make_shared<StreamWindow>(std::weak_ptr<LiveRoom>());
    window->SetStream(stream);
    window->ShowFrameless();
    // Waits for the root item and not for IsQmlReady(), which is meant to stay false here.
    QVERIFY(QTest::qWaitFor([&] { return !window->GetRootItem().expired(); }, 30000));
    // One more turn of the event loop, so that a late ready mark would be noticed.
    QTest::qWait(0);
    QVERIFY(!window->IsQmlReady());
    QVERIFY(!window->GetController());
    QVERIFY(!window->GetTile());
}

QTEST_MAIN(TestStreamWindow)
#include "tst_streamwindow.moc"
