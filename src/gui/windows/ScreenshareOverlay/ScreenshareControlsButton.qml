import QtQuick
import QtQuick.Controls
import gui

// A text button of the screen-share controls bar.
Control {
    id: root

    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
    property color textColor: "black"
    property string text: ""

    signal clicked()

    hoverEnabled: true
    implicitWidth: label.width + 16
    implicitHeight: 32
    opacity: 1

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
        border.color: root.borderColor
        border.width: 2
    }

    CVLabel {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: root.textColor
        font.pixelSize: 16
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
