import QtQuick
import gui

AppleTVModalItem {
    id: root
    objectName: "appleTVRequestModal"

    property string firstText
    property string secondText

    anchors.fill: parent

    StreamModalFrame {
        title: qsTr("Apple TV sign-in request")
        description: qsTr("An Apple TV asks to show this room.")
        onCloseRequested: root.CloseAppleTVModal(1)
    }
}
