import QtQuick
import gui

StreamModalFrame {
    objectName: "lodestarStreamModal"
    property int specialization

    title: qsTr("Stream from an editing application")
    description: qsTr("Choose the application source to share with the room.")
}
