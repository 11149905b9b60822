import QtQuick
import gui

StreamModalFrame {
    objectName: "screenShareModal"

    title: qsTr("Share your screen")
    description: qsTr("Choose a screen or a window to share with the room.")
}
