import QtQuick
import gui

StreamModalFrame {
    objectName: "deckLinkOutputModal"
    property string streamId

    title: qsTr("Send to a DeckLink output")
    description: qsTr("Choose the DeckLink output that plays this stream.")
}
