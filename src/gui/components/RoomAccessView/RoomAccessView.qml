import QtQuick
import gui

// The room-access view.
RoomAccessViewController {
    anchors.fill: parent
}
