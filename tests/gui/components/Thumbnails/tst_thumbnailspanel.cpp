#include "QmlViewFixture.h"

#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "components/Thumbnails/ThumbnailsController.h"

#include <QColor>
#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>

namespace {

// The main viewer as the live room places it, with room below it for a panel dragged out of it.
const QByteArray Host = R"(
import QtQuick
import gui

Item {
    width: 1000
    height: 900

    MainViewerLayout {
        width: 1000
        height: 600
    }
}
)";

// The strip of a room without streams reports no content: a fixed content size stands in for four tiles.
const QSizeF Content(876, 120);

struct PanelFixture {
    bool Load(int viewerLayout)
    {
        if (!view.Load(Host))
            return false;
        viewer = view.Find<MainViewerLayoutController>("mainViewerLayoutController");
        panel = view.Find("thumbnailsPanel");
        strip = view.Find<ThumbnailsController>("thumbnailsController", panel);
        // The large frame: the view around the controller that bears the name.
        QQuickItem *frameController = view.Find("activeSpeakerWrapper");
        wrapper = frameController ? frameController->parentItem() : nullptr;
        if (!viewer || !panel || !strip || !wrapper)
            return false;
        strip->setProperty("minContentSize", Content);
        viewer->SetMainViewerLayout(static_cast<MainViewerLayout>(viewerLayout), {});
        return true;
    }

    QQuickItem *Named(const char *name) const { return view.Find(name, panel); }
    bool Dragging() const { return panel->property("isDragging").toBool(); }
    bool Docked() const { return viewer->property("isThumbnailsDocked").toBool(); }
    QPoint OnPanel(QPointF offset) const { return panel->mapToScene(offset).toPoint(); }
    // A point of the header between the chip and the buttons.
    QPointF FreeHeader() const { return {panel->width() / 2, 18}; }

    QmlViewFixture view;
    MainViewerLayoutController *viewer = nullptr;
    QQuickItem *panel = nullptr;
    ThumbnailsController *strip = nullptr;
    QQuickItem *wrapper = nullptr;
};

} // namespace

class TestThumbnailsPanel : public QObject {
    Q_OBJECT
private slots:
    void followsTheViewersLayout_data();
    void followsTheViewersLayout();
    void onlyTheFreeHeaderDrags_data();
    void onlyTheFreeHeaderDrags();
    void droppedOutsideTheDockStaysUndocked();
    void hiddenPanelKeepsItsLayoutUntilShown();
};

void TestThumbnailsPanel::followsTheViewersLayout_data()
{
    QTest::addColumn<int>("viewerLayout");
    QTest::addColumn<QSizeF>("implicitSize");
    QTest::addColumn<QRectF>("placed");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("stripLayout");
    QTest::addColumn<bool>("attachedGrid");
    QTest::addColumn<QRectF>("stripArea");
    // Centred at the top, as wide as its content plus 6 at each side and with the 36 of the header.
    QTest::newRow("active speaker") << 0 << QSizeF(888, 202) << QRectF(56, 10, 888, 202) << true
                                    << int(ThumbnailsController::Horizontal) << false << QRectF(6, 36, 876, 160);
    // The whole viewer, the strip inset by 20 at the sides only.
    QTest::newRow("grid") << 1 << QSizeF(916, 160) << QRectF(0, 0, 1000, 600) << false
                          << int(ThumbnailsController::Grid) << true << QRectF(20, 0, 960, 600);
}

// The panel's look, size and place and its strip's layout all follow the main viewer's layout; the
// strip paints its tiles' corners in the header's colour only while the header shows.
void TestThumbnailsPanel::followsTheViewersLayout()
{
    QFETCH(int, viewerLayout);
    QFETCH(QSizeF, implicitSize);
    QFETCH(QRectF, placed);
    QFETCH(bool, header);
    QFETCH(int, stripLayout);
    QFETCH(bool, attachedGrid);
    QFETCH(QRectF, stripArea);
    PanelFixture fixture;
    QVERIFY(fixture.Load(viewerLayout));
    QQuickItem *panel = fixture.panel;
    QCOMPARE(QSizeF(panel->implicitWidth(), panel->implicitHeight()), implicitSize);
    QTRY_COMPARE(QRectF(panel->position(), panel->size()), placed);
    QCOMPARE(fixture.strip->GetThumbnailsLayout(), stripLayout);
    QCOMPARE(fixture.strip->property("isAttachedGridView").toBool(), attachedGrid);
    QCOMPARE(QRectF(fixture.strip->mapToItem(panel, QPointF(0, 0)), fixture.strip->size()), stripArea);

    QQuickItem *headerBackground = fixture.Named("thumbnailsPanelHeader");
    QTRY_COMPARE(headerBackground->isVisible(), header);
    QTRY_COMPARE(headerBackground->opacity(), header ? 1.0 : 0.0);
    const QColor expectedBackground = header ? headerBackground->property("color").value<QColor>() : QColor("black");
    QCOMPARE(fixture.strip->property("backgroundColor").value<QColor>(), expectedBackground);
    QCOMPARE(fixture.Named("participantsChip")->isVisible(), header);
    QCOMPARE(fixture.Named("participantsChip")->property("chipText").toString(), QStringLiteral("0"));
    QCOMPARE(fixture.Named("attachButton")->isVisible(), header);
}

void TestThumbnailsPanel::onlyTheFreeHeaderDrags_data()
{
    QTest::addColumn<int>("viewerLayout");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("drags");
    QTest::newRow("free header") << 0 << QString() << true;
    QTest::newRow("participants chip") << 0 << "participantsChip" << false;
    QTest::newRow("attach button") << 0 << "attachButton" << false;
    QTest::newRow("close button") << 0 << "closeThumbnailsButton" << false;
    QTest::newRow("top of the grid") << 1 << QString() << false;
}

// The panel is dragged exactly between a press and a release on the free part of its header; the
// header's controls keep their presses, and the grid has no header to press.
void TestThumbnailsPanel::onlyTheFreeHeaderDrags()
{
    QFETCH(int, viewerLayout);
    QFETCH(QString, target);
    QFETCH(bool, drags);
    PanelFixture fixture;
    QVERIFY(fixture.Load(viewerLayout));
    QTRY_COMPARE(fixture.Named("thumbnailsPanelHeader")->opacity(), viewerLayout == 0 ? 1.0 : 0.0);
    QPoint point = fixture.OnPanel(fixture.FreeHeader());
    if (!target.isEmpty()) {
        QQuickItem *control = fixture.Named(qPrintable(target));
        QVERIFY(control);
        point = control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();
    }
    QWindow *window = fixture.view.window.get();
    const QPointF before = fixture.panel->position();
    QTest::mousePress(window, Qt::LeftButton, {}, point);
    QCOMPARE(fixture.Dragging(), drags);
    QCOMPARE(QQmlProperty(fixture.panel, QStringLiteral("Drag.active"), qmlContext(fixture.panel)).read().toBool(),
             drags);
    QTest::mouseRelease(window, Qt::LeftButton, {}, point, 100);
    QVERIFY(!fixture.Dragging());
    // A press and release without movement drops the panel where it is: still docked at the top.
    QVERIFY(fixture.Docked());
    QTRY_COMPARE(fixture.panel->position(), before);
}

// Dragged down out of the dock the panel stays where it was dropped and the large frame takes the
// whole viewer; dragged back it docks at the top centre again. A panel whose header left the viewer
// comes back to the viewer's centre.
void TestThumbnailsPanel::droppedOutsideTheDockStaysUndocked()
{
    PanelFixture fixture;
    QVERIFY(fixture.Load(0));
    QQuickItem *panel = fixture.panel;
    QTRY_COMPARE(panel->position(), QPointF(56, 10));
    QWindow *window = fixture.view.window.get();
    const auto dragBy = [&](QPoint from, int dy) {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 10), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 20);
    };

    dragBy(fixture.OnPanel(fixture.FreeHeader()), 300);
    QVERIFY(!fixture.Docked());
    QVERIFY(!fixture.Dragging());
    // The frame hangs from the viewer's top, not from the dock's area, keeping the margin of a shown panel.
    QTRY_COMPARE(fixture.wrapper->y(), 20.0);
    // Straight down, out of the dock's area (the pointer's first step only starts the drag).
    QVERIFY2(panel->y() > 202, qPrintable(QString::number(panel->y())));
    QCOMPARE(panel->x(), 56.0);

    dragBy(fixture.OnPanel(fixture.FreeHeader()), -int(panel->y()));
    QVERIFY(fixture.Docked());
    QTRY_COMPARE(panel->position(), QPointF(56, 10));
    // The frame starts under the dock's area, as high as the panel.
    QTRY_COMPARE(fixture.wrapper->y(), 202.0 + 20);

    // Down past y 640: the 36 of the header lie below the viewer's 600.
    dragBy(fixture.OnPanel(fixture.FreeHeader()), 700);
    QVERIFY(!fixture.Docked());
    QCOMPARE(panel->position(), QPointF(500 - 888 / 2, 300 - 202 / 2));
}

// While the strip is away (detached or closed) the viewer's layout changes leave its layout alone;
// when it comes back it takes the viewer's.
void TestThumbnailsPanel::hiddenPanelKeepsItsLayoutUntilShown()
{
    PanelFixture fixture;
    QVERIFY(fixture.Load(0));
    QQuickItem *panel = fixture.panel;
    QMetaObject::invokeMethod(panel, "setHidden", Q_ARG(QVariant, true));
    QVERIFY(fixture.strip->IsThumbnailsHidden());
    QVERIFY(!panel->isVisible());
    QTRY_COMPARE(panel->opacity(), 0.0);
    QTRY_COMPARE(fixture.wrapper->y(), 10.0);

    fixture.viewer->SetMainViewerLayout(MainViewerLayout::Grid, {});
    QCOMPARE(fixture.strip->GetThumbnailsLayout(), int(ThumbnailsController::Horizontal));
    QMetaObject::invokeMethod(panel, "setHidden", Q_ARG(QVariant, false));
    QCOMPARE(fixture.strip->GetThumbnailsLayout(), int(ThumbnailsController::Grid));
    QVERIFY(panel->isVisible());
    QTRY_COMPARE(panel->opacity(), 1.0);
    QTRY_COMPARE(panel->size(), QSizeF(1000, 600));
}

QTEST_MAIN(TestThumbnailsPanel)
#include "tst_thumbnailspanel.moc"
