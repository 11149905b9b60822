#pragma once

#include "utils/OptionItem.h"

#include <QList>
#include <QStringList>

// What a dialog's option list shows, in order.
inline QStringList OptionItemNames(const QList<OptionItem *> &items)
{
    QStringList names;
    for (const auto *item : items)
        names << item->GetName();
    return names;
}

// The value of the entry with that name; -2 when there is none.
inline int OptionItemValue(const QList<OptionItem *> &items, const QString &name)
{
    for (const auto *item : items)
        if (item->GetName() == name)
            return item->GetValue();
    return -2;
}
