import QtQuick
import QtQuick.Controls
import gui

// The play bars' small dark tool tip, which fades in.
ToolTip {
    id: root

    topPadding: 2
    bottomPadding: 5
    contentItem: CVLabel {
        text: root.text
        color: "white"
        font.pixelSize: 12
    }
    background: Rectangle {
        radius: 3
        border.width: 0
        color: Qt.rgba(0.2, 0.2, 0.2, 0.8)
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
}
