import QtQuick
import QtQuick.Controls
import gui

// The round arrow button at the end of a participant list row.
Control {
    id: root

    property alias menuIcon: menuIcon

    signal clicked()

    width: 20
    height: 20
    hoverEnabled: true

    background: Rectangle {
        color: Colors.background_light_80
        radius: 10

        Behavior on color {
            ColorAnimation { duration: 150 }
        }
    }

    Item {
        id: menuIcon

        anchors.centerIn: parent
        width: 14
        height: 14

        Image {
            anchors.fill: parent
            source: IconSources.filled.arrow
            sourceSize.width: 14
            sourceSize.height: 14
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.LeftButton
        onClicked: root.clicked()
    }
}
