import QtQuick
import gui

// A content stream's row: no avatar, the name takes the free width.
ParticipantListItemController {
    id: root

    property var modalContainer

    height: content.implicitHeight
    width: parent ? parent.width : 0

    StreamRowContent {
        id: content

        row: root
        showAvatar: false
        iconsOverlayVisible: false
    }
}
