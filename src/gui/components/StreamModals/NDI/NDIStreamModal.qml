import QtQuick
import gui

StreamModalFrame {
    objectName: "ndiStreamModal"

    title: qsTr("Stream from NDI")
    description: qsTr("Choose a network video source to share with the room.")
}
