import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// A small caption above a thin outlined box that holds the caller's component.
ColumnLayout {
    id: root

    property Component content: null
    property var title: ""

    Text {
        text: root.title
        textFormat: Text.PlainText
        font: Fonts.overline_medium
        color: Colors.text_6
        Layout.fillWidth: true
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 28
        border.color: Colors.background_light_20
        border.width: 1
        color: "transparent"
        radius: 3

        Loader {
            anchors.fill: parent
            anchors.leftMargin: 9
            anchors.rightMargin: 9
            sourceComponent: root.content
            asynchronous: false
        }
    }
}
