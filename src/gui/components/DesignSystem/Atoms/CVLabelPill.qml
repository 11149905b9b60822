import QtQuick
import QtQuick.Controls
import gui

// A short label in a rounded outline, optionally hoverable and clickable; `selected` belongs to the caller.
Rectangle {
    id: pill

    property string title: "text"
    property color mainColor: Colors.text_1
    property color secondaryColor: Colors.text_6
    property bool borderEnabled: true
    property font textFont: Fonts.small_medium
    property bool clickable: true
    property bool selected: false
    property int textPadding: 10

    signal clicked()

    QtObject {
        id: internal
        readonly property color contentColor: (!pill.clickable || pill.selected || mouseArea.containsMouse)
                                              ? pill.mainColor : pill.secondaryColor
    }

    height: 24
    radius: 20
    color: "transparent"
    border.width: 1
    border.color: borderEnabled ? internal.contentColor : Colors.transparent
    width: label.width
    implicitWidth: label.width
    implicitHeight: height

    // Native rendering: the text is small enough that it would otherwise be hard to read.
    CVLabel {
        id: label

        anchors.centerIn: parent
        text: pill.title
        font: pill.textFont
        color: internal.contentColor
        customRenderType: Text.NativeRendering
        padding: pill.textPadding
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        enabled: pill.clickable
        onClicked: pill.clicked()

        HoverHandler {
            enabled: true
            cursorShape: pill.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
