/*
 * Cuts one flat list of rooms into rows on demand: no row is stored, each is computed from the
 * list and the column count. Both setters end in Relayout, the one place where these two change,
 * so that views hear of every change in the order Qt demands.
 */
#include "DashboardRoomsModel.h"

#include <QJSValue>

#include <algorithm>

namespace {

// A JavaScript array arrives wrapped in a QJSValue and is unwrapped first; a value that is no list
// gives an empty one.
QVariantList ToList(const QVariant &list)
{
    if (list.metaType() == QMetaType::fromType<QJSValue>())
        return list.value<QJSValue>().toVariant().toList();
    if (list.canConvert<QVariantList>())
        return list.toList();
    return {};
}

// The rooms of row `row` when `list` is laid out in rows of `perRow`.
QVariantList RowOf(const QVariantList &list, int row, int perRow)
{
    // With 7 rooms in rows of 3, row 2 starts at 6 and holds min(3, 1) = 1 room.
    const qsizetype first = qsizetype(row) * perRow;
    return list.mid(first, std::min<qsizetype>(perRow, list.size() - first));
}

} // namespace

void DashboardRoomsModel::SetRooms(const QVariant &list)
{
    rooms = list;
    Relayout(ToList(list), columns);
    emit RoomsChanged();
}

void DashboardRoomsModel::SetColumns(int count)
{
    // RowsFor divides by this count, so it must not be zero.
    count = std::max(1, count);
    if (count == columns)
        return;
    const int previous = columns;
    Relayout(roomList, count);
    emit ColumnsChanged();
    emit rowsRelaid(previous);
}

void DashboardRoomsModel::Relayout(QVariantList next, int perRow)
{
    const int before = rowCount(), after = RowsFor(next.size(), perRow);
    // A card must never keep a room object that its owner has replaced (and freed): a row whose room
    // objects changed is announced even when the rooms' values did not.
    std::vector<bool> changed(size_t(std::min(before, after)));
    // Compared before the list is moved and the columns change, since the old rows can't be
    // computed afterwards.
    for (int row = 0; row < int(changed.size()); ++row)
        changed[size_t(row)] = RowOf(roomList, row, columns) != RowOf(next, row, perRow);
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        roomList = std::move(next);
        columns = perRow;
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        roomList = std::move(next);
        columns = perRow;
        endInsertRows();
    } else {
        roomList = std::move(next);
        columns = perRow;
    }
    // Neighbouring changed rows share one announcement: flags 1, 1, 0, 1 announce rows 0 to 1,
    // then row 3.
    for (int row = 0; row < int(changed.size());) {
        if (!changed[size_t(row)]) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < int(changed.size()) && changed[size_t(row)])
            ++row;
        emit dataChanged(index(first), index(row - 1));
    }
}

int DashboardRoomsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RowsFor(roomList.size(), columns);
}

QVariant DashboardRoomsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != RowRoomsRole)
        return {};
    return RowOf(roomList, index.row(), columns);
}

QHash<int, QByteArray> DashboardRoomsModel::roleNames() const
{
    return {{RowRoomsRole, "rowRooms"}};
}
