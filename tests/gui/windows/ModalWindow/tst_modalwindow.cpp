/*
 * Exercises the frame around secondary windows, in its plain form and in the Vulkan form that is
 * set up once its QML is ready. A content item handed to the controller is placed inside the
 * frame, and the window then takes its size from the item plus borders and title bar. The
 * container holds the switches for those parts, so the expected sizes follow from its settings.
 * Closing and platform resizing finish in the event loop, which is why tests with shown windows
 * wait or retry.
 */
#include "ShownMainWindow.h"

#include "windows/ModalWindow/ModalVulkanWindowController.h"
#include "windows/ModalWindow/ModalWindowController.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// A secondary window as the deriving windows build it on the view frame.
class TestModal : public ModalWindowController {
public:
    TestModal(bool titleBar, bool resizable)
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint);
        setMinimumSize(QSize(100, 100));
        // Equal minimum and maximum sizes make the window fixed, matching the container's disabled
        // resizing below.
        if (!resizable)
            setMaximumSize(QSize(100, 100));
        auto *container = GetContainer();
        container->SetResizeEnabled(resizable);
        container->SetDragEnabled(true);
        container->SetTitleBarEnabled(titleBar);
        container->SetModalName(QStringLiteral("Settings"));
        setGeometry(100, 100, 640, 480);
    }
    using ModalWindowController::GetContainer;
};

// A Vulkan modal as the app-integrations window builds it.
class TestVulkanModal : public ModalVulkanWindowController {
public:
    // Null until OnQmlReady has run, and cleared by QPointer if the item is destroyed, so the test
    // can check it without a dangling pointer.
    QPointer<QQuickItem> content;

protected:
    // Content is attached here and not in a constructor, because this frame is wired only once its
    // QML is ready. The base handler runs before the container is used.
    void OnQmlReady() override
    {
        ModalVulkanWindowController::OnQmlReady();
        content = new QQuickItem;
        content->setSize(QSizeF(320, 200));
        SetContentItem(content);
        GetContainer()->SetDragEnabled(true);
        GetContainer()->SetAddBorders(false);
    }
};

QQuickItem *Content(qreal width, qreal height)
{
    // Created without a parent. SetContentItem gives it one, so the item is then destroyed with
    // the frame.
    auto *item = new QQuickItem;
    item->setSize(QSizeF(width, height));
    return item;
}

} // namespace

class TestModalWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void keepsItsGeometryWithoutContent();
    void sizeFollowsTheContent();
    void bordersAndTitleBar();
    void hostingAnotherItem();
    void containerProperties();
    void shownFrameKeepsItsSizeAndClosesAfterTheHandler();
    void dragMovesTheWindow();
    void vulkanFrameWiresWhenReadyAndClosesOnDeviceReset();
};

void TestModalWindow::initTestCase()
{
    // As in the client: every Qt Quick window renders through Vulkan.
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase skips the whole test class, so a machine without Vulkan reports no
    // failures.
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
}

void TestModalWindow::keepsItsGeometryWithoutContent()
{
    TestModal modal(true, true);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    QCOMPARE(modal.size(), QSize(640, 480));
    // Switching borders recalculates the size when there is content. With none, the size set in
    // the constructor has to stay.
    modal.GetContainer()->SetAddBorders(false);
    QCOMPARE(modal.size(), QSize(640, 480));
    QVERIFY(!modal.WasDragged());
}

void TestModalWindow::sizeFollowsTheContent()
{
    TestModal modal(true, true);
    QSignalSpy widths(&modal, &QWindow::widthChanged);
    QQuickItem *item = Content(300.7, 200);
    modal.SetContentItem(item);
    // Borders add 18 to each dimension and the title bar adds 36 to the height: 300.7 + 18 is cut
    // to 318, and 200 + 18 + 36 is 254.
    QCOMPARE(modal.size(), QSize(318, 254));
    QVERIFY(widths.contains(QVariantList{318}));
    QCOMPARE(item->parentItem()->objectName(), QStringLiteral("backgroundContent"));
    QCOMPARE(item->parent(), item->parentItem());

    // Later changes to the item reach the window too: 300 + 54 is 354 here, and 400 + 18 is 418
    // below.
    item->setHeight(300);
    QCOMPARE(modal.height(), 354);
    item->setWidth(400);
    QCOMPARE(modal.width(), 418);
}

void TestModalWindow::bordersAndTitleBar()
{
    TestModal modal(false, true);
    QQuickItem *item = Content(300, 200);
    modal.SetContentItem(item);
    QCOMPARE(modal.size(), QSize(318, 218));

    modal.GetContainer()->SetAddBorders(false);
    QCOMPARE(modal.size(), QSize(300, 200));

    // The title bar alone waits for the next trigger.
    modal.GetContainer()->SetTitleBarEnabled(true);
    QCOMPARE(modal.size(), QSize(300, 200));
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    // Showing the window is the trigger that picks up the title bar: 200 + 36, with no borders, is
    // 236.
    QCOMPARE(modal.size(), QSize(300, 236));
}

void TestModalWindow::hostingAnotherItem()
{
    TestModal modal(true, true);
    QQuickItem *first = Content(300, 200);
    modal.SetContentItem(first);
    // Hosting the same item again must not add the borders and title bar a second time.
    modal.SetContentItem(first);
    QCOMPARE(modal.size(), QSize(318, 254));

    QQuickItem *second = Content(200, 100);
    modal.SetContentItem(second);
    QCOMPARE(modal.size(), QSize(218, 154));
    // The first stays where it was, and its size no longer reaches the window.
    QCOMPARE(first->parentItem()->objectName(), QStringLiteral("backgroundContent"));
    // If the old size connection were still alive, this would widen the window to 518.
    first->setWidth(500);
    QCOMPARE(modal.width(), 218);
}

void TestModalWindow::containerProperties()
{
    ModalWindowContainer container;
    QCOMPARE(container.GetModalName(), QStringLiteral("Modal Name"));
    QVERIFY(container.IsAddBorders());
    // With no root window there is no screen to ask, so the rectangle is null.
    QVERIFY(container.GetAvailableScreenGeometry().isNull());

    QSignalSpy names(&container, &ModalWindowContainer::ModalNameChanged);
    QSignalSpy borders(&container, &ModalWindowContainer::AddBordersChanged);
    QSignalSpy roots(&container, &ModalWindowContainer::RootWindowChanged);
    // Setting the name emits once even though the text equals what GetModalName already returned,
    // whereas setting borders to their current value emits nothing.
    container.SetModalName(QStringLiteral("Modal Name"));
    container.SetAddBorders(true);
    QCOMPARE(names.count(), 1);
    QCOMPARE(borders.count(), 0);

    QWindow window;
    container.SetRootWindow(&window);
    container.SetRootWindow(&window);
    QCOMPARE(roots.count(), 1);
    QCOMPARE(container.GetAvailableScreenGeometry(), window.screen()->availableGeometry());
}

void TestModalWindow::shownFrameKeepsItsSizeAndClosesAfterTheHandler()
{
    TestModal modal(true, true);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    modal.SetContentItem(Content(400, 240));
    // A shown window may be resized by the platform later, so the size is polled: 400 + 18 by 240
    // + 54.
    QTRY_COMPARE(modal.geometry().size(), QSize(418, 294));
    // The document follows the window; nothing sizes the window back to the document.
    QTest::qWait(200);
    QCOMPARE(modal.geometry().size(), QSize(418, 294));
    QCOMPARE(modal.rootObject()->size(), QSizeF(418, 294));
    // The picture is taken only when the variable names a folder, and the outcome of saving it
    // does not affect the test.
    if (const QByteArray folder = qgetenv("CORVANTA_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QTest::qWait(500);
        modal.grabWindow().save(QString::fromLocal8Bit(folder) + "/modal-window-frame.png");
    }
    auto *close = modal.rootObject()->findChild<QQuickItem *>(QStringLiteral("modalCloseButton"));
    QVERIFY(close);
    QVERIFY(QMetaObject::invokeMethod(close, "clicked"));
    // The window must still be visible right after the signal returns. Closing is deferred to the
    // event loop, so the click handler can finish before its window goes away.
    QVERIFY(modal.isVisible());
    QTRY_VERIFY(!modal.isVisible());
}

void TestModalWindow::dragMovesTheWindow()
{
    TestModal modal(false, false);
    modal.SetContentItem(Content(100, 60));
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    QVERIFY(!modal.WasDragged());
    // On a fixed-size window the very edge has no resize band.
    QTest::mousePress(&modal, Qt::LeftButton, {}, QPoint(1, 1));
    // The pointer moves 19 pixels on both axes with the button held, which must count as a drag
    // and not a click.
    QTest::mouseMove(&modal, QPoint(20, 20));
    QTest::mouseRelease(&modal, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(modal.WasDragged());
}

void TestModalWindow::vulkanFrameWiresWhenReadyAndClosesOnDeviceReset()
{
    TestVulkanModal modal;
    modal.resize(400, 300);
    modal.show();
    // Readiness comes asynchronously and can be slow to arrive, hence the timeout of 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(modal.IsQmlReady(), 30000);
    QVERIFY(modal.content);
    // No title bar, no borders: the window is exactly its content.
    QTRY_COMPARE(modal.size(), QSize(320, 200));
    QCOMPARE(modal.content->parentItem()->objectName(), QStringLiteral("backgroundContent"));

    modal.GetVulkanContext()->ResetDevice();
    // Readiness drops at once within the reset, while the window closes later from the event loop.
    QVERIFY(!modal.IsQmlReady());
    QTRY_VERIFY(!modal.isVisible());
    // Leaves time for any late work to run, showing that the closed window does not set up its QML
    // again.
    QTest::qWait(300);
    QVERIFY(!modal.IsQmlReady());
}

QTEST_MAIN(TestModalWindow)
#include "tst_modalwindow.moc"
