// ScrollViewController stores two offsets and reports each real change, and every NaN.
#include "components/ScrollView/ScrollViewController.h"

#include <QSignalSpy>
#include <QtTest>
#include <limits>

// Each test makes its own controller and attaches the spies before the first write, so the counts
// cover exactly the writes shown.
class TestScrollViewController : public QObject
{
    Q_OBJECT

private slots:
    void writesNotifyOnlyOnChange();
    void nanIsReportedEveryTime();
    void offsetsAreIndependent();
};

void TestScrollViewController::writesNotifyOnlyOnChange()
{
    ScrollViewController controller;
    QSignalSpy changes(&controller, &ScrollViewController::verticalOffsetChanged);
    // A new controller stands at 0.0 already, so this write changes nothing and must stay silent.
    controller.setVerticalOffset(0.0);
    QCOMPARE(changes.count(), 0);
    controller.setVerticalOffset(120.5);
    // The second write finds 120.5 in place; two writes give one signal.
    controller.setVerticalOffset(120.5);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(controller.verticalOffset(), 120.5);
}

void TestScrollViewController::nanIsReportedEveryTime()
{
    ScrollViewController controller;
    QSignalSpy changes(&controller, &ScrollViewController::horizontalOffsetChanged);
    // NaN is unequal even to itself, so the second write can't be recognized as a repeat: two
    // writes, two signals.
    controller.setHorizontalOffset(std::numeric_limits<double>::quiet_NaN());
    controller.setHorizontalOffset(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(changes.count(), 2);
}

void TestScrollViewController::offsetsAreIndependent()
{
    ScrollViewController controller;
    QSignalSpy horizontal(&controller, &ScrollViewController::horizontalOffsetChanged);
    QSignalSpy vertical(&controller, &ScrollViewController::verticalOffsetChanged);
    controller.setHorizontalOffset(10);
    QCOMPARE(horizontal.count(), 1);
    // A horizontal write must neither signal nor move the vertical offset.
    QCOMPARE(vertical.count(), 0);
    QCOMPARE(controller.verticalOffset(), 0.0);
}

QTEST_MAIN(TestScrollViewController)
#include "tst_scrollviewcontroller.moc"
