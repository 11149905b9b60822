import QtQuick
import QtQuick.Layouts
import gui

// A spare cancel-and-save row for the bottom of a modal frame; no document includes it, and its
// buttons have no effect.
RowLayout {
    id: bottomBar

    property var windowController

    spacing: 17
    height: 40
    anchors.bottom: parent.bottom
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.leftMargin: 9
    anchors.rightMargin: 9

    Item {
        Layout.fillWidth: true
    }
    CVTextOnlyButton {
        verticalPadding: 5
        horizontalPadding: 10
        buttonText: "CANCEL"
        textColor: Colors.text_1
        background: Rectangle {
            color: Colors.background_light_10
            radius: 4
        }
    }
    CVTextOnlyButton {
        verticalPadding: 5
        horizontalPadding: 10
        buttonText: "SAVE"
        background: Rectangle {
            color: Colors.background_light_100
            radius: 4
        }
    }
}
