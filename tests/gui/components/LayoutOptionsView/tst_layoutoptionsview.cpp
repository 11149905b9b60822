/*
 * Creates LayoutOptionsView from its QML resource, opens it with a layout and a tile count, and
 * checks what it shows and what it signals back. init() makes a fresh view for each test function
 * and data row, on an engine that they share. The last test needs real geometry and so loads the
 * view into a window through a fixture of its own.
 */
#include "QmlViewFixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// The view gets and returns these as plain ints, so the numbers have to agree with the ones its
// QML uses.
enum Layout { ActiveSpeaker = 0, Grid = 1, AutoAdjusted = 2 };

} // namespace

class TestLayoutOptionsView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { engine.addImportPath(QStringLiteral("qrc:/corvanta")); }
    void init();
    void opensOnTheNearestGrid_data();
    void opensOnTheNearestGrid();
    void sizeRowFollowsTheLayout_data();
    void sizeRowFollowsTheLayout();
    void cancelNeverSaves();
    void everythingStaysOnThePanel_data();
    void everythingStaysOnThePanel();

private:
    // Searches the whole tree below the view; view must not be null, which the tests check before
    // they call this.
    QQuickItem *Child(const char *name) const { return view->findChild<QQuickItem *>(QLatin1String(name)); }
    // Declared before view, so the view is destroyed first, while its engine still exists.
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
};

void TestLayoutOptionsView::init()
{
    QQmlComponent component(&engine,
                            QUrl(QStringLiteral("qrc:/corvanta/gui/components/LayoutOptionsView/LayoutOptionsView.qml")));
    // reset() destroys the previous row's view. create() returns null when the QML has errors; the
    // test's own QVERIFY(view) then fails, after the reason has been logged.
    view.reset(qobject_cast<QQuickItem *>(component.create()));
    if (!view)
        qWarning() << component.errorString();
}

void TestLayoutOptionsView::opensOnTheNearestGrid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("saved");
    // The pairs sit on both sides of each switch: 6 is 2 away from 4 and 3 from 9, while 7 is
    // nearer to 9; likewise 12 and 13, 20 and 21. Counts below 4 and above 25 stop at those ends.
    for (const auto &[count, saved] : std::initializer_list<std::pair<int, int>>{
             {0, 4}, {2, 4}, {6, 4}, {7, 9}, {9, 9}, {10, 9}, {12, 9}, {13, 16}, {20, 16}, {21, 25}, {100, 25}})
        QTest::addRow("%d", count) << count << saved;
}

// A count that is no square comes back as the nearest square grid.
void TestLayoutOptionsView::opensOnTheNearestGrid()
{
    QFETCH(int, count);
    QFETCH(int, saved);
    QVERIFY(view);
    // The signal is declared in QML and has no C++ member pointer, so the spy needs its text
    // signature.
    QSignalSpy layoutSaved(view.get(), SIGNAL(layoutSaved(int, int)));
    QMetaObject::invokeMethod(view.get(), "showWithSelectedLayout", Q_ARG(QVariant, ActiveSpeaker), Q_ARG(QVariant, count));
    QVERIFY(view->isVisible());
    QMetaObject::invokeMethod(Child("modalActions"), "confirm");
    QCOMPARE(layoutSaved.count(), 1);
    QCOMPARE(layoutSaved.at(0).at(0).toInt(), int(ActiveSpeaker));
    QCOMPARE(layoutSaved.at(0).at(1).toInt(), saved);
}

void TestLayoutOptionsView::sizeRowFollowsTheLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("sizeRow");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("sizeLabel");
    QTest::addColumn<bool>("gridPreview");
    QTest::addColumn<bool>("autoIcon");
    QTest::newRow("grid") << int(Grid) << true << "SIZE" << false << true << false;
    QTest::newRow("active speaker") << int(ActiveSpeaker) << false << "GRID SIZE" << true << false << false;
    QTest::newRow("auto-adjusted") << int(AutoAdjusted) << true << "GRID SIZE" << true << false << true;
}

void TestLayoutOptionsView::sizeRowFollowsTheLayout()
{
    QFETCH(int, layout);
    QFETCH(bool, sizeRow);
    QFETCH(QString, title);
    QFETCH(bool, sizeLabel);
    QFETCH(bool, gridPreview);
    QFETCH(bool, autoIcon);
    QVERIFY(view);
    QMetaObject::invokeMethod(view.get(), "showWithSelectedLayout", Q_ARG(QVariant, layout), Q_ARG(QVariant, 9));
    QCOMPARE(Child("sizeRow")->isVisible(), sizeRow);
    QCOMPARE(Child("sizeTitle")->property("text").toString(), title);
    QCOMPARE(Child("gridViewLayout")->isVisible(), gridPreview);
    QCOMPARE(Child("autoAdjustIcon")->isVisible(), autoIcon);
    // isVisible() is also false for an item inside a hidden parent, so the label is tested only
    // when its row shows. The active-speaker row's value for it is therefore not compared.
    if (sizeRow)
        QCOMPARE(Child("sizeLabel")->isVisible(), sizeLabel);
    if (sizeLabel && sizeRow)
        QCOMPARE(Child("sizeLabel")->property("text").toString(), QStringLiteral("3x3"));
}

void TestLayoutOptionsView::cancelNeverSaves()
{
    QVERIFY(view);
    QSignalSpy cancel(view.get(), SIGNAL(cancel()));
    QSignalSpy layoutSaved(view.get(), SIGNAL(layoutSaved(int, int)));
    QMetaObject::invokeMethod(view.get(), "closeButtonClicked");
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(layoutSaved.count(), 0);
}

void TestLayoutOptionsView::everythingStaysOnThePanel_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("grid") << int(Grid);
    QTest::newRow("active speaker") << int(ActiveSpeaker);
    QTest::newRow("auto-adjusted") << int(AutoAdjusted);
}

// The radio buttons' texts and the preview lie inside the panel's side margins of 12.
void TestLayoutOptionsView::everythingStaysOnThePanel()
{
    QFETCH(int, layout);
    QmlViewFixture fixture;
    QQuickItem *host = fixture.Load(R"(
import QtQuick
import gui

Item {
    width: 400
    height: 400

    LayoutOptionsView {
        objectName: "layoutOptions"
    }
}
)");
    QVERIFY(host);
    QQuickItem *shown = fixture.Find("layoutOptions");
    QVERIFY(shown);
    QMetaObject::invokeMethod(shown, "showWithSelectedLayout", Q_ARG(QVariant, layout), Q_ARG(QVariant, 9));
    QQuickTest::qWaitForPolish(fixture.window.get());
    // From 12 to the width less 12: a view 300 wide allows 12 to 288.
    const QRectF inside(12, 0, shown->width() - 24, shown->height());
    for (const char *name : {"gridButton", "activeSpeakerButton", "autoAdjustButton", "contentPanel"}) {
        QQuickItem *item = fixture.Find(name, shown);
        QVERIFY2(item, name);
        // Text wider than its item spills over without changing width(), so the larger implicit
        // width is taken. Mapping brings nested items into the view's coordinates.
        const QRectF area = item->mapRectToItem(shown, QRectF(0, 0, std::max(item->width(), item->implicitWidth()),
                                                              item->height()));
        QVERIFY2(area.left() >= inside.left() && area.right() <= inside.right(),
                 qPrintable(QStringLiteral("%1: %2 .. %3").arg(name).arg(area.left()).arg(area.right())));
    }
}

QTEST_MAIN(TestLayoutOptionsView)
#include "tst_layoutoptionsview.moc"
