import QtQuick
import gui

// One icon on a coloured disc; clickable only when asked to be.
Item {
    id: root

    property int size: 20
    property int padding: 4
    property color backgroundColor: Colors.background_dark_80
    property url iconSource
    property bool isButtonAreaEnabled: false
    readonly property bool hovered: hoverHandler.hovered

    signal clicked()

    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: root.size / 2
        color: root.backgroundColor
    }

    Image {
        anchors.fill: parent
        anchors.margins: root.padding
        source: root.iconSource
        sourceSize.width: root.size
        sourceSize.height: root.size
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        enabled: root.isButtonAreaEnabled
        onClicked: root.clicked()
    }

    HoverHandler {
        id: hoverHandler
    }
}
