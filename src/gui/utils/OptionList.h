#pragma once

#include "OptionItem.h"

#include <QList>

#include <utility>

// The items of one combo box's list, owned by the list: replacing, clearing or destroying it deletes the
// items it held. QML reads it as the QList it converts to; such a copy stays good until the next change.
template<typename Item = OptionItem>
class OwnedOptionList {
public:
    OwnedOptionList() = default;
    OwnedOptionList(QList<Item *> items) : items(std::move(items)) {}
    ~OwnedOptionList() { qDeleteAll(items); }
    OwnedOptionList(const OwnedOptionList &) = delete;
    OwnedOptionList &operator=(const OwnedOptionList &) = delete;

    // Takes the new items and deletes the old ones, in that order, so that a new list may be made
    // from the old one's values.
    OwnedOptionList &operator=(QList<Item *> next)
    {
        const QList<Item *> old = std::exchange(items, std::move(next));
        qDeleteAll(old);
        return *this;
    }
    void clear() { *this = QList<Item *>(); }
    // Takes the item; nothing when it is null.
    void append(Item *item)
    {
        if (item)
            items.append(item);
    }
    // Puts `item` in the place of the entry at `index`, which is deleted; an index outside the list
    // appends it.
    void ReplaceAt(qsizetype index, Item *item)
    {
        if (index < 0 || index >= items.size()) {
            append(item);
            return;
        }
        delete std::exchange(items[index], item);
    }

    operator QList<Item *>() const { return items; }
    const QList<Item *> &Items() const { return items; }
    auto begin() const { return items.cbegin(); }
    auto end() const { return items.cend(); }
    qsizetype size() const { return items.size(); }
    qsizetype count() const { return items.size(); }
    bool isEmpty() const { return items.isEmpty(); }
    bool empty() const { return items.isEmpty(); }
    Item *at(qsizetype index) const { return items.at(index); }
    Item *operator[](qsizetype index) const { return items.at(index); }
    Item *first() const { return items.first(); }
    Item *last() const { return items.last(); }

private:
    QList<Item *> items;
};

using OptionList = OwnedOptionList<OptionItem>;
