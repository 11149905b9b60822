/*
 * Checks the size calculations for windows and the delivery of an event to items chosen by name
 * below a root. The calculations run from tables and are compared with a small tolerance. For the
 * delivery, the test items join a roster when they are made and leave it when they are destroyed,
 * and they count what they receive. One test walks through the whole delivery in steps that build
 * on each other, so its counts add up from one step to the next.
 */
#include "utils/WindowUtils.h"

#include <QFocusEvent>
#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace {

// An item that counts the events it is sent.
class CountingItem : public QQuickItem {
public:
    explicit CountingItem(QQuickItem *parent, const QString &name) : QQuickItem(parent) { setObjectName(name); }
    int received = 0;

protected:
    bool event(QEvent *event) override
    {
        // Counts the type the test sends and no other, since Qt Quick sends items events of its
        // own.
        if (event->type() == QEvent::User)
            ++received;
        return QQuickItem::event(event);
    }
};

// A counting item on a roster for its lifetime; what it does on an event may be set.
class RosteredItem : public CountingItem {
public:
    RosteredItem(ItemRoster &roster, QQuickItem *parent, const QString &name)
        : CountingItem(parent, name), membership(roster, this)
    {
    }
    std::function<void()> onEvent;

protected:
    bool event(QEvent *event) override
    {
        // The event is counted before the hook runs, so the count is right even if the hook
        // changes the tree of items.
        const bool handled = CountingItem::event(event);
        if (event->type() == QEvent::User && onEvent)
            onEvent();
        return handled;
    }

private:
    // Declared last, so it is made once the item has its name and is destroyed first, which takes
    // the item off the roster while the rest of it is still whole.
    ItemRoster::Membership membership;
};

// The expected values in the table are rounded to four decimals, so an exact comparison would
// fail.
bool Near(const QRectF &a, const QRectF &b)
{
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01 && std::abs(a.width() - b.width()) < 0.01
        && std::abs(a.height() - b.height()) < 0.01;
}

} // namespace

class TestWindowUtils : public QObject {
    Q_OBJECT
private slots:
    void nearestStandardSize_data();
    void nearestStandardSize();
    void nearestStandardSizeFromManyThreads();
    void fitSizeInRect_data();
    void fitSizeInRect();
    void namedItemsReceiveTheEvent();
};

// The result keeps the ratio of the input: 1280 by 1024 is 1.25, and so is 1200 by 960. For 3440
// by 1440 the height becomes 1080 and the width 1080 × 3440 / 1440 = 2580. A size with a zero
// height has no ratio and gives 1280 by 720.
void TestWindowUtils::nearestStandardSize_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("empty") << QSizeF(0, 0) << QSizeF(1280, 720);
    QTest::newRow("no height") << QSizeF(1920, 0) << QSizeF(1280, 720);
    QTest::newRow("1080p") << QSizeF(1920, 1080) << QSizeF(1280, 720);
    QTest::newRow("4K") << QSizeF(3840, 2160) << QSizeF(1280, 720);
    QTest::newRow("4:3") << QSizeF(1440, 1080) << QSizeF(1280, 960);
    QTest::newRow("16:10") << QSizeF(1920, 1200) << QSizeF(1280, 800);
    QTest::newRow("cinema") << QSizeF(2560, 1080) << QSizeF(2560, 1080);
    QTest::newRow("ultra-wide") << QSizeF(3440, 1440) << QSizeF(2580, 1080);
    QTest::newRow("square") << QSizeF(1000, 1000) << QSizeF(960, 960);
    QTest::newRow("5:4") << QSizeF(1280, 1024) << QSizeF(1200, 960);
    QTest::newRow("portrait") << QSizeF(720, 1280) << QSizeF(540, 960);
}

void TestWindowUtils::nearestStandardSize()
{
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, expected);
    const QSizeF result = NearestStandardSize(size);
    QVERIFY2(std::abs(result.width() - expected.width()) < 0.001 && std::abs(result.height() - expected.height()) < 0.001,
             qPrintable(QStringLiteral("%1 x %2").arg(result.width()).arg(result.height())));
}

void TestWindowUtils::nearestStandardSizeFromManyThreads()
{
    std::vector<std::thread> threads;
    // Sized before the threads start, so the vector never moves and every thread writes to an
    // element of its own without a lock. The results are read only after all joins.
    std::vector<QSizeF> results(8);
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = NearestStandardSize(QSizeF(1440, 1080)); });
    for (auto &thread : threads)
        thread.join();
    for (const QSizeF &result : results)
        QCOMPARE(result, QSizeF(1280, 960));
}

// Mode 0 fits the source inside the bounds, 1 fills the bounds and may overhang them, and 2
// stretches the source to them.
void TestWindowUtils::fitSizeInRect_data()
{
    QTest::addColumn<QSizeF>("source");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRectF>("expected");
    const QRectF square(0, 0, 1000, 1000);
    // The width is the limit: 1080 × 1000 / 1920 = 562.5 high, and the 437.5 left over is split
    // into 218.75 above and below.
    QTest::newRow("fit wide in square") << QSizeF(1920, 1080) << square << 0 << QRectF(0, 218.75, 1000, 562.5);
    // Here the height sets the scale: 1920 × 1000 / 1080 = 1777.7778 wide, so the result sticks
    // out by 388.8889 on either side and x is negative.
    QTest::newRow("fill wide in square") << QSizeF(1920, 1080) << square << 1
                                         << QRectF(-388.8889, 0, 1777.7778, 1000);
    QTest::newRow("stretch") << QSizeF(1920, 1080) << square << 2 << square;
    // The bounds' own origin is carried over: the width is 1080 × 1080 / 1920 = 607.5, so x is 10
    // + 656.25 = 666.25, while y stays 20.
    QTest::newRow("fit tall in wide, offset") << QSizeF(1080, 1920) << QRectF(10, 20, 1920, 1080) << 0
                                              << QRectF(10 + (1920 - 607.5) / 2, 20, 607.5, 1080);
    QTest::newRow("fill tall in wide") << QSizeF(1080, 1920) << QRectF(0, 0, 1920, 1080) << 1
                                       << QRectF(0, (1080 - 3413.3333) / 2, 1920, 3413.3333);
    QTest::newRow("same ratio") << QSizeF(1280, 720) << QRectF(5, 5, 640, 360) << 0 << QRectF(5, 5, 640, 360);
    // An empty source has no ratio to keep, so both modes give the bounds themselves.
    QTest::newRow("empty source, fit") << QSizeF(0, 0) << square << 0 << square;
    QTest::newRow("empty source, fill") << QSizeF(0, 0) << square << 1 << square;
}

void TestWindowUtils::fitSizeInRect()
{
    QFETCH(QSizeF, source);
    QFETCH(QRectF, bounds);
    QFETCH(int, mode);
    QFETCH(QRectF, expected);
    const QRectF result = FitSizeInRect(source, bounds, mode);
    QVERIFY2(Near(result, expected), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(result.x()).arg(result.y())
                                                    .arg(result.width()).arg(result.height())));
}

void TestWindowUtils::namedItemsReceiveTheEvent()
{
    ItemRoster roster;
    QQuickItem root;
    RosteredItem first(roster, &root, QStringLiteral("hoverHandlerController"));
    // Made with new because it is deleted part-way through the test; its parent would otherwise
    // delete it.
    auto *nested = new RosteredItem(roster, &first, QStringLiteral("hoverHandlerController"));
    // A child as an object only, as a pop-up's content is: it is below the root all the same.
    auto *objectChild = new RosteredItem(roster, nullptr, QStringLiteral("hoverHandlerController"));
    // This also makes `nested` the owner, so deleting that one takes this item along.
    objectChild->setParent(nested);
    RosteredItem other(roster, &root, QStringLiteral("somethingElse"));
    QQuickItem elsewhere;
    // Has the right name but hangs below another root, so it shows that the name alone is not
    // enough.
    RosteredItem outside(roster, &elsewhere, QStringLiteral("hoverHandlerController"));

    QEvent event(QEvent::User);
    SendEventToNamedItems(roster, &root, QStringLiteral("hoverHandlerController"), &event);
    QCOMPARE(first.received, 1);
    QCOMPARE(nested->received, 1);
    QCOMPARE(objectChild->received, 1);
    QCOMPARE(other.received, 0);
    QCOMPARE(outside.received, 0);
    // Without a root nobody receives the event. In the call after it the root is `first`, which is
    // not among its own receivers: its count stays at 1 while `nested` goes to 2.
    SendEventToNamedItems(roster, nullptr, QStringLiteral("hoverHandlerController"), &event);
    SendEventToNamedItems(roster, &first, QStringLiteral("hoverHandlerController"), &event);
    QCOMPARE(first.received, 1);
    QCOMPARE(nested->received, 2);

    // A member that the event removes gets nothing more, and one that is gone is off the roster.
    first.onEvent = [&] { delete nested; };
    // The hook of `first` deletes `nested`, and `objectChild` with it, while the delivery is under
    // way. Neither may be touched afterwards.
    SendEventToNamedItems(roster, &root, QStringLiteral("hoverHandlerController"), &event);
    QCOMPARE(first.received, 2);
    // The two deleted items have left the roster, `other` has another name and `outside` another
    // root, so one member remains.
    QCOMPARE(roster.NamedItemsUnder(&root, QStringLiteral("hoverHandlerController")),
             std::vector<QQuickItem *>{&first});

    // Without focus nothing is delivered.
    QVERIFY(!SendEventToFocusedNamedItem(&root, QStringLiteral("hoverHandlerController"), &event));
    QVERIFY(!SendEventToFocusedNamedItem(&root, QStringLiteral("nobody"), &event));
    // The hook has to go before `first` receives anything again, as it would delete `nested` a
    // second time.
    first.onEvent = nullptr;
    SendEventToFocusedNamedItems(&root, QStringLiteral("hoverHandlerController"), &event);
    QCOMPARE(first.received, 2);
    // No window is made in this test, so it is the item's own focus property that decides here,
    // not active focus.
    first.setFocus(true);
    SendEventToFocusedNamedItems(&root, QStringLiteral("hoverHandlerController"), &event);
    QCOMPARE(first.received, 3);
}

QTEST_MAIN(TestWindowUtils)
#include "tst_windowutils.moc"
