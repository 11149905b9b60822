#pragma once

#include <QQuickItem>

#include <algorithm>

// The room tiles the dashboard's grid view has made and shows, in reading order: the view recycles
// tiles, so the order of its children says nothing.
inline QList<QQuickItem *> TilesInOrder(QQuickItem *grid)
{
    QList<QQuickItem *> tiles;
    auto *content = grid ? grid->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return tiles;
    for (QQuickItem *child : content->childItems())
        if (child->isVisible() && child->property("roomInfo").isValid())
            tiles << child;
    std::sort(tiles.begin(), tiles.end(), [](const QQuickItem *a, const QQuickItem *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return tiles;
}
