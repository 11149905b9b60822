#include "DashboardRoomsModel.h"

#include <QJSValue>

namespace {

QVariantList ToList(const QVariant &list)
{
    if (list.metaType() == QMetaType::fromType<QJSValue>())
        return list.value<QJSValue>().toVariant().toList();
    if (list.canConvert<QVariantList>())
        return list.toList();
    return {};
}

QString IdOf(const QVariant &room)
{
    if (const auto *object = room.value<QObject *>())
        return object->property("id").toString();
    return room.toMap().value(QStringLiteral("id")).toString();
}

} // namespace

void DashboardRoomsModel::SetRooms(const QVariant &list)
{
    rooms = list;
    QVariantList next = ToList(list);
    const bool sameIds = next.size() == rows.size() && std::equal(next.cbegin(), next.cend(), rows.cbegin(),
                                                                  [](const QVariant &a, const QVariant &b) {
                                                                      return IdOf(a) == IdOf(b);
                                                                  });
    if (!sameIds) {
        beginResetModel();
        rows = std::move(next);
        endResetModel();
    } else {
        // A tile must never keep a room object that its owner has replaced (and freed): a row whose object
        // changed is announced even when the room's values did not.
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows[row] == next[row])
                continue;
            rows[row] = next[row];
            emit dataChanged(index(int(row)), index(int(row)));
        }
    }
    emit RoomsChanged();
}

int DashboardRoomsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

QVariant DashboardRoomsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || role != RoomInfoRole)
        return {};
    return rows[index.row()];
}

QHash<int, QByteArray> DashboardRoomsModel::roleNames() const
{
    return {{RoomInfoRole, "roomInfo"}};
}
