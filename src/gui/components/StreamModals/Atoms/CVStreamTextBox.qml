import QtQuick
import gui

// A read-only title and value in the look of the stream dialogs' combo boxes.
Rectangle {
    id: root

    property string titleText: ""
    property string valueText: ""

    implicitWidth: 180
    implicitHeight: 48
    color: "transparent"
    border.width: 1
    border.color: Colors.background_light_20
    radius: 3

    Column {
        anchors.left: parent.left
        anchors.top: parent.top
        width: parent.width

        Text {
            topPadding: 4
            leftPadding: 18
            rightPadding: 18
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: root.titleText
            font: Fonts.heading_regular_7
            color: Colors.text_6
        }

        Text {
            objectName: "streamTextBoxValue"
            leftPadding: 18
            rightPadding: 18
            width: Math.min(implicitWidth, root.implicitWidth)
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            text: root.valueText
            font: Fonts.heading_regular_7
            color: Colors.text_1
        }
    }
}
