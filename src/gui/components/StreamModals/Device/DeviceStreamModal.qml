import QtQuick
import gui

StreamModalFrame {
    objectName: "deviceStreamModal"
    property int kind

    title: qsTr("Stream from a device")
    description: qsTr("Choose a camera or capture device to share with the room.")
}
