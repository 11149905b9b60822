// The hover test of HoverHandlerController works on global positions, for events the scene delivers and
// for events a parent view forwards; disabled ancestors let events pass untouched.
#include "components/HoverHandler/HoverHandlerController.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace {

// An event as a forwarding view sends it: its global position can be anywhere in that view.
QMouseEvent mouseMoveAt(const QPointF &globalPosition)
{
    // Local and scene positions stay at zero, so a hover test that used either would give the same
    // answer for every event and fail the rows below.
    return QMouseEvent(QEvent::MouseMove, QPointF(), QPointF(), globalPosition, Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
}

QHoverEvent hoverAt(QEvent::Type type, const QPointF &globalPosition)
{
    // Takes scene, global and old position in this order; only the global one is filled in.
    return QHoverEvent(type, QPointF(), globalPosition, QPointF());
}

} // namespace

// Sends hand-made events straight to a controller inside a window that is never shown. The
// expected hover state follows from the controller's rectangle and the window's place on the
// screen.
class TestHoverHandlerController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hoverFollowsTheGlobalPosition_data();
    void hoverFollowsTheGlobalPosition();
    void leaveInsideKeepsHoverAndEnterOutsideClearsIt();
    void everyHandledEventReportsTheMove();
    void emptyItemIsNeverHovered();
    void disabledAncestorLetsEventsPass();
    void writingEnabledOnlyRecordsAndNotifies();
    void propertiesNotifyOnlyOnChange();
    void otherEventsAreIgnored();

private:
    // Owns everything: the ancestor is a child of the content item and the controller a child of
    // the ancestor, so the two raw pointers end with the window.
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_ancestor = nullptr;
    HoverHandlerController *m_controller = nullptr;
};

void TestHoverHandlerController::init()
{
    m_window = std::make_unique<QQuickWindow>();
    // Away from the screen's origin, so local and global positions differ. With the item at (50,
    // 40), its local point (10, 10) is global (200 + 50 + 10, 100 + 40 + 10) = (260, 150).
    m_window->setGeometry(200, 100, 400, 300);
    m_ancestor = new QQuickItem(m_window->contentItem());
    m_controller = new HoverHandlerController(m_ancestor);
    m_controller->setPosition(QPointF(50, 40));
    m_controller->setSize(QSizeF(100, 20));
}

void TestHoverHandlerController::cleanup()
{
    m_window.reset();
}

void TestHoverHandlerController::hoverFollowsTheGlobalPosition_data()
{
    QTest::addColumn<QPointF>("local");
    QTest::addColumn<bool>("hovered");
    QTest::newRow("inside") << QPointF(10, 10) << true;
    QTest::newRow("top-left corner") << QPointF(0, 0) << true;
    // The item is 100 × 20 and both far edges belong to it: x = 100 is a hit, x = 100.5 is not.
    QTest::newRow("right edge counts") << QPointF(100, 10) << true;
    QTest::newRow("bottom edge counts") << QPointF(10, 20) << true;
    QTest::newRow("past the right edge") << QPointF(100.5, 10) << false;
    QTest::newRow("elsewhere in the view") << QPointF(-40, 200) << false;
}

void TestHoverHandlerController::hoverFollowsTheGlobalPosition()
{
    QFETCH(QPointF, local);
    QFETCH(bool, hovered);
    const QPointF global = m_controller->mapToGlobal(local);
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::HoverMove}) {
        // Starts from the opposite state, so the expected value can come only from the event, for
        // hits and misses alike.
        m_controller->setHovered(!hovered);
        if (type == QEvent::MouseMove) {
            QMouseEvent event = mouseMoveAt(global);
            QCoreApplication::sendEvent(m_controller, &event);
        } else {
            QHoverEvent event = hoverAt(type, global);
            QCoreApplication::sendEvent(m_controller, &event);
        }
        QCOMPARE(m_controller->isHovered(), hovered);
    }
}

// The position decides, not the kind of event: a leave at a point inside sets the hover, and an
// enter at a point outside clears it.
void TestHoverHandlerController::leaveInsideKeepsHoverAndEnterOutsideClearsIt()
{
    const QPointF inside = m_controller->mapToGlobal(QPointF(5, 5));
    const QPointF outside = m_controller->mapToGlobal(QPointF(-5, 5));
    QHoverEvent leave = hoverAt(QEvent::HoverLeave, inside);
    QCoreApplication::sendEvent(m_controller, &leave);
    QVERIFY(m_controller->isHovered());
    QHoverEvent enter = hoverAt(QEvent::HoverEnter, outside);
    QCoreApplication::sendEvent(m_controller, &enter);
    QVERIFY(!m_controller->isHovered());
}

void TestHoverHandlerController::everyHandledEventReportsTheMove()
{
    // Starts hovered so that the event, which lies outside, causes a change and both signals fire.
    m_controller->setHovered(true);
    QSignalSpy hoverChanges(m_controller, &HoverHandlerController::IsHoveredChanged);
    QList<QByteArray> order;
    connect(m_controller, &HoverHandlerController::IsHoveredChanged, this, [&] { order << "hovered"; });
    connect(m_controller, &HoverHandlerController::mouseMoved, this, [&] { order << "moved"; });
    QSignalSpy moves(m_controller, &HoverHandlerController::mouseMoved);

    // Outside the item, whose global area begins at (250, 140). The signal must carry this
    // position unchanged.
    const QPointF elsewhere(3, 4);
    QMouseEvent event = mouseMoveAt(elsewhere);
    QCoreApplication::sendEvent(m_controller, &event);
    QCOMPARE(hoverChanges.count(), 1);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.first().first().toPointF(), elsewhere);
    // The hover state is updated before the move is reported, so a receiver of the move already
    // reads the new state.
    QCOMPARE(order, (QList<QByteArray>{"hovered", "moved"}));
}

void TestHoverHandlerController::emptyItemIsNeverHovered()
{
    m_controller->setSize(QSizeF(0, 20));
    QSignalSpy moves(m_controller, &HoverHandlerController::mouseMoved);
    // On the left edge, which would count for an item with some width. With zero width nothing is
    // hovered, but the move is still reported.
    QMouseEvent event = mouseMoveAt(m_controller->mapToGlobal(QPointF(0, 5)));
    QCoreApplication::sendEvent(m_controller, &event);
    QVERIFY(!m_controller->isHovered());
    QCOMPARE(moves.count(), 1);
}

void TestHoverHandlerController::disabledAncestorLetsEventsPass()
{
    // Hovered at first and then given a point far outside: a handled event would clear the state,
    // so its staying true shows that the event was passed over.
    m_controller->setHovered(true);
    m_ancestor->setEnabled(false);
    QVERIFY(!m_controller->isEffectivelyEnabled());
    QSignalSpy moves(m_controller, &HoverHandlerController::mouseMoved);
    QMouseEvent event = mouseMoveAt(QPointF(-100, -100));
    QCoreApplication::sendEvent(m_controller, &event);
    QVERIFY(m_controller->isHovered());
    QCOMPARE(moves.count(), 0);
}

void TestHoverHandlerController::writingEnabledOnlyRecordsAndNotifies()
{
    QSignalSpy enabledChanges(m_controller, &HoverHandlerController::IsEnabledChanged);
    // The recorded value starts as true, since this first write already notifies; writing false
    // again does not.
    m_controller->setRecordedEnabled(false);
    QCOMPARE(enabledChanges.count(), 1);
    m_controller->setRecordedEnabled(false);
    QCOMPARE(enabledChanges.count(), 1);
    // The item itself stays enabled and keeps testing.
    QVERIFY(m_controller->isEffectivelyEnabled());
    QMouseEvent event = mouseMoveAt(m_controller->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(m_controller, &event);
    QVERIFY(m_controller->isHovered());
}

void TestHoverHandlerController::propertiesNotifyOnlyOnChange()
{
    QSignalSpy cursorChanges(m_controller, &HoverHandlerController::CursorShapeChanged);
    QCOMPARE(m_controller->cursorShape(), Qt::ArrowCursor);
    m_controller->setCursorShape(Qt::PointingHandCursor);
    // The repeated value must stay silent, so two writes give one notification; the hover state
    // below follows the same rule.
    m_controller->setCursorShape(Qt::PointingHandCursor);
    QCOMPARE(cursorChanges.count(), 1);
    QSignalSpy hoverChanges(m_controller, &HoverHandlerController::IsHoveredChanged);
    m_controller->setHovered(true);
    m_controller->setHovered(true);
    QCOMPARE(hoverChanges.count(), 1);
}

void TestHoverHandlerController::otherEventsAreIgnored()
{
    QSignalSpy moves(m_controller, &HoverHandlerController::mouseMoved);
    // Placed inside the item, where a mouse move would set the hover. That nothing changes is
    // therefore due to the event's type and not to its position.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(), QPointF(), m_controller->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_controller, &press);
    QCOMPARE(moves.count(), 0);
    QVERIFY(!m_controller->isHovered());
}

QTEST_MAIN(TestHoverHandlerController)
#include "tst_hoverhandlercontroller.moc"
