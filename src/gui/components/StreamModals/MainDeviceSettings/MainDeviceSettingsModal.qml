import QtQuick
import gui

StreamModalFrame {
    objectName: "mainDeviceSettingsModal"

    title: qsTr("Device settings")
    description: qsTr("Camera, microphone and speaker.")
}
