/*
 * Checks that an OptionList owns its entries and deletes them when they are assigned over,
 * cleared, replaced or left behind by its own destruction. Watch puts a QPointer on each entry,
 * which turns null when the entry is deleted, and Alive counts those that remain, so a deletion
 * can be seen without touching freed memory.
 */
#include "utils/OptionList.h"

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The items have no parent; they belong to the caller until an OptionList takes them.
QList<OptionItem *> Items(std::initializer_list<int> values)
{
    QList<OptionItem *> items;
    for (const int value : values)
        items.append(new OptionItem(QString::number(value), value, true));
    return items;
}

// Must be called while the items are still alive.
QList<QPointer<OptionItem>> Watch(const QList<OptionItem *> &items)
{
    QList<QPointer<OptionItem>> watched;
    for (auto *item : items)
        watched.append(item);
    return watched;
}

int Alive(const QList<QPointer<OptionItem>> &watched)
{
    return static_cast<int>(std::count_if(watched.begin(), watched.end(), [](const auto &item) { return !item.isNull(); }));
}

} // namespace

class TestOptionList : public QObject {
    Q_OBJECT
private slots:
    void ownsWhatItHolds();
    void replaceAtDeletesOnlyThatEntry();
};

void TestOptionList::ownsWhatItHolds()
{
    const auto first = Items({1, 2, 3});
    const auto firstWatched = Watch(first);
    auto list = std::make_unique<OptionList>(first);
    QCOMPARE(QList<OptionItem *>(*list), first);

    // The new list may be built from the old one's entries: they go only after it is taken.
    QList<OptionItem *> second;
    for (const auto *item : *list)
        second.append(new OptionItem(item->GetName(), item->GetValue() * 10, false));
    const auto secondWatched = Watch(second);
    *list = second;
    QCOMPARE(Alive(firstWatched), 0);
    QCOMPARE(list->size(), 3);
    QCOMPARE(list->first()->GetValue(), 10);

    // A null entry is ignored, so the size stays at 3.
    list->append(nullptr);
    QCOMPARE(list->size(), 3);
    list->clear();
    QCOMPARE(Alive(secondWatched), 0);
    QVERIFY(list->isEmpty());

    const auto third = Items({4, 5});
    const auto thirdWatched = Watch(third);
    *list = third;
    // The destructor has to delete the entries too, not just clear and assignment.
    list.reset();
    QCOMPARE(Alive(thirdWatched), 0);
}

void TestOptionList::replaceAtDeletesOnlyThatEntry()
{
    const auto items = Items({1, 2});
    const auto watched = Watch(items);
    OptionList list(items);
    auto *replacement = new OptionItem(QStringLiteral("source"), 0, true);
    list.ReplaceAt(0, replacement);
    // Only the entry at index 0 is deleted; its neighbour and the order stay as they were.
    QVERIFY(watched[0].isNull());
    QVERIFY(!watched[1].isNull());
    QCOMPARE(list.at(0), replacement);

    // Past the end it appends.
    auto *extra = new OptionItem(QStringLiteral("extra"), 9, true);
    list.ReplaceAt(5, extra);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.last(), extra);
}

QTEST_GUILESS_MAIN(TestOptionList)
#include "tst_optionlist.moc"
