import QtQuick
import QtQuick.Controls as QQC2
import gui

// The room's lobby: the room's name and the way in.
LobbyController {
    id: root

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#101014"
    }

    Column {
        anchors.centerIn: parent
        spacing: 16
        visible: root.viewState === LobbyController.Lobby

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.pixelSize: 24
            text: root.roomName
            textFormat: Text.PlainText
        }

        QQC2.Button {
            id: enterButton

            property bool pressedOnce: false

            objectName: "enterRoomButton"
            anchors.horizontalCenter: parent.horizontalCenter
            enabled: root.initialized && !pressedOnce
            text: "Enter room"
            onClicked: {
                pressedOnce = true;
                root.requestEnterRoom();
            }
        }
    }

    Text {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 18
        text: "Loading room…"
        visible: root.viewState === LobbyController.LoadingRoom
    }
}
