import QtQuick
import gui

// The live room's top bar. It slides away (its height goes to 0) while it is hidden.
TopMenuController {
    id: root

    property bool hideTopBar: false
    property bool visibleCounter: false

    objectName: "topMenuController"
    implicitHeight: 48
    height: root.hideTopBar ? 0 : implicitHeight
    clip: true

    CVLabel {
        anchors.centerIn: parent
        text: root.roomName
        color: Colors.text_1
    }
}
