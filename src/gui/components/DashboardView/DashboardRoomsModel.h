#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The dashboard's rooms as rows for its grid view, so that the view makes tiles only for the rooms on
// screen. A new list keeps the rows of rooms that stay where they were and changes only those whose
// room changed; any other new list is shown anew. A room is a `DashboardRoomInfo` or a map of the same
// names; the one role, "roomInfo", is the room itself.
class DashboardRoomsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant rooms READ GetRooms WRITE SetRooms NOTIFY RoomsChanged)
public:
    enum Role { RoomInfoRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    QVariant GetRooms() const { return rooms; }
    // Takes a list of rooms in any form QML hands over; anything else empties the rows.
    void SetRooms(const QVariant &list);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void RoomsChanged();

private:
    QVariant rooms;
    QVariantList rows;
};
