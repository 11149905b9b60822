import QtQuick
import gui

// A publishing participant's row.
ParticipantListItemController {
    id: root

    property var modalContainer

    height: content.implicitHeight
    width: parent ? parent.width : 0

    StreamRowContent {
        id: content

        row: root
    }
}
