#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The dashboard's rooms in rows of `columns` rooms for its list view, so that the view makes cards only
// for the rows on screen and, as it scrolls, fills a row that left the screen with the rooms of one
// that comes in. A new list of rooms, or another column count, never starts the rows anew: rows are
// added or removed at the end, and of the others only those that now hold other rooms are announced,
// so the view keeps its place. A room is a `DashboardRoomInfo` or a map of the same names; the one role,
// "rowRooms", is the list of the row's rooms, `columns` of them but in the last row.
class DashboardRoomsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant rooms READ GetRooms WRITE SetRooms NOTIFY RoomsChanged)
    Q_PROPERTY(int columns READ GetColumns WRITE SetColumns NOTIFY ColumnsChanged)
public:
    enum Role { RowRoomsRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    QVariant GetRooms() const { return rooms; }
    // Takes a list of rooms in any form QML hands over; anything else empties the rows.
    void SetRooms(const QVariant &list);
    int GetColumns() const { return columns; }
    // Fewer than one column is taken for one.
    void SetColumns(int count);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void RoomsChanged();
    void ColumnsChanged();
    // After the rows have been laid out for a new column count: the count they had before.
    void rowsRelaid(int previousColumns);

private:
    static int RowsFor(qsizetype roomCount, int perRow) { return int((roomCount + perRow - 1) / perRow); }
    // Lays `next` out in rows of `perRow` rooms, announcing the rows added, removed and changed.
    void Relayout(QVariantList next, int perRow);

    QVariant rooms;
    QVariantList roomList;
    int columns = 1;
};
