import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The lobby proper: the room's name and head count, the device check and the one button that enters
// the room or asks its host for entry. Everything it shows is the controller's.
Rectangle {
    id: lobby

    property var controller: null
    // A theater-mode room: the participant only watches.
    readonly property bool isViewOnlyMode: lobby.controller !== null
                                           && lobby.controller.roomMode === Types.RoomMode.ViewOnly

    color: Colors.background_dark_100

    ColumnLayout {
        id: settings

        anchors.fill: parent
        spacing: 0
        visible: lobby.controller !== null && lobby.controller.initialized

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 5
            Layout.maximumHeight: lobby.isViewOnlyMode ? -1 : 30
        }

        CVLabelPill {
            id: roomModeComboBox

            objectName: "theaterModePill"
            Layout.alignment: Qt.AlignHCenter
            height: 20
            Layout.preferredHeight: 20
            visible: lobby.isViewOnlyMode
            title: qsTr("THEATER MODE")
            textFont: Fonts.small_semibold
            color: Colors.transparent
            borderEnabled: true
            mainColor: Colors.text_6
            secondaryColor: Colors.text_6
            textPadding: 15
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 0
            Layout.maximumHeight: 10
        }

        CVLabel {
            id: roomNameLabel

            readonly property int margin: 80
            readonly property int maxWidth: Math.trunc(lobby.width - 2 * margin)

            objectName: "roomNameLabel"
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: margin
            Layout.rightMargin: margin
            Layout.maximumWidth: maxWidth
            text: lobby.controller ? lobby.controller.roomName : ""
            elide: Text.ElideRight
            color: Colors.text_1
            currentFont: Fonts.display_regular_3
            font: Fonts.display_regular_3

            MouseArea {
                id: roomNameHover

                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
            }

            ToolTip {
                objectName: "roomNameToolTip"
                visible: roomNameHover.containsMouse && roomNameLabel.width === roomNameLabel.maxWidth
                delay: 500
                contentItem: Text {
                    text: lobby.controller ? lobby.controller.roomName : ""
                    textFormat: Text.PlainText
                    font: Fonts.heading_medium_3
                    color: Colors.text_1
                }
                background: Rectangle {
                    color: Colors.background_theme_light
                    radius: 3
                }
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 0
            Layout.maximumHeight: 3
        }

        CVLabel {
            id: participantsNumberLabel

            readonly property int participants: lobby.controller ? lobby.controller.participantsNumber : 0

            objectName: "participantsNumberLabel"
            Layout.alignment: Qt.AlignHCenter
            // A count the service does not know (a room on a video-room server) is not guessed.
            visible: participants >= 0
            text: participants + " participant" + (participants === 1 ? "" : "s") + " in the room"
            color: Colors.text_6
            currentFont: Fonts.heading_regular_6
            font: Fonts.heading_regular_6
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: lobby.isViewOnlyMode ? 40 : 5
            Layout.maximumHeight: 40
        }

        // The lobby's whole width, so that the panel stands in its middle however wide it is.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The panel goes before the lobby when the lobby leaves its window.
            Layout.preferredHeight: userSettings ? userSettings.implicitHeight : 0
            Layout.maximumHeight: lobby.isViewOnlyMode ? 50 : 280

            MainDeviceSettings {
                id: userSettings

                // Room on either side, more in a wider lobby.
                readonly property real sideMargin: Math.max(40, lobby.width * 0.06)

                objectName: "userSettings"
                anchors.horizontalCenter: parent.horizontalCenter
                // The preview and the pickers stand side by side at their own sizes: a narrower lobby
                // shows the whole panel smaller rather than cutting its edges and the device names.
                width: implicitWidth
                height: parent.height
                scale: Math.min(1, (lobby.width - 2 * sideMargin) / Math.max(1, implicitWidth))
                handler: lobby.controller ? lobby.controller.deviceSettings : null
                controller: lobby.controller
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: lobby.isViewOnlyMode ? 50 : 5
            Layout.maximumHeight: lobby.isViewOnlyMode ? 50 : 100
        }

        CVActionButton {
            id: enterRoomButton

            readonly property string enterRoomText: lobby.isViewOnlyMode ? qsTr("Enter room as a viewer")
                                                                         : qsTr("Enter room")

            objectName: "enterRoomButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 372
            Layout.preferredHeight: 70
            font: Fonts.heading_medium_5
            actionText: lobby.controller && lobby.controller.roomLocked
                        && lobby.controller.roomAccess?.userCanJoinRoom !== true
                        ? qsTr("Request to enter room") : enterRoomText
            actionTextClicked: lobby.controller && lobby.controller.roomLocked && lobby.controller.waitingForAccess
                               ? qsTr("Waiting for the host to respond") : enterRoomText
            // One request per lobby: the latch stays set for the rest of this lobby's life.
            onClicked: {
                if (enterRoomButton.clicked)
                    return;
                enterRoomButton.clicked = true;
                lobby.controller.requestEnterRoom();
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 5
        }
    }

    // Black until the controller is ready, then fades away; it stays at opacity 0 and takes no input.
    Rectangle {
        id: fadeIn

        objectName: "fadeIn"
        anchors.fill: parent
        color: "#000000"
        opacity: 1.0

        states: State {
            name: "initialized"
            when: lobby.controller !== null && lobby.controller.initialized
            PropertyChanges { target: fadeIn; opacity: 0.0 }
        }

        transitions: Transition {
            NumberAnimation { property: "opacity"; duration: 150 }
        }
    }
}
