import QtQuick
import gui

StreamModalFrame {
    objectName: "deckLinkStreamModal"

    title: qsTr("Stream from a DeckLink device")
    description: qsTr("Choose a capture card input to share with the room.")
}
