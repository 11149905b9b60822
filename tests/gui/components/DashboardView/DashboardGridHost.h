#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace DashboardGridHost {

// The dashboard view as the grid, its tiles and its menu see it: the view controller's id with its
// width and join calls, a dashboard state of plain values, and a rooms controller without a window.
inline const QByteArray host = R"(
import QtQuick
import gui
Item {
    id: dashboardViewController
    width: 1280
    height: 800
    property var joined: []
    function joinRoomWithHash(hash) { joined = joined.concat([hash]); }
    function joinRoomWithLink(link) {}
    QtObject {
        id: fakeState
        objectName: "state"
        property string userDisplayName: "Ann"
        property bool isUserGuest: false
        property int unusedCreditsCount: 0
        property var dashboardRooms: []
    }
    DashboardRooms {
        objectName: "grid"
        anchors.fill: parent
        dashboardState: fakeState
        dashboardRoomsController: DashboardRoomsController {}
    }
}
)";

inline QJsonObject Room(const QString &name, bool rights, const QString &participants = QStringLiteral("0"))
{
    return {{"id", "id-" + name},
            {"hash", "hash-" + name},
            {"displayName", name},
            {"creatorDisplayName", "Ada"},
            {"participantCount", participants},
            {"isPublic", true},
            {"isSanctum", false},
            {"canInvite", rights},
            {"canDelete", rights},
            {"canUpdate", rights},
            {"canSeeRecordings", rights},
            {"canAttachDevice", rights}};
}

} // namespace DashboardGridHost
