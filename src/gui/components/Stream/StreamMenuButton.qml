import QtQuick
import QtQuick.Controls
import gui

// The small arrow button at a stream's top-right corner: opens the stream's menu below it, and from
// the menu the local audio mixer and the removal dialog.
Control {
    id: root

    property var streamController: null
    property bool available: true
    property var removeModalParent: null
    property alias streamMenu: streamMenu
    property alias localAudioMixer: localAudioMixer
    property alias removeFromRoomPopup: removeFromRoomPopup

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
        onClicked: {
            if (root.available && root.streamController)
                streamMenu.visible = !streamMenu.visible;
        }
    }

    CVLoader {
        id: streamMenu

        objectName: "streamMenuLoader"
        contentComponent: CVTooltipWindow {
            visible: streamMenu.visible
            anchorItem: menuIcon
            anchorOffset: Qt.point(-menu.width, 20)

            StreamMenu {
                id: menu

                width: implicitWidth
                streamMenuController: root.streamController
                onClosed: streamMenu.visible = false
                onShowAudioMixer: localAudioMixer.visible = true
                onShowRemoveFromRoomPopup: removeFromRoomPopup.open()
            }
        }
    }

    CVLoader {
        id: localAudioMixer

        objectName: "localAudioMixerLoader"
        contentComponent: CVTooltipWindow {
            visible: localAudioMixer.visible
            anchorItem: menuIcon
            anchorOffset: Qt.point(-mixer.width, 20)

            StreamLocalAudioMixer {
                id: mixer

                streamControllerItem: root.streamController
                onClosed: localAudioMixer.visible = false
            }
        }
    }

    RemoveParticipantModal {
        id: removeFromRoomPopup

        parent: root.removeModalParent ? root.removeModalParent : root
        streamMenuController: root.streamController
    }
}
