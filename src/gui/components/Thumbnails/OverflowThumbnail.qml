import QtQuick
import gui

// Stands in the main viewer's grid for the tiles that do not fit; a click opens the participant list.
Item {
    id: root

    property string firstIntials: ""
    property string secondInitials: ""
    property string thirdInitials: ""
    property int participants: 2
    property alias eventHandler: mouseArea

    width: 317
    height: 238

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: Colors.background_light_20
    }

    Row {
        anchors.centerIn: parent
        spacing: 9

        Item {
            width: firstAvatar.width
            height: firstAvatar.height
            CVAvatar {
                id: firstAvatar
                anchors.horizontalCenter: parent.horizontalCenter
                avatarText: root.firstIntials
            }
        }
        Item {
            width: secondAvatar.width
            height: secondAvatar.height
            CVAvatar {
                id: secondAvatar
                anchors.horizontalCenter: parent.horizontalCenter
                avatarText: root.secondInitials
            }
        }
        Item {
            width: thirdAvatar.width
            height: thirdAvatar.height
            visible: root.thirdInitials !== ""
            CVAvatar {
                id: thirdAvatar
                anchors.horizontalCenter: parent.horizontalCenter
                avatarText: root.thirdInitials
            }
        }
    }

    CVChip {
        objectName: "overflowChip"
        chipType: CVChip.ChipType.SmallName
        height: 24
        chipText: "+" + root.participants
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.bottomMargin: 12
        anchors.rightMargin: 13
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: mouseArea.containsMouse ? Colors.background_dark_60 : "transparent"
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
    }
}
