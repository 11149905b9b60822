/*
 * Checks that a QML scene drawn off screen for a Vulkan window loads, draws, takes its geometry
 * and gets its input from that window. The tests make a ProbeWindow on a document from the test
 * data directory, mostly through ShowReady, then change something and count the signals of the
 * window and of its hidden Qt Quick window, qmlRenderer. Frames come only on request, so tests
 * that count a run of them keep the window asking, while the one that measures a single frame
 * waits for the window to go idle. Vulkan validation errors are gathered in one collector for the
 * whole run and taken after every test, which ties an error to the test that raised it.
 */
#include "ProbeWindow.h"
#include "VulkanTestSupport.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/QmlVulkanRenderControl.h"
#include "modules/Renderer/VulkanQmlOffscreenRenderer.h"
#include "modules/Renderer/VulkanWindow/FrameTimer.h"

#include <Corvanta/Render/VulkanContext.h>
#include <LogCapture.h>

#include <QQuickItem>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Corvanta::Render;

namespace {

// The directory macro must be a string literal, because it is joined to the slash at compile time.
QUrl Document(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(CORVANTA_TEST_DATA_DIR "/") + QLatin1String(name));
}

} // namespace

// QTest runs the private slots in declaration order, and a slot ending in _data supplies the rows
// for the slot of the same name.
class TestVulkanQmlOffscreenRenderer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void loadMakesOneFocusedRoot();
    void sceneDrawsWithTheWindowsDeviceWhateverTheProcessChose();
    void documentErrorsFailTheScene_data();
    void documentErrorsFailTheScene();
    void sceneRendersAreOwed_data();
    void sceneRendersAreOwed();
    void changesOutOfSightDrawNothing_data();
    void changesOutOfSightDrawNothing();
    void changesOutOfSightStartNoFrame_data();
    void changesOutOfSightStartNoFrame();
    void geometryFollowsTheWindow();
    void viewsBeforeTheFirstFrameLayOutOnce();
    void childWindowSitsAtItsParent();
    void keysBeforeTheFirstExposeAreDropped();
    void mouseReachesTheScene();
    void wheelAndHoverReachTheScene();
    void typingReachesTheFocusedItem();

private:
    // Returns null when the scene is not ready in time, so callers check the result before they
    // use it. It cannot use QVERIFY itself, since that macro returns without a value.
    std::unique_ptr<ProbeWindow> ShowReady(const char *document, QSize size = {400, 300});

    // Made in initTestCase and kept for the whole run; both cleanup slots dereference it.
    std::unique_ptr<VulkanTestSupport::ValidationErrors> validation;
};

// The collector is made before the skip check because QTest still calls cleanupTestCase after a
// skip, and that slot dereferences it.
void TestVulkanQmlOffscreenRenderer::initTestCase()
{
    VulkanTestSupport::EnableValidation();
    validation = std::make_unique<VulkanTestSupport::ValidationErrors>();
    // A process-wide setting, made before any test creates a Qt Quick window. One test changes it
    // for a while and puts it back.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
    CV_SKIP_WITHOUT_VULKAN();
}

// Runs after every data row as well as every plain test, so a validation error fails the row that
// caused it. An empty string means there was none.
void TestVulkanQmlOffscreenRenderer::cleanup()
{
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

void TestVulkanQmlOffscreenRenderer::cleanupTestCase()
{
    // The contexts go first, so that errors raised while they are torn down are already collected
    // when the next line asks for them.
    VulkanContext::DestroyAllContexts();
    const std::string error = validation->TakeFirst();
    QVERIFY2(error.empty(), error.c_str());
}

namespace {

// The window draws only when asked; these checks count frames, so they ask at every frame.
void DrawContinuously(VulkanWindow &window)
{
    // Each frame asks for the next, so the chain needs a first frame from elsewhere, such as the
    // show() that follows in the callers. The window is also the connection's context, so the
    // captured reference cannot outlive it.
    QObject::connect(&window, &VulkanWindow::WillRender, &window, [&window] { window.RequestFrame(); });
}

} // namespace

std::unique_ptr<ProbeWindow> TestVulkanQmlOffscreenRenderer::ShowReady(const char *document, QSize size)
{
    auto window = std::make_unique<ProbeWindow>(Document(document));
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    // Connected before show(), so the very first frame already asks for its successor. Windows
    // from here therefore never go idle.
    DrawContinuously(*window);
    window->resize(size);
    window->show();
    // Ready, and the hidden window has taken the window's size.
    if (!QTest::qWaitFor([&] { return frames.count() > 3 && window->qmlRenderer->size() == window->size(); }))
        return nullptr;
    return window;
}

void TestVulkanQmlOffscreenRenderer::loadMakesOneFocusedRoot()
{
    auto window = std::make_unique<ProbeWindow>(Document("Static.qml"));
    QSignalSpy ready(window.get(), &VulkanWindow::QmlReady);
    window->show();
    QTRY_COMPARE(ready.count(), 1);
    // The root is handed out as a weak pointer; locking it keeps the item alive for the checks
    // below.
    const auto root = window->GetRootItem().lock();
    QVERIFY(root);
    QCOMPARE(root->parentItem(), window->qmlRenderer->contentItem());
    QCOMPARE(window->qmlRenderer->contentItem()->childItems().size(), 1);
    QVERIFY(root->hasActiveFocus());
    QCOMPARE(window->GetActiveFocusItem(), root.get());
    // Gives a second ready signal time to turn up before the count is checked again.
    QTest::qWait(100);
    QCOMPARE(ready.count(), 1);
}

void TestVulkanQmlOffscreenRenderer::documentErrorsFailTheScene_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("logged");
    QTest::newRow("two errors") << "TwoErrors.qml"
                                << QStringList{"TwoErrors.qml:6.*Duplicate property name", "TwoErrors.qml:8.*Duplicate property name"}
                                << "Failed to load QML: ";
    QTest::newRow("not an item") << "NotAnItem.qml" << QStringList()
                                 << "Failed to create QML component: root is not a QQuickItem";
}

void TestVulkanQmlOffscreenRenderer::documentErrorsFailTheScene()
{
    QFETCH(QString, document);
    QFETCH(QStringList, warnings);
    QFETCH(QString, logged);
    // Must come before the document is loaded. QTest also fails the test if an announced message
    // never arrives, so this checks the warnings as well as silencing them.
    for (const QString &warning : warnings)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    auto window = std::make_unique<ProbeWindow>(Document(document.toUtf8().constData()));
    int loggedLines = 0;
    const int observer = Corvanta::Logger::AddObserver([&](int level, const std::string &, const std::string &text) {
        // The condition adds 0 or 1, so only lines of level 1 that contain the expected text are
        // counted.
        loggedLines += level == 1 && text.find(logged.toStdString()) != std::string::npos;
    });
    QSignalSpy failed(window.get(), &VulkanWindow::QmlFailed);
    QSignalSpy gui(window.get(), &VulkanWindow::OnRenderPassRecordingGui);
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    DrawContinuously(*window);
    window->show();
    QTRY_COMPARE(failed.count(), 1);
    Corvanta::Logger::RemoveObserver(observer);
    // One line is expected per QML error, and at least one in any case: two warnings give max(1,
    // 2) = 2, and the document that is not an item gives max(1, 0) = 1.
    QCOMPARE(loggedLines, std::max<int>(1, warnings.size()));
    // A failed scene does not stop the window: frames go on, but the pass that would record the
    // scene is never signalled, and the failure is reported just once.
    QTRY_VERIFY(frames.count() > 3);
    QCOMPARE(gui.count(), 0);
    QCOMPARE(failed.count(), 1);
}

// A Qt Quick module imported by a document may switch the process to OpenGL (Qt WebEngine's does); the
// scene still draws into the window's Vulkan images, and the process keeps the module's choice.
void TestVulkanQmlOffscreenRenderer::sceneDrawsWithTheWindowsDeviceWhateverTheProcessChose()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    auto window = ShowReady("Static.qml");
    // The choice is read and Vulkan restored before the first check, because a failing QVERIFY
    // returns at once and would leave OpenGL set for the tests that follow.
    const QSGRendererInterface::GraphicsApi kept = QQuickWindow::graphicsApi();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
    QVERIFY(window);
    QCOMPARE(kept, QSGRendererInterface::OpenGL);
    QString seen;
    QVERIFY2(VulkanTestSupport::WaitForPixels(*window, {{{5, 5}, QColor(0x33, 0x66, 0x99)}}, &seen), qPrintable(seen));
}

namespace {

// How many times the scene is drawn in the frames after `change`, which comes between two frames of
// a scene that owes nothing. Counted over a video layer, where the scene keeps an image of its own:
// without one, every frame draws the scene straight into the frame's image.
int RendersAfter(ProbeWindow &window, const std::function<void()> &change)
{
    // The window must already be asking for frames, as one from ShowReady does, since both waits
    // below count them.
    VulkanTestSupport::ConnectVideoLayer(window, QColor(Qt::black));
    QSignalSpy rendered(window.qmlRenderer.get(), &QQuickWindow::afterRendering);
    QSignalSpy frames(&window, &VulkanWindow::WillRender);
    // Wait until the scene owes nothing: frames go by without renders.
    if (!QTest::qWaitFor(
            [&] {
                // The scene counts as idle when five more frames pass and the render count stays
                // the same; otherwise the outer wait tries again for up to 20 seconds.
                const int before = rendered.count();
                const int framesBefore = frames.count();
                QTest::qWaitFor([&] { return frames.count() >= framesBefore + 5; });
                return rendered.count() == before;
            },
            20000))
        return -1;
    bool changed = false;
    int framesAfter = 0;
    // Renders made while settling are dropped, so the result counts only those that follow the
    // change.
    rendered.clear();
    // The change runs inside the first of these signals, which puts it at a fixed point between
    // two frames. That signal is counted too, so the wait below ends at the thirteenth.
    const auto connection = QObject::connect(&window, &VulkanWindow::WillRecreateSwapChainIfNeeded, &window, [&] {
        if (!changed) {
            changed = true;
            change();
        }
        ++framesAfter;
    });
    QTest::qWaitFor([&] { return framesAfter > 12; }, 30000);
    // The lambda refers to locals of this function while the window lives on, so it must be
    // disconnected before returning.
    QObject::disconnect(connection);
    // Minus one marks a wait that ran out, which keeps it apart from a true count of zero renders.
    return framesAfter > 12 ? int(rendered.count()) : -1;
}

} // namespace

void TestVulkanQmlOffscreenRenderer::sceneRendersAreOwed_data()
{
    QTest::addColumn<int>("changes");
    // A render draws the scene as it stands: changes that come before it are all in it.
    QTest::newRow("one") << 1;
    QTest::newRow("ten") << 10;
    QTest::newRow("a hundred") << 100;
}

void TestVulkanQmlOffscreenRenderer::sceneRendersAreOwed()
{
    QFETCH(int, changes);
    auto window = ShowReady("Static.qml");
    QVERIFY(window);
    const auto root = window->GetRootItem().lock();
    QVERIFY(root);
    const int renders = RendersAfter(*window, [&] {
        // Every pass sets a different colour, so no write is skipped as unchanged. With a hundred
        // changes blue ends at 48 + 99 = 147, still within 255.
        for (int i = 0; i < changes; ++i)
            root->setProperty("color", QColor::fromRgb(0x10, 0x20, 0x30 + i));
    });
    // Exactly one: none would mean the change was lost, and more would mean that changes in one
    // gap between frames were not gathered.
    QCOMPARE(renders, 1);
}

// An empty property stands for taking the item out of the scene, and an empty item for calling
// update() on the hidden window itself.
void TestVulkanQmlOffscreenRenderer::changesOutOfSightDrawNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("draws");
    QTest::newRow("a closed panel's item changes colour")
        << "inClosedPanel" << QByteArray("color") << QVariant(QColor(Qt::green)) << false;
    QTest::newRow("a closed panel's item grows") << "inClosedPanel" << QByteArray("width") << QVariant(80.0) << false;
    QTest::newRow("a closed panel's item moves") << "inClosedPanel" << QByteArray("x") << QVariant(20.0) << false;
    QTest::newRow("the panel opens") << "closedPanel" << QByteArray("visible") << QVariant(true) << true;
    QTest::newRow("a shown item changes colour")
        << "shown" << QByteArray("color") << QVariant(QColor(Qt::green)) << true;
    QTest::newRow("a shown item hides") << "shown" << QByteArray("visible") << QVariant(false) << true;
    // The effect source's texture follows a render later: one render or two.
    QTest::newRow("a hidden item that an effect source draws")
        << "inSourcedPanel" << QByteArray("color") << QVariant(QColor(Qt::green)) << true;
    QTest::newRow("a shown item goes") << "shown" << QByteArray() << QVariant() << true;
    QTest::newRow("Qt Quick asks for a render") << QString() << QByteArray() << QVariant() << true;
}

void TestVulkanQmlOffscreenRenderer::changesOutOfSightDrawNothing()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, draws);
    auto window = ShowReady("OutOfSight.qml");
    QVERIFY(window);
    const auto root = window->GetRootItem().lock();
    QVERIFY(root);
    // Items are found by their objectName, so the names in the rows must match those in
    // OutOfSight.qml.
    auto *changed = item.isEmpty() ? nullptr : root->findChild<QQuickItem *>(item);
    QVERIFY(item.isEmpty() || changed);
    const int renders = RendersAfter(*window, [&] {
        if (!changed)
            window->qmlRenderer->update();
        else if (property.isEmpty())
            changed->setParentItem(nullptr);
        else
            changed->setProperty(property.constData(), value);
    });
    // Without this check a timed-out wait would pass the rows that expect no drawing, because -1 >
    // 0 is false.
    QVERIFY(renders >= 0);
    // Only whether anything was drawn is compared, since the effect source row may take one render
    // or two.
    QCOMPARE(renders > 0, draws);
}

void TestVulkanQmlOffscreenRenderer::changesOutOfSightStartNoFrame_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("frame");
    QTest::newRow("a closed panel's item changes colour")
        << "inClosedPanel" << QByteArray("color") << QVariant(QColor(Qt::green)) << false;
    QTest::newRow("a closed panel's item moves") << "inClosedPanel" << QByteArray("x") << QVariant(20.0) << false;
    QTest::newRow("the panel opens") << "closedPanel" << QByteArray("visible") << QVariant(true) << true;
    QTest::newRow("a shown item changes colour")
        << "shown" << QByteArray("color") << QVariant(QColor(Qt::green)) << true;
}

// Over a video layer whose picture stays, a scene change that cannot show is synchronised without a
// window frame; one that shows is drawn. The frame the scene asks for is driven here by hand.
void TestVulkanQmlOffscreenRenderer::changesOutOfSightStartNoFrame()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, frame);
    // ShowReady will not do here: its window asks for a new frame at every frame, so the idle
    // state awaited below would never come.
    auto window = std::make_unique<ProbeWindow>(Document("OutOfSight.qml"));
    VulkanTestSupport::ConnectVideoLayer(*window, QColor(Qt::black));
    window->resize(400, 300);
    window->show();
    // The starting point is a window that has presented, has passed its size on, and neither has a
    // frame requested nor owes a scene render. Whatever is counted afterwards comes from the one
    // change.
    QTRY_VERIFY(window->GetFrameTimer().Get().frames > 0 && window->qmlRenderer
                && window->qmlRenderer->size() == window->size() && !window->IsFrameRequested()
                && !window->qmlRenderer->OwesSceneRender());
    const auto root = window->GetRootItem().lock();
    QVERIFY(root);
    auto *changed = root->findChild<QQuickItem *>(item);
    QVERIFY(changed);
    QSignalSpy started(window.get(), &VulkanWindow::WillRecreateSwapChainIfNeeded);
    QSignalSpy synchronised(window->qmlRenderer.get(), &QQuickWindow::afterSynchronizing);
    QSignalSpy rendered(window->qmlRenderer.get(), &QQuickWindow::afterRendering);
    const uint64_t presents = window->GetFrameTimer().Get().frames;

    changed->setProperty(property.constData(), value);
    // Even a change out of sight asks for a frame at first; whether one is really drawn is settled
    // when the update request is handled.
    QVERIFY(window->IsFrameRequested());
    // sendEvent handles the request before it returns, so the counts below can be compared at
    // once, without waiting.
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window.get(), &update);

    QCOMPARE(started.count(), frame ? 1 : 0);
    // If 4 frames had been presented before, a hidden change leaves 4 and a visible one makes 5.
    QCOMPARE(window->GetFrameTimer().Get().frames, presents + (frame ? 1 : 0));
    QCOMPARE(rendered.count(), frame ? 1 : 0);
    // Synchronising happens once in every row, drawn or not; that is what clears the debt checked
    // next.
    QCOMPARE(synchronised.count(), 1);
    QVERIFY(!window->qmlRenderer->OwesSceneRender());
    QVERIFY(!window->IsFrameRequested());
}

void TestVulkanQmlOffscreenRenderer::geometryFollowsTheWindow()
{
    auto window = ShowReady("Static.qml");
    QVERIFY(window);
    QQuickItem *content = window->qmlRenderer->contentItem();
    QSignalSpy widthChanges(content, &QQuickItem::widthChanged);
    QSignalSpy heightChanges(content, &QQuickItem::heightChanged);

    window->resize(500, 300);
    QTRY_COMPARE(window->qmlRenderer->size(), QSize(500, 300));
    QCOMPARE(content->width(), 500.0);
    // The width goes from 400 to 500 in a single step, and the height, which stays at 300, must
    // not signal at all.
    QCOMPARE(widthChanges.count(), 1);
    QCOMPARE(heightChanges.count(), 0);

    // A move alone: the hidden window takes the new frame position, while its size and the item's
    // width stay untouched.
    const QPoint target = window->framePosition() + QPoint(30, 20);
    window->setFramePosition(target);
    QTRY_COMPARE(window->qmlRenderer->position(), window->framePosition());
    QCOMPARE(widthChanges.count(), 1);
    QCOMPARE(window->qmlRenderer->size(), QSize(500, 300));
}

// The document, and a view loaded when the scene is ready (before any frame), are laid out for the
// window's size alone, not for an empty scene first.
void TestVulkanQmlOffscreenRenderer::viewsBeforeTheFirstFrameLayOutOnce()
{
    const auto window = std::make_shared<ProbeWindow>(Document("Widths.qml"));
    QObject *view = nullptr;
    // Starts at 1 so that the later comparison with 0 passes only if the ready handler has run.
    uint64_t framesWhenReady = 1;
    connect(window.get(), &VulkanWindow::QmlReady, window.get(), [&] {
        framesWhenReady = window->GetFrameTimer().Get().frames;
        // Loaded inside the ready signal, which is the earliest moment a view can join the scene
        // and comes before any frame has been counted.
        view = CreateSceneObject(window, Document("Widths.qml"), [](QObject *) { return true; });
    });
    QSignalSpy frames(window.get(), &VulkanWindow::WillRender);
    DrawContinuously(*window);
    window->resize(400, 300);
    window->show();
    QTRY_VERIFY(frames.count() > 3);
    QCOMPARE(framesWhenReady, 0u);
    QVERIFY(view);
    // Each list must hold the single width 400.0; an extra entry from an earlier layout at another
    // width would fail the comparison.
    const QVariantList once{400.0};
    QCOMPARE(window->GetRootItem().lock()->property("widths").toList(), once);
    QCOMPARE(view->property("widths").toList(), once);
}

void TestVulkanQmlOffscreenRenderer::childWindowSitsAtItsParent()
{
    QWindow parent;
    parent.setGeometry(100, 80, 500, 400);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Declared after its parent so that it is destroyed first. A QWindow deletes the children it
    // still has, which must not happen to an object on the stack.
    ProbeWindow child(Document("Static.qml"), &parent);
    child.setGeometry(20, 30, 200, 100);
    QSignalSpy frames(&child, &VulkanWindow::WillRender);
    DrawContinuously(child);
    child.show();
    QTRY_VERIFY(frames.count() > 3);
    // The expected position is the parent's frame position itself, without the child's own offset
    // of 20, 30. The size is the child's own.
    QTRY_COMPARE(child.qmlRenderer->position(), parent.framePosition());
    QCOMPARE(child.qmlRenderer->size(), QSize(200, 100));
}

// The window is never shown, so it has no scene yet. A key sent to it must neither reach for the
// missing renderer nor cause one to be made.
void TestVulkanQmlOffscreenRenderer::keysBeforeTheFirstExposeAreDropped()
{
    ProbeWindow window(Document("Input.qml"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &press);
    QVERIFY(!window.qmlRenderer);
    QVERIFY(window.GetRootItem().expired());
}

void TestVulkanQmlOffscreenRenderer::mouseReachesTheScene()
{
    auto window = ShowReady("Input.qml");
    QVERIFY(window);
    const auto root = window->GetRootItem().lock();
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    // The scene has the window's size, so a point in the window is the same point in the scene.
    // The comparison does not wait, so the press has to be delivered within the call.
    QCOMPARE(root->property("pressedAt").toPointF(), QPointF(10, 20));
    QCOMPARE(root->property("pressedModifiers").toInt(), int(Qt::ShiftModifier));
    QCOMPARE(root->property("pressedButtons").toInt(), int(Qt::LeftButton));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QCOMPARE(root->property("clicks").toInt(), 1);
}

void TestVulkanQmlOffscreenRenderer::wheelAndHoverReachTheScene()
{
    auto window = ShowReady("Input.qml");
    QVERIFY(window);
    const auto root = window->GetRootItem().lock();
    QTest::mouseMove(window.get(), QPoint(50, 60));
    // Hover is polled rather than compared at once, which leaves the event loop time to deliver
    // it.
    QTRY_VERIFY(root->property("hovered").toBool());

    const QPointF position(50, 60);
    // The angle delta of 120 is one notch of an ordinary wheel. The pixel delta is left empty, so
    // the scene has only the angle to go by.
    QWheelEvent wheel(position, window->mapToGlobal(position), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &wheel);
    QCOMPARE(root->property("wheelDelta").toPointF(), QPointF(0, 120));

    // Once the pointer leaves the window no more moves arrive, so this event is what must end the
    // hover inside the scene.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window.get(), &leave);
    QTRY_VERIFY(!root->property("hovered").toBool());
}

void TestVulkanQmlOffscreenRenderer::typingReachesTheFocusedItem()
{
    auto window = ShowReady("Input.qml");
    QVERIFY(window);
    // The window has to be active before the reset, so that the new scene starts with the keyboard
    // already there and no later activation can give it focus.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A scene made while its window has the keyboard (here after a device reset) takes the keys.
    QSignalSpy ready(window.get(), &VulkanWindow::QmlReady);
    // The spy is made after the first scene was ready, so the one signal it sees belongs to the
    // scene made by the reset. It must arrive before ResetDevice returns, as the count is not
    // polled.
    VulkanContext::GetContext(0)->ResetDevice();
    QCOMPARE(ready.count(), 1);
    QVERIFY(window->GetActiveFocusItem());
    for (char key : {'a', 'b', 'c'})
        QTest::keyClick(window.get(), key);
    // The root is fetched only now, since the reset replaced the scene.
    QCOMPARE(window->GetRootItem().lock()->property("typed").toString(), QStringLiteral("abc"));
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestVulkanQmlOffscreenRenderer)
#include "tst_vulkanqmloffscreenrenderer.moc"
