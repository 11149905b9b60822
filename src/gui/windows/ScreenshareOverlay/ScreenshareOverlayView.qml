import QtQuick
import gui

// Laid exactly over the shared screen or window: a blue frame, and the share's drawings on top of
// what the others see.
Rectangle {
    anchors.fill: parent
    visible: true
    color: "transparent"
    border.color: "#1975d2"
    border.width: 4

    DrawingsCanvas {
        objectName: "screenshareDrawingsCanvas"
        anchors.fill: parent
    }
}
