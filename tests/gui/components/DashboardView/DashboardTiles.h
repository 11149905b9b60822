#pragma once

#include <QQuickItem>

#include <algorithm>

// Where the grid has placed a room tile in its content: in its row, where the row lies. A hovered tile
// is drawn grown about its centre; that moves none of its neighbours.
inline QPointF TilePlace(const QQuickItem *tile)
{
    const QQuickItem *row = tile->parentItem();
    return row ? row->position() + tile->position() : tile->position();
}

// Every room tile the dashboard's grid has made, shown or kept for reuse: the cards of the rows the
// grid holds.
inline QList<QQuickItem *> TilesMade(QQuickItem *grid)
{
    QList<QQuickItem *> tiles;
    auto *content = grid ? grid->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return tiles;
    for (QQuickItem *row : content->childItems())
        if (row->objectName() == QLatin1String("dashboardRoomRow"))
            for (QQuickItem *card : row->childItems())
                if (card->property("holdsRoom").isValid())
                    tiles << card;
    return tiles;
}

// The room tiles the grid shows, in reading order: the grid reuses its rows, so the order of its
// children says nothing.
inline QList<QQuickItem *> TilesInOrder(QQuickItem *grid)
{
    QList<QQuickItem *> tiles;
    for (QQuickItem *tile : TilesMade(grid))
        if (tile->isVisible() && tile->property("roomInfo").isValid())
            tiles << tile;
    std::sort(tiles.begin(), tiles.end(), [](const QQuickItem *a, const QQuickItem *b) {
        const QPointF pa = TilePlace(a), pb = TilePlace(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return tiles;
}
