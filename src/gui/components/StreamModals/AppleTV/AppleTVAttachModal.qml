import QtQuick
import gui

AppleTVModalItem {
    id: root
    objectName: "appleTVAttachModal"

    property string roomId
    // 1 from the live room, 0 from the dashboard.
    property int origin

    anchors.fill: parent

    StreamModalFrame {
        title: qsTr("Attach an Apple TV")
        description: qsTr("Show this room on an Apple TV.")
        onCloseRequested: root.CloseAppleTVModal(0)
    }
}
