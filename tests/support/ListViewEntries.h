#pragma once

#include <QObject>
#include <QQuickItem>
#include <QStringList>

// The `text` of each delegate a ListView has made, in model order; empty for one not made yet.
inline QStringList ListViewEntries(QObject *list)
{
    QStringList texts;
    const int count = list->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, index));
        texts.append(entry ? entry->property("text").toString() : QString());
    }
    return texts;
}
