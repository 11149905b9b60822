import QtQuick
import QtQuick.Layouts
import gui

// The modal frame's title bar: the window's name and a close button.
RowLayout {
    id: titleBar

    property var windowController

    spacing: 0
    height: 36
    anchors.top: parent.top
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.leftMargin: 9
    anchors.rightMargin: 9
    anchors.topMargin: 0
    anchors.bottomMargin: 0

    Text {
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        text: titleBar.windowController ? titleBar.windowController.modalName : ""
        textFormat: Text.PlainText
        font: Fonts.text_medium_2
        color: Colors.text_1
    }
    Item {
        Layout.fillWidth: true
    }
    CVButton {
        objectName: "modalCloseButton"
        iconSource: IconSources.filled.close_window
        iconWidth: 24
        iconHeight: 24
        onClicked: titleBar.windowController.close()
    }
}
