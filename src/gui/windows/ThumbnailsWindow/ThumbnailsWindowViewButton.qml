import QtQuick
import QtQuick.Controls
import gui

// A small icon button with a tool tip; the screen-share controls bar uses it as its drag handle.
Control {
    id: root

    property string toolTip: ""
    property url iconSource
    property url iconSourceSelected: iconSource
    property bool selected: false

    signal clicked()
    signal pressed()

    width: 18
    height: 18
    opacity: 1
    hoverEnabled: true

    background: Rectangle {
        color: "transparent"
    }

    Image {
        anchors.fill: parent
        source: root.selected || root.hovered ? root.iconSourceSelected : root.iconSource
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    ToolTip {
        visible: text !== "" && root.hovered
        text: root.toolTip
        topPadding: 2
        bottomPadding: 5
        contentItem: CVLabel {
            text: root.toolTip
            color: "white"
            font.pixelSize: 12
        }
        background: Rectangle {
            border.width: 0
            radius: 3
            color: Qt.rgba(0.2, 0.2, 0.2, 0.8)
        }
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        onPressed: root.pressed()
        onClicked: root.clicked()
    }
}
